#include "platform/core/TypedValue.h"
#include "support/TypedEntryCases.h"

#include <gtest/gtest.h>

namespace {
using TypedValue::Field;
using TypedValue::Kind;
const Field whole{Kind::Number, 0}, cents{Kind::Number, 2}, date{Kind::Date, 0}, weight{Kind::Weight, 0},
    text{Kind::Text, 0};
} // namespace

// Typed text is taken whole or refused, by the kind of its field; the words name why.
TEST(TypedValue, TakesOnlyAWholeValueOfTheFieldsKind)
{
    const QString notNumber = "is not a number", notDate = "is not a date. Type the month, the day and the year: "
                                                           "12/31/27 or 123127",
                  notWeight = "is not a weight: a weight is typed in whole pounds";
    const struct {
        Field field;
        const char *typed;
        QString refusal; // empty: taken
    } cases[] = {
        {whole, "ab", notNumber},
        {whole, "7b", notNumber},
        {whole, "14x25", notNumber},
        {whole, "1.2.3", notNumber},
        {whole, "- 5", notNumber},
        {whole, "-", notNumber},
        {whole, ".", notNumber},
        {whole, "1e2", notNumber},
        {whole, "14.25", "is not a whole number"},
        {whole, "", ""},
        {whole, "   ", ""},
        {whole, " 7 ", ""},
        {whole, "-5", ""},
        {whole, "+5", ""},
        {whole, "5.00", "is not a whole number"}, // no decimal point in a field without decimals
        {whole, "14.", "is not a whole number"},
        {cents, "14.25", ""},
        {cents, "14.5", ""},
        {cents, ".5", ""},
        {cents, "14.255", "has more than 2 decimals"},
        {cents, "14.250", ""},
        {date, "abc", notDate},
        {date, "ab/c /  ", notDate}, // "abc" as the date box's mask holds it
        {date, "13/45/26", notDate},
        {date, "134526", notDate},
        {date, "02/30/27", notDate},
        {date, "1/2/27", ""},   // 01/02/27, as the record entry screen's mask writes it
        {date, "1 /2 /27", ""}, // the same in a box whose mask pads a part with a blank
        {date, "1/2/2027", notDate},
        {date, "1//27", notDate},
        {date, "13/1/27", notDate},
        {date, "12/31/2027", notDate},
        {date, "", ""},
        {date, "  /  /  ", ""}, // an emptied date box
        {date, "00/00/00", ""}, // the empty date as a date field shows it
        {date, "000000", ""},
        {date, "12/31/27", ""},
        {date, "123127", ""},
        {date, "02/29/28", ""},
        {weight, "20,64O", notWeight},
        {weight, "14x25", notWeight},
        {weight, "14.25", notWeight},
        {weight, "-20640", notWeight},
        {weight, "+20640", notWeight},
        {weight, "2147483648", notWeight}, // beyond 32 bits
        {weight, "", ""},
        {weight, "20640", ""},
        {weight, " 020640 ", ""},
        {text, "7b", ""},
        {text, "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedValue::Refusal(c.field, QString::fromLatin1(c.typed)), c.refusal)
            << c.typed << " as kind " << int(c.field.kind);
}

// A truck's six weights are whole pounds, a ticket number a count, a job price's two add-ons
// add-ons and a zone's rates and discount haul rates and a discount, whatever their layout; the same names in another file,
// and the other fields, go by their layout.
TEST(TypedValue, TheTrucksWeightsAreWholePounds)
{
    const struct {
        const char *file, *field;
        bool date, numeric;
        int decimals;
        Field expected;
    } cases[] = {
        {"stfTruck.dat", "TARE", false, false, 0, weight},
        {"/plant/STFTRUCK.DAT", "PREV TARE           ", false, false, 0, weight},
        {"stftruck.dat", "GROSS", false, true, 0, weight},
        {"C:\\plant\\stfTruck.dat", "MAX GROSS", false, true, 0, weight},
        {"stfTruck.dat", "STATE TARE", false, true, 0, weight},
        {"stfTruck.dat", "TICKET GROSS", false, true, 0, weight},
        {"stfTruck.dat", "AXLES", false, true, 0, whole},
        {"stfTruck.dat", "WC EXPIRES", true, false, 0, date},
        {"stfTruck.dat", "HAULER", false, false, 0, text},
        {"stfsales.dat", "TARE", false, true, 0, whole},
        {"stfjpd.dat", "PRICE", false, true, 2, cents},
        {"stfjpd.dat", "ADDON 1", false, false, 0, {Kind::Addon}},
        {"STFJPD.DAT", "ADDON 2", false, false, 0, {Kind::Addon}},
        {"stfTruck.dat", "ADDON 2", false, false, 0, text},
        {"stfTruck.dat", "TICKET NO", false, false, 0, {Kind::Count}},
        {"stfsales.dat", "TICKET", false, false, 0, {Kind::Count}},
        {"stfJob.dat", "TICKET", false, false, 0, text},
        {"stfzone.dat", "RATE", false, false, 0, {Kind::Rate}},
        {"stfzone.dat", "HAULER RATE", false, false, 0, {Kind::Rate}},
        {"stfzone.dat", "DISCOUNT", false, false, 0, {Kind::Discount}},
        {"stfzone.dat", "DESCRIPTION", false, false, 0, text},
    };
    for (const auto &c : cases) {
        const Field f = TypedValue::FieldOf(QString::fromLatin1(c.file), QString::fromLatin1(c.field), c.date,
                                            c.numeric, c.decimals);
        EXPECT_EQ(int(f.kind), int(c.expected.kind)) << c.file << " " << c.field;
        EXPECT_EQ(f.decimals, c.expected.decimals) << c.file << " " << c.field;
    }
}

// A stored weight is read as whole pounds or not at all.
TEST(TypedValue, PoundsAreDigitsOnly)
{
    EXPECT_EQ(TypedValue::Pounds(u"20640 "), 20640);
    EXPECT_EQ(TypedValue::Pounds(u"0"), 0);
    EXPECT_EQ(TypedValue::Pounds(u"2147483647"), 2147483647);
    for (const char16_t *text : {u"20,64O", u"", u"      ", u"-5", u"2147483648", u"20 640"})
        EXPECT_FALSE(TypedValue::Pounds(text)) << QString::fromUtf16(text).toStdString();
}

// A typed date is the date it names, however its month and day were typed; any other text names
// none.
TEST(TypedValue, ATypedDateNamesOneDay)
{
    const struct {
        const char16_t *typed;
        const char *date; // nullptr: none
    } cases[] = {
        {u"1/2/27", "01/02/27"},   {u"01/02/27", "01/02/27"}, {u"010227", "01/02/27"},
        {u"1 /31/27", "01/31/27"}, {u"12/3 /27", "12/03/27"}, {u"00/00/00", "00/00/00"},
        {u"  /  /  ", nullptr},    {u"", nullptr},            {u"12/31/2027", nullptr},
        {u"13/45/26", nullptr},    {u"1 2/3/27", nullptr},    {u"ab", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> date = TypedValue::MonthDayYear(c.typed);
        EXPECT_EQ(date.value_or(QStringLiteral("none")), QLatin1String(c.date ? c.date : "none"))
            << QString::fromUtf16(c.typed).toStdString();
    }
}

// The box kinds of the ticketing and review windows and the prompts, tried with the one table of
// typed texts; an amount taken reads as its number, its letters aside.
TEST(TypedValue, EachBoxKindTakesTheWholeTextOrSaysWhy)
{
    using namespace TypedEntryCases;
    for (const BoxKindCase &kind : boxKinds)
        for (int n = 0; n < typedTextCount; ++n) {
            const QString typed = typedText(kind, n);
            EXPECT_EQ(TypedValue::Refusal(kind.field, typed), QString::fromLatin1(kind.why[n] ? kind.why[n] : ""))
                << kind.kind << " \"" << typed.toStdString() << "\"";
        }
    const struct {
        Field field;
        const char *typed;
        std::optional<double> amount;
    } amounts[] = {
        {{Kind::Price}, " 1425 LI ", 1425},  {{Kind::Price}, "0 L", 0},    {{Kind::Price}, "1425 IL", {}},
        {{Kind::Price}, "1425 l", {}},       {{Kind::Fee}, "2.5%", 2.5},   {{Kind::Fee}, "0.125", 0.125},
        {{Kind::Fee}, "14.00L", {}},         {{Kind::Fee}, "0.12345", {}}, {{Kind::Rate}, "450 LI", 450},
        {{Kind::Rate}, "-450", {}},          {{Kind::Money}, "", {}},      {{Kind::Count}, "0012", 12},
        {{Kind::Addon}, "25 l", 25},         {{Kind::Addon}, "2M", 2},     {{Kind::Addon}, "1.5%", {}},
        {{Kind::Addon}, "25LI", {}},          {{Kind::Discount}, "2.5L", 2.5}, {{Kind::Discount}, "25", 25},
        {{Kind::Discount}, "2.5", {}},        {{Kind::Discount}, "2.12345L", {}},
    };
    for (const auto &c : amounts)
        EXPECT_EQ(TypedValue::Amount(c.field, QString::fromLatin1(c.typed)), c.amount) << c.typed;
    EXPECT_EQ(TypedValue::Refusal({Kind::Rate}, u"-450"), "is below 0");
    EXPECT_EQ(TypedValue::Refusal({Kind::Addon}, u"-25L"), "is below 0");
    EXPECT_EQ(TypedValue::Refusal({Kind::Addon}, u"-2M"), "is below 0");
    EXPECT_EQ(TypedValue::Refusal({Kind::Discount}, u"2.5"), "is not a whole number");
}

// A whole number typed into a prompt: a sign and digits, nothing else; 64 bits.
TEST(TypedValue, AWholeNumberIsASignAndDigits)
{
    EXPECT_EQ(TypedValue::Whole(u" -42 "), -42);
    EXPECT_EQ(TypedValue::Whole(u"+7"), 7);
    EXPECT_EQ(TypedValue::Whole(u"9223372036854775807"), INT64_MAX);
    for (const char16_t *text : {u"4.5", u"", u"23500x", u"- 5", u"9223372036854775808", u"1 000", u"-"})
        EXPECT_FALSE(TypedValue::Whole(text)) << QString::fromUtf16(text).toStdString();
}

// A number typed is read whole, with its sign and the decimals its field has; nothing for any
// other text.
TEST(TypedValue, ANumberTakenIsReadWhole)
{
    const struct {
        Field field;
        const char *typed;
        std::optional<double> number;
    } cases[] = {
        {{Kind::Number, 2}, " -300.5 ", -300.5}, {{Kind::Number, 2}, "+.25", 0.25}, {{Kind::Number, 2}, "14.", 14},
        {{Kind::Number, 2}, "14.00", 14},        {{Kind::Number, 2}, "14.125", {}}, {{Kind::Number, 2}, "1e3", {}},
        {{Kind::Number, 2}, "1200,5", {}},       {{Kind::Number, 0}, "14.00", {}},  {{Kind::Number, 0}, "", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedValue::Amount(c.field, QString::fromLatin1(c.typed)), c.number) << c.typed;
}
