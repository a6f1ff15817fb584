#pragma once
#include "grid/FieldLayout.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Conversion of one field between its stored text in a record and the text of its grid cell,
// driven by the column's FieldLayout. Hand-written and cheap: every cell of a loading grid goes
// through GetDisplayFromFile.
namespace FieldConversion {

// Stored field text -> cell text. A number beyond 32 bits gives nullopt.
std::optional<QString> GetDisplayFromFile(const FieldLayout &col, QStringView Value);
// Longest text of a number that the conversions below write.
constexpr int maxNumberChars = 48;

// Stored field bytes -> cell text as Latin-1 bytes written to `out`, which has room for
// max(col.Length, maxNumberChars) bytes; returns the count. The quick form of GetDisplayFromFile
// for the usual fields (plain digits, six-digit dates, text without the code page's characters
// 0x80-0x9F): -1 for any other field, which GetDisplayFromFile then converts.
int DisplayChars(const FieldLayout &col, QByteArrayView stored, char *out);
// Cell text -> field text for the record: always exactly col.Length characters. A number is
// written as the exact inverse of how it is read; nullopt when the field cannot hold it (more
// digits than the field has, or a stored whole number beyond 32 bits). Text is upper-cased
// character for character within the code page; nullopt when it is longer than the field (blanks
// after it aside) or holds a character the code page lacks.
std::optional<QString> FileOutputValue(const FieldLayout &col, const QString &Value);
// Why the field cannot hold the cell text, as words that follow the text ("is longer than its 12
// characters"); empty when FileOutputValue writes it.
QString Refusal(const FieldLayout &col, const QString &Value);
// Stored number text -> number text with its implied decimals ("0012345" with D2 -> "123.45").
// A trailing overpunch letter p..y is turned into its digit and a leading "-" in Value itself.
// nullopt when the number is beyond 32 bits.
std::optional<QString> NumberValue(const FieldLayout &col, QString &Value);
// Number text -> stored digits before padding: scaled by the implied decimals, rounded
// (halves to even), the last digit overpunched when negative. nullopt when the stored whole
// number would be beyond 32 bits.
std::optional<QString> BuildOutputValue(const FieldLayout &col, const QString &Value);
// display: Value without surrounding blanks. Otherwise Value in a field of col.Length
// characters (numbers right-aligned, text and dates left-aligned, the leftmost characters kept when too
// long) with every blank replaced by padWith.
QString Padd(const FieldLayout &col, QStringView Value, QChar padWith = QLatin1Char(' '), bool display = false);
// A date field for display ("MM/DD/YY") or for the file (six digits in stored order).
QString DisplayDate(const FieldLayout &col, QString &AnyDate, bool ForDisplay);
// Year-first storage (YYMMDD). For the file the "/" are removed from RDate itself.
QString RevDate(QString &RDate, bool ForDisplay);
// Month-first storage (MMDDYY).
QString NormDate(const QString &NDate, bool ForDisplay);
// Cell text in the column's format: dates "MM/DD/YY" ("00/00/00" when no date), numbers with
// the column's decimals (halves away from zero) or in general form, text as it is; trimmed.
QString FormatDisplayValue(const FieldLayout &col, QStringView Value);

} // namespace FieldConversion
