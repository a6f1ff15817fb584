/*
 * Queues answers, asks three prompts that use them up in order, then checks what each prompt
 * showed. The cancelled input returns an empty text although its default was 1.
 */
#include "platform/core/Prompts.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

TEST(Prompts, ScriptedAnswersAreRecordedInOrder)
{
    ScriptedPrompts prompts;
    prompts.yes().type("42").cancel();
    EXPECT_TRUE(Prompts::yesNo("Delete?", "Confirm"));
    EXPECT_EQ(Prompts::input("Company number?"), "42");
    EXPECT_EQ(Prompts::input("Plant number?", "Plant", "1"), "");
    ASSERT_EQ(prompts.seen().size(), 3);
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::YesNo);
    // The call passed no title, so this is the default one.
    EXPECT_EQ(prompts.seen()[1].title, "DAVUVAVA");
    EXPECT_EQ(prompts.seen()[2].defaultText, "1");
    EXPECT_EQ(prompts.texts(), (QStringList{"Delete?", "Company number?", "Plant number?"}));
}
