#pragma once
#include <QString>

// The display formats of ticket layouts, applied to a field's value text:
// - numbers: sections "positive;negative;zero", placeholders "0" and "#", "." for the point,
//   "," between placeholders for thousands (before the point or at the end: divide by 1000),
//   "%" (times 100), and literals ("\x", "quoted text", other characters);
// - dates and times on day numbers (days since 1899-12-30, the fraction is the time of day):
//   d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss AM/PM am/pm A/P a/p, "/" and ":";
// - texts: "@" (a character or a blank), "&" (a character or nothing), "<" lower case and
//   ">" upper case.
// An empty format gives the text as it is; a number format on a text that is no number gives
// the text as it is. Halves round away from zero; the point is always ".".
namespace Format {
QString apply(const QString &value, const QString &format);
}
