/*
 * Checks which field texts count as numbers: blank ones and those ending in r or p do, while r5
 * and 12 3 do not.
 */
#include "grid/core/StoredNumber.h"

#include <gtest/gtest.h>

TEST(StoredNumber, ReadsOnlyNumbers)
{
    const struct {
        const char *field;
        bool reads;
    } cases[] = {
        {"000123", true}, {"   123", true}, {"", true}, {"      ", true}, {"-12", true}, {"00012r", true},
        {"p", true},      {"0012.50", true}, {"12X4", false}, {"-", false},  {".", false}, {"1.2.3", false},
        {"\x93\x01Z", false}, {"12 3", false}, {"r5", false}, {"ABC", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StoredNumber::Reads(QString::fromLatin1(c.field)), c.reads) << c.field;
}
