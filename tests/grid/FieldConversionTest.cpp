/*
 * Checks the conversion between a record's fixed-width fields and the text a grid cell shows, in
 * both directions. Most tests run a table of cases through a layout built by field(), reading with
 * GetDisplayFromFile and writing with FileOutputValue; a few call the smaller steps directly. The
 * full reading is also compared with the quick DisplayChars, and values read are written back to
 * see that the stored field returns. An empty optional stands for a value that cannot be shown or
 * stored.
 */
#include "grid/FieldConversion.h"

#include <gtest/gtest.h>

using namespace FieldConversion;

namespace {
// Builds a layout as the conversions expect it: deriveFromTypeCode comes last, once the type code,
// the numeric flag and the length are set. A length beyond the range of int16_t would not survive
// the cast.
FieldLayout field(const QString &type, bool numeric, int length)
{
    FieldLayout f;
    f.Name = QStringLiteral("F");
    f.TypeCode = type;
    f.IsNumeric = numeric;
    f.Length = static_cast<int16_t>(length);
    f.deriveFromTypeCode();
    return f;
}

// One conversion, read in either direction: from is the stored field in the reading tests and the
// typed text in the writing ones. Tests that expect a refusal or the original field back leave to
// null and must not compare with it.
struct Case {
    const char *type;
    bool numeric;
    int length;
    const char *from;
    const char *to;
};
} // namespace

TEST(FieldConversion, StoredFieldsShowAsCellText)
{
    // D gives the decimals implied in the stored digits and Z the decimals shown, so D2 turns
    // 0012345 into 123.45 while Z2 alone gives 12345.00. Without Z the trailing zeros go: 0001250
    // shows as 12.5. A last letter p to y stands for the digits 0 to 9 of a negative number, so
    // 000012p is -120. An impossible date such as 023099, February 30, shows as 00/00/00.
    const Case cases[] = {
        {"D2", true, 7, "0012345", "123.45"},
        {"D2Z2", true, 7, "0012345", "123.45"},
        {"Z2", true, 7, "0012345", "12345.00"},
        {"", true, 7, "000123t", "-1234"},
        {"", true, 7, "       ", "0"},
        {"D2", true, 7, "0000000", "0"},
        {"D2", true, 7, "0001250", "12.5"},
        {"D2", true, 7, "0000007", "0.07"},
        {"D2", true, 7, "000000u", "-0.05"},
        {"D1", true, 7, "123456y", "-123456.9"},
        {"D2Z1", true, 7, "0001234", "12.3"},
        {"Z0", true, 7, "0000123", "123"},
        {"Z2", true, 7, "000012p", "-120.00"},
        {"", true, 10, "2147483647", "2147483647"},
        {"", false, 6, "ABC   ", "ABC"},
        {"", false, 7, "  AB C ", "AB C"},
        {"DATE", false, 6, "123199", "12/31/99"},
        {"DATE", true, 6, "010125", "01/01/25"},
        {"DATE", false, 6, "000000", "00/00/00"},
        {"DATE", false, 6, "      ", "00/00/00"},
        {"DATE", false, 6, "023099", "00/00/00"},
        {"RDATE", true, 6, "991231", "12/31/99"},
        {"RDATE", true, 6, "000000", "00/00/00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.from);
        const FieldLayout f = field(c.type, c.numeric, c.length);
        const auto shown = GetDisplayFromFile(f, QString::fromLatin1(c.from));
        // ASSERT rather than EXPECT, because the next line dereferences the optional; a failure
        // ends the whole test and skips the cases after it.
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, c.to);
        // The quick form that a load uses gives the same text wherever it applies.
        char out[maxNumberChars + 16];
        // A result of -1 means the quick form declines the field, which is no failure here.
        // Otherwise it is the number of characters put in out, and only that many are compared.
        const int n = DisplayChars(f, QByteArrayView(c.from), out);
        if (n >= 0)
            EXPECT_EQ(QByteArray(out, n), c.to);
    }
}

TEST(FieldConversion, NumbersBeyond32BitsCannotBeShown)
{
    // The first value is one above the largest 32-bit number, 2147483647. In 214748365y the letter
    // is a negative 9, giving -2147483659, which is below the smallest.
    for (const char *stored : {"2147483648", "99999999999", "214748365y", "99999999999999999999999"}) {
        SCOPED_TRACE(stored);
        QString value = QString::fromLatin1(stored);
        EXPECT_FALSE(NumberValue(field("", true, 12), value).has_value());
    }
    QString negative = QStringLiteral("000123t");
    EXPECT_EQ(NumberValue(field("", true, 7), negative), QString("-1234"));
    EXPECT_EQ(negative, "-0001234"); // the overpunch is turned into its digit in the caller's text
}

TEST(FieldConversion, CellTextIsWrittenBackToExactlyTheFieldLength)
{
    // The decimals are scaled away before filling: 12.5 in a D2 field becomes 1250, then 0001250.
    // For -12.5 the final 0 carries the sign as p. Exact halves go to the even digit, so 12.345
    // (1234.5) gives 1234 and 12.355 (1235.5) gives 1236. Numbers fill with zeros on the left,
    // text with blanks on the right; a date only loses its slashes, so 1/2/99 is stored as 1299
    // and two blanks.
    const Case cases[] = {
        {"", true, 5, "7", "00007"},
        {"", true, 5, "", "00000"},
        {"", true, 5, "abc", "00000"},
        {"", false, 5, "abc", "ABC  "},
        {"", false, 5, "", "     "},
        {"D2", true, 7, "12.5", "0001250"},
        {"D2", true, 7, "12", "0001200"},
        {"D2", true, 7, "-12.5", "000125p"},
        {"D2", true, 7, "-3", "000030p"},
        {"D2", true, 7, "12.345", "0001234"},
        {"D2", true, 7, "12.355", "0001236"},
        {"Z2", true, 7, "12345.00", "0012345"},
        {"D2   ", true, 7, "12.5", "0001250"},
        {"D2Z2", true, 7, "123.45", "0012345"},
        {"DATE", false, 6, "12/31/99", "123199"},
        {"RDATE", true, 6, "12/31/99", "991231"},
        {"DATE", false, 6, "", "      "},
        {"DATE", false, 6, "1/2/99", "1299  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.from);
        EXPECT_EQ(FileOutputValue(field(c.type, c.numeric, c.length), QString::fromLatin1(c.from)), c.to);
    }
}

// A text is never cut to its field nor stored with a character the code page lacks: it is
// refused, and the reason given; blanks after it do not count.
TEST(FieldConversion, AValueTheFieldCannotHoldIsRefusedWithItsReason)
{
    // A blank in front counts towards the length, so " abc" is four characters. The reason names
    // the first character that cannot be stored, and names it whole even when it takes two UTF-16
    // units, as the emoji does.
    const struct {
        bool numeric;
        int length;
        QString from;
        std::optional<QString> to;
        QString reason;
    } cases[] = {
        {false, 3, "abcdef", std::nullopt, "is longer than its 3 characters"},
        {false, 3, " abc", std::nullopt, "is longer than its 3 characters"},
        {false, 3, "ab     ", "AB ", ""},
        {false, 5, QStringLiteral(u"ŁÓDŹ"), std::nullopt, QStringLiteral(u"holds \"Ł\", a character the data file cannot store")},
        {false, 5, QStringLiteral(u"a\U0001F600"), std::nullopt, QStringLiteral(u"holds \"\U0001F600\", a character the data file cannot store")},
        {false, 3, QStringLiteral(u"€1"), QStringLiteral(u"€1 "), ""},
        {true, 3, "12345", std::nullopt, "is too large for its field"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        const FieldLayout f = field("", c.numeric, c.length);
        EXPECT_EQ(FileOutputValue(f, c.from), c.to);
        EXPECT_EQ(Refusal(f, c.from), c.reason);
    }
}

TEST(FieldConversion, WritingWhatWasReadGivesTheStoredField)
{
    // These fields are in the form the writer itself produces, so the trip is exact. D1Z3 reads
    // 00012y as -12.900, and writing that gives 129 with a negative 9 at the end, 00012y again.
    const Case cases[] = {
        {"D2", true, 7, "0012345", nullptr}, {"D2Z2", true, 7, "0012345", nullptr},
        {"Z2", true, 7, "0012345", nullptr}, {"D2   ", true, 7, "0001250", nullptr},
        {"", true, 7, "000123t", nullptr},   {"D3", true, 8, "00004560", nullptr},
        {"D1Z3", true, 6, "00012y", nullptr}, {"Z", true, 5, "00042", nullptr},
        {"DATE", false, 6, "123199", nullptr}, {"RDATE", true, 6, "991231", nullptr},
        {"LJ", false, 6, "ABC 12", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.from);
        const FieldLayout f = field(c.type, c.numeric, c.length);
        const auto shown = GetDisplayFromFile(f, QString::fromLatin1(c.from));
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(FileOutputValue(f, *shown), QString::fromLatin1(c.from));
    }
}

TEST(FieldConversion, BuildOutputValueAndPadd)
{
    // BuildOutputValue scales and signs a number but does not fill it to the field length. A
    // negative that rounds to nothing loses its sign: -0.001 gives 0, not p.
    const FieldLayout d2 = field("D2", true, 6);
    EXPECT_EQ(BuildOutputValue(d2, "12.5"), "1250");
    EXPECT_EQ(BuildOutputValue(d2, "12"), "1200");
    EXPECT_EQ(BuildOutputValue(d2, " -12.5 "), "125p");
    EXPECT_EQ(BuildOutputValue(d2, "-3"), "30p");
    EXPECT_EQ(BuildOutputValue(d2, "-0.001"), "0");
    // With the last argument true Padd only trims the blanks around the text. Otherwise it also
    // puts the fill character in place of inner blanks and fills to the length, on the left for a
    // number and on the right for text.
    EXPECT_EQ(Padd(d2, QStringLiteral("  12 "), QLatin1Char('0'), true), "12");
    EXPECT_EQ(Padd(d2, QStringLiteral("1 2"), QLatin1Char('0')), "000102");
    EXPECT_EQ(Padd(field("", false, 6), QStringLiteral("a b"), QLatin1Char('.')), "a.b...");
    EXPECT_EQ(Padd(field("", false, 0), QStringLiteral("abc")), "");
}

TEST(FieldConversion, DateOrders)
{
    // The flag chooses the direction: true makes the shown date from the stored one, false the
    // stored from the shown.
    QString stored = QStringLiteral("991231");
    EXPECT_EQ(RevDate(stored, true), "12/31/99");
    QString shown = QStringLiteral("12/31/99");
    EXPECT_EQ(RevDate(shown, false), "991231");
    EXPECT_EQ(shown, "123199"); // the "/" are taken out of the caller's text
    EXPECT_EQ(NormDate("123199", true), "12/31/99");
    const QString normal = QStringLiteral("12/31/99");
    EXPECT_EQ(NormDate(normal, false), "123199");
    QString any = QStringLiteral("123199");
    EXPECT_EQ(DisplayDate(field("DATE", false, 6), any, true), "12/31/99");
    // The half goes up to 12.35 here, whereas writing 12.345 to a D2 field goes to the even digit,
    // 0001234. A value rounded to zero shows no minus sign.
    EXPECT_EQ(FormatDisplayValue(field("Z2", true, 7), QStringLiteral("12.345")), "12.35");
    EXPECT_EQ(FormatDisplayValue(field("Z2", true, 7), QStringLiteral("-0.001")), "0.00");
}

TEST(FieldConversion, TheQuickFormLeavesUnusualFieldsToTheFullConversion)
{
    char out[maxNumberChars + 16];
    // Plain fields take the quick form.
    EXPECT_EQ(DisplayChars(field("D2Z1", true, 7), "0012345", out), 5); // "123.5"
    EXPECT_EQ(QByteArray(out, 5), "123.5");
    EXPECT_EQ(DisplayChars(field("RDATE", false, 6), "991231", out), 8);
    EXPECT_EQ(QByteArray(out, 8), "12/31/99");
    EXPECT_EQ(DisplayChars(field("", false, 6), "  \xe9t\xe9 ", out), 3); // Latin-1 bytes stay
    EXPECT_EQ(QByteArray(out, 3), "\xe9t\xe9");
    // A point, a sign, a tab, a number beyond 32 bits, a date with a blank or a character of
    // 0x80-0x9F ("€") go the long way.
    for (const auto &[f, stored] : {std::pair{field("D2", true, 7), "12.3450"}, {field("", true, 7), "-001234"},
                                    {field("", true, 7), "\t001234"}, {field("", true, 11), "02147483648"},
                                    {field("", true, 11), "0214748365q"}, {field("DATE", false, 6), " 12319"},
                                    {field("", false, 6), "5 \x80   "}}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(DisplayChars(f, QByteArrayView(stored), out), -1);
    }
    // The smallest 32-bit number is held.
    ASSERT_EQ(DisplayChars(field("", true, 10), "214748364x", out), 11);
    // The stored field has ten characters and the text eleven, since the sign held in the last
    // letter x becomes a minus in front.
    EXPECT_EQ(QByteArray(out, 11), "-2147483648");
}

TEST(FieldConversion, NumbersAFieldCannotHoldAreRefused)
{
    // The fields of 30 and 40 characters have room for their digits, so it is the value and not
    // the width that is refused.
    const Case cases[] = {
        {"", true, 3, "12345", nullptr},             // more digits than the field has
        {"D1Z0", true, 10, "214748365", nullptr},    // 2147483650 stored: beyond 32 bits
        {"", true, 11, "-2147483649", nullptr},      // below 32 bits
        {"D2", true, 30, "1000000000000000000", nullptr}, // 19 whole digits
        {"", true, 40, "123456789012345678901234567890", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.from);
        EXPECT_EQ(FileOutputValue(field(c.type, c.numeric, c.length), QString::fromLatin1(c.from)), std::nullopt);
    }
    // The largest that fit.
    EXPECT_EQ(FileOutputValue(field("D1Z0", true, 10), "214748364.7"), "2147483647");
    // The minus takes no place of its own: it is folded into the last digit, 8 becoming x, so ten
    // digits fit in ten characters.
    EXPECT_EQ(FileOutputValue(field("", true, 10), "-2147483648"), "214748364x");
    EXPECT_EQ(FileOutputValue(field("", true, 3), "999"), "999");
}

TEST(FieldConversion, WideNumbersOfZerosAfterThePointNeitherWrapNorTrap)
{
    // A numeric field of 45 characters and one of 131 holding "." and zeros (the last perhaps 1).
    const QString zeros44 = "." + QString(44, '0');
    // One point, 129 zeros and a 1 make exactly the 131 characters of the field read below.
    const QString zeros129one = "." + QString(129, '0') + "1";
    EXPECT_EQ(GetDisplayFromFile(field("", true, 45), zeros44), "0");
    EXPECT_EQ(GetDisplayFromFile(field("", true, 131), zeros129one), "0");
    EXPECT_EQ(GetDisplayFromFile(field("Z2", true, 131), zeros129one), "0.00");
    EXPECT_EQ(GetDisplayFromFile(field("D2", true, 41), "." + QString(38, '0') + "01"), "0");
    // Typed text takes the same path.
    EXPECT_EQ(FileOutputValue(field("D2", true, 7), zeros129one), "0000000");
    // For a number the length of the typed text does not count, only its value: 201 characters fit
    // a field of 7 because they amount to zero.
    EXPECT_EQ(FileOutputValue(field("D2", true, 7), "." + QString(200, '0')), "0000000");
    EXPECT_EQ(FormatDisplayValue(field("", true, 60), "0." + QString(37, '0') + "1"), "0");
    EXPECT_EQ(FormatDisplayValue(field("Z2", true, 60), "." + QString(130, '0') + "9"), "0.00");
    // Digits beyond those kept still decide a tie: just above a half rounds up.
    EXPECT_EQ(FileOutputValue(field("", true, 7), "0.5" + QString(60, '0') + "1"), "0000001");
    // Slightly past -2.5, this rounds to -3, and s is the negative 3.
    EXPECT_EQ(FileOutputValue(field("", true, 7), "-2.5" + QString(60, '0') + "1"), "000000s");
    EXPECT_EQ(FileOutputValue(field("", true, 7), "2.5" + QString(60, '0')), "0000002"); // a tie: to even
}

TEST(FieldConversion, TextIsUpperCasedWithinTheCodePageKeepingItsLength)
{
    // Ÿ, Š, Œ and Ž lie outside Latin-1 but inside the code page, so their small letters must
    // still be raised.
    const FieldLayout name = field("", false, 10);
    const struct {
        QString typed, written;
    } cases[] = {
        {QStringLiteral(u"straße"), QStringLiteral(u"STRAßE    ")}, // no "SS": the field keeps its length
        {QStringLiteral(u"5 µm"), QStringLiteral(u"5 µM      ")},    // µ has no capital in the code page
        {QStringLiteral(u"àéþÿšœž÷"), QStringLiteral(u"ÀÉÞŸŠŒŽ÷  ")},
        {QStringLiteral(u"€ 12 ½"), QStringLiteral(u"€ 12 ½    ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(FileOutputValue(name, c.typed), c.written);
    }
}

TEST(FieldConversion, NumericDatesAreWrittenWhereTheyAreRead)
{
    // The six date digits stay at the left and the filling follows them, unlike a plain number:
    // 12/31/99 in eight characters is 12319900. Zeros in front would move the date away from where
    // it is read. A text date fills with blanks instead.
    const Case cases[] = {
        {"DATE", true, 6, "", "000000"},    // an emptied numeric date is all digits
        {"RDATE", true, 6, "", "000000"},
        {"DATE", true, 8, "12/31/99", "12319900"},
        {"RDATE", true, 8, "12/31/99", "99123100"},
        {"DATE", false, 8, "12/31/99", "123199  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.from);
        const FieldLayout f = field(c.type, c.numeric, c.length);
        const auto written = FileOutputValue(f, QString::fromLatin1(c.from));
        EXPECT_EQ(written, QString::fromLatin1(c.to));
        // Read back, the date is the one written ("00/00/00" for none).
        EXPECT_EQ(GetDisplayFromFile(f, written.value_or(QString())), *c.from ? c.from : "00/00/00");
    }
    // A numeric date filled with blanks rather than zeros is read just the same.
    EXPECT_EQ(GetDisplayFromFile(field("DATE", true, 8), QStringLiteral("123199  ")), "12/31/99");
}
