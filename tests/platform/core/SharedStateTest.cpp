#include "platform/core/SharedState.h"

#include <gtest/gtest.h>

namespace {
struct Counter {
    int value = 0;
    void reset() { value = 0; }
};
struct Label {
    const char *text = "start";
    void reset() { text = "start"; }
};
} // namespace

TEST(SharedState, OneObjectPerModuleAndOneCallResetsThemAll)
{
    Counter &counter = SharedState::object(&Counter::reset);
    Label &label = SharedState::object(&Label::reset);
    EXPECT_EQ(&counter, &SharedState::object(&Counter::reset)) << "the same object each time";
    counter.value = 41;
    label.text = "changed";
    SharedState::resetAll();
    EXPECT_EQ(counter.value, 0);
    EXPECT_STREQ(label.text, "start");
}
