#pragma once
#include "screens/core/ScreenObject.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The value rules of screen controls, without the controls: colours of the file, check-box
// record values, padded list values and the macros of a shown value.
namespace ScreenValues {

// A palette code "Q0".."Q15" (any text holding a "Q": the number from its second character
// on) or hexadecimal digits; "FFFFFFFF" is transparent. Nothing when the text reads as neither.
std::optional<ScreenColour> TranslateColor(const QString &text);
// Hexadecimal digits only (the "color" attribute).
std::optional<ScreenColour> HexColor(const QString &text);
// The palette code of one of the 16 palette values, else the value in upper-case hexadecimal
// digits without leading zeros.
QString UnTranslateColor(quint32 colour);

// A check box's record values: "on;off" split at its first ";", "Y;N" when empty.
QPair<QString, QString> CheckPair(const QString &checkVal);
// One conversion for both directions, compared without case and without the blanks around
// them (so "Y; " takes a blank field as unchecked), in this order: the on-text gives
// "1", the off-text "0", "1" the on-text and "0" the off-text. Nothing for any other value.
std::optional<QString> CheckConvert(const QString &value, const QString &checkVal);
// The message for a value CheckConvert refuses.
QString CheckValMessage(const QString &value, const QString &checkVal);

// `text` left-aligned in `width` characters: padded with blanks or cut; without a width (0),
// the text as it is.
QString Pad(const QString &text, int width);
// The first entry whose stored value equals `value`, both trimmed, without case; -1 for none.
int FindEntry(const QStringList &storedValues, const QString &value);
// What a drop-down shows for a record value that is none of its entries: the value, marked.
QString NotInListText(const QString &value);
// A field's order number from its text: "05", "5" and "5.0" are 5; nothing for text that is
// no whole number.
std::optional<qint32> OrderNumber(const QString &text);

// "<Path>" becomes `programFolder`; "<f>" with any other f becomes `now` in the date format f.
// Names are matched without case. Text outside angle brackets stays as it is.
QString ExpandMacros(const QString &value, const QString &programFolder, const QDateTime &now);

} // namespace ScreenValues
