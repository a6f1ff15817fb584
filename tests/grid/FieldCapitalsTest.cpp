#include "grid/FieldConversion.h"

#include <gtest/gtest.h>

// Text is written in capitals without growing: "ß" in capitals is two letters, and a field of
// ten written as eleven shifted every later field of the record.
TEST(FieldConversion, TextInCapitalsKeepsTheFieldLength)
{
    FieldLayout name;
    name.Length = 10;
    name.deriveFromTypeCode();
    const struct {
        const char *cell; // Latin-1
        const char *written;
    } cases[] = {
        {"Gravel\xe0\xdf\xe0\xdf", "GRAVEL\xc0\xdf\xc0\xdf"},
        {"stra\xdf" "e", "STRA\xdf" "E    "},
        {"5\xb5m sieve", "5\xb5M SIEVE "}, // no capital micro sign in the code page
        {"\xff" "a", "\x9f" "A        "}, // y with diaeresis has its capital in the code page
    };
    for (const auto &c : cases) {
        const QString cell = QString::fromLatin1(c.cell);
        QString expected = QString::fromLatin1(c.written);
        expected.replace(QChar(0x9f), QChar(0x178));
        EXPECT_EQ(FieldConversion::FileOutputValue(name, cell), expected) << c.cell;
    }
}
