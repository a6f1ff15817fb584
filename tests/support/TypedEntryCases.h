#pragma once
// What a person types into the demo plant's number, date and weight fields, and what the data
// file holds after the save: the one table each place where a value is typed is tried with.
// A refused value leaves the field as the demo file holds it.
#include "platform/core/TypedValue.h"

#include <QByteArray>
#include <QString>

#include <span>

struct TypedEntryCase {
    int column;         // grid column (0-based, the layout's order)
    int start, length;  // the field in the record (start 1-based, as in the layout)
    const char *typed;  // the text typed
    const char *why;    // nullptr: taken; else the refusal's words after the field and the text
    const char *stored; // taken: the field's bytes in the data file after the save
};

namespace TypedEntryCases {

inline constexpr const char *notNumber = "is not a number";
inline constexpr const char *notDate = "is not a date. Type the month, the day and the year: 12/31/27 or 123127";
inline constexpr const char *notWeight = "is not a weight: a weight is typed in whole pounds";

// The truck file ("stfTruck.dat", records of 552 bytes): AXLES (2 digits), WC EXPIRES (a date,
// stored MMDDYY), TARE (a weight, kept as 6 characters of text) and STATE TARE and TICKET GROSS
// (weights of 6 digits), and TICKET NO (a ticket number, kept as 8 characters of text). Case n is
// tried on record n (the demo has 20).
inline constexpr int axles = 23, wcExpires = 58, tare = 12;
inline constexpr int stateTare = 16, ticketGross = 33, ticketNo = 45;
inline constexpr TypedEntryCase trucks[] = {
    {axles, 122, 2, "ab", notNumber, nullptr},
    {axles, 122, 2, "7b", notNumber, nullptr},
    {axles, 122, 2, "14x25", notNumber, nullptr},
    {axles, 122, 2, "1.2.3", notNumber, nullptr},
    {axles, 122, 2, "- 5", notNumber, nullptr},
    {axles, 122, 2, "123", "is too large for its field", nullptr},
    {axles, 122, 2, "", nullptr, "00"},
    {axles, 122, 2, "7", nullptr, "07"},
    {wcExpires, 305, 6, "abc", notDate, nullptr},
    {wcExpires, 305, 6, "13/45/26", notDate, nullptr},
    {wcExpires, 305, 6, "00/00/00", nullptr, "000000"}, // the empty date
    {wcExpires, 305, 6, "12/31/27", nullptr, "123127"},
    {tare, 63, 6, "20,64O", notWeight, nullptr},
    {tare, 63, 6, "14x25", notWeight, nullptr},
    {tare, 63, 6, "1234567", "is longer than its 6 characters", nullptr},
    {tare, 63, 6, "", nullptr, "      "},
    {tare, 63, 6, "20640", nullptr, "20640 "},
    {stateTare, 83, 6, "-5", notWeight, nullptr},
    {ticketGross, 175, 6, "-5", notWeight, nullptr},
    {ticketNo, 228, 8, "7b", notNumber, nullptr},
};

// The pricing file ("stfjpd.dat", records of 856 bytes): PRICE, a whole number of cents (7
// digits). Case n is tried on record n.
inline constexpr int price = 6;
inline constexpr TypedEntryCase prices[] = {
    {price, 42, 7, "14x25", notNumber, nullptr},
    {price, 42, 7, "14.25", "is not a whole number", nullptr},
    {price, 42, 7, "14.00", "is not a whole number", nullptr},
    {price, 42, 7, "1.2.3", notNumber, nullptr},
    {price, 42, 7, "- 5", notNumber, nullptr},
    {price, 42, 7, "", nullptr, "0000000"},
    {price, 42, 7, "1425", nullptr, "0001425"},
};

// Byte s (1-based) of record n of a demo data file: a 128-byte header, then records that start
// with CR LF.
constexpr qsizetype fieldAt(int recordLength, int record, int start)
{
    return 130 + qsizetype(recordLength) * (record - 1) + start - 1;
}

// The field of record n as the file holds it.
inline QByteArray storedField(const QByteArray &file, int recordLength, int record, const TypedEntryCase &c)
{
    return file.mid(fieldAt(recordLength, record, c.start), c.length);
}

// The texts every box of the ticketing and review windows and every number prompt is tried with:
// a box kind's text one digit (a character) too long and a value it takes come between the
// decimal and the blank.
inline constexpr int typedTextCount = 9;
inline constexpr const char *typedTexts[] = {"ab", "7b", "14x25", "1.2.3", "- 5", "14.00", nullptr, nullptr, ""};
inline constexpr int tooLong = 6, fits = 7;

struct BoxKindCase {
    const char *kind;
    TypedValue::Field field;
    const char *tooLong, *fits;
    const char *why[typedTextCount]; // for each typed text: nullptr taken, else the refusal's words
};

inline constexpr const char *notCount = "is not a number", *notWhole = "is not a whole number",
                            *notPrice = "is not a price: type whole cents, then L, E, Z or C for the price kind, then I "
                                        "when the freight is included",
                            *notFee = "is not a fee: type cents for each ton, cents then L for a fixed amount, or a "
                                      "percent of the material then %",
                            *notRate = "is not a haul rate: type whole cents, then L for a lump, then I or C when the "
                                       "freight is included",
                            *notDiscount = "is not a zone discount: type whole cents off the rate, or a percent of the "
                                           "rate then L",
                            *notAddon = "is not an add-on: type cents for each ton, cents then L for a fixed amount, "
                                        "cents then M for each metric ton, or a whole percent of the material then %",
                            *notCode = "is not a code: a code is letters and digits",
                            *beyondAmounts = "is too large for any amount";

using TypedValue::Kind;
inline constexpr BoxKindCase boxKinds[] = {
    // The ticket's gross and tare: the sales record holds 7 digits.
    {"weight", {Kind::Weight, 0, 7}, "12345678", "79540",
     {notWeight, notWeight, notWeight, notWeight, notWeight, notWeight, "is too large: a weight here holds 7 digits",
      nullptr, nullptr}},
    {"count", {Kind::Count, 0, 7}, "12345678", "12",
     {notCount, notCount, notCount, notCount, notCount, notWhole, "is too large: its field holds 7 digits", nullptr,
      nullptr}},
    {"money", {Kind::Money}, "2147483648", "1425",
     {notCount, notCount, notCount, notCount, notCount, notWhole, beyondAmounts, nullptr, nullptr}},
    {"price", {Kind::Price}, "2147483648 L", "1425 LI",
     {notPrice, notPrice, notPrice, notPrice, notPrice, notWhole, beyondAmounts, nullptr, nullptr}},
    // A fee for each ton or a percent has decimals; a fixed fee ("25L") is whole cents.
    {"fee", {Kind::Fee}, "2147483648%", "25L",
     {notFee, notFee, notFee, notFee, notFee, nullptr, beyondAmounts, nullptr, nullptr}},
    {"rate", {Kind::Rate}, "2147483648", "450 L",
     {notRate, notRate, notRate, notRate, notRate, notWhole, beyondAmounts, nullptr, nullptr}},
    // A value a search compares as a number: any number, as many decimals as it has.
    {"number", {Kind::Number, 9}, "123456789012", "12",
     {notNumber, notNumber, notNumber, notNumber, notNumber, nullptr, nullptr, nullptr, nullptr}},
    {"date", {Kind::Date}, "12/31/2027", "12/31/27",
     {notDate, notDate, notDate, notDate, notDate, notDate, notDate, nullptr, nullptr}},
    {"code", {Kind::Code, 0, 6}, "NORTH1X", "NORTH",
     {nullptr, nullptr, nullptr, notCode, notCode, notCode, "is longer than its 6 characters", nullptr, nullptr}},
    {"text", {Kind::Text, 0, 12}, "PO1234567890X", "PO-7781",
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "is longer than its 12 characters", nullptr, nullptr}},
    // A price's add-on is read in whole cents or a whole percent.
    {"add-on", {Kind::Addon}, "2147483648L", "3%",
     {notAddon, notAddon, notAddon, notAddon, notAddon, notWhole, beyondAmounts, nullptr, nullptr}},
    // A zone's discount: whole cents, or a percent with L.
    {"discount", {Kind::Discount}, "2147483648", "2.5L",
     {notDiscount, notDiscount, notDiscount, notDiscount, notDiscount, notWhole, beyondAmounts, nullptr, nullptr}},
};

// The box kind of the name; nullptr when the table has none.
inline const BoxKindCase *boxKind(const char *name)
{
    for (const BoxKindCase &k : boxKinds)
        if (QLatin1String(k.kind) == QLatin1String(name))
            return &k;
    return nullptr;
}

// The text n of the table for the box kind.
inline QString typedText(const BoxKindCase &kind, int n)
{
    return QString::fromLatin1(n == tooLong ? kind.tooLong : n == fits ? kind.fits : typedTexts[n]);
}

} // namespace TypedEntryCases
