#pragma once
#include <QString>

// The display formats of ticket layouts, applied to a field's value text:
// - numbers (a format with a digit placeholder): sections "positive;negative;zero", placeholders
//   "0" and "#", "." for the point, "," between placeholders for thousands (before the point or
//   at the end: divide by 1000), "%" (times 100), "E+00" or "E-00" after the placeholders for a
//   scientific number, and literals ("\x", "quoted text", and any other character, letters
//   included: "#,##0 lbs"). Thousands group the placeholders up to the first literal between
//   them: "#,##0\.00" prints 1234567 as "12,345.67";
// - dates and times on day numbers (days since 1899-12-30, the fraction is the time of day):
//   d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss w q AM/PM am/pm A/P a/p, "/" and ":";
//   any other letter must be quoted;
// - texts: "@" (a character or a blank), "&" (a character or nothing), "<" lower case and
//   ">" upper case;
// - the named formats, in any case: General Number, Currency ("$#,##0.00;($#,##0.00)"), Fixed
//   ("0.00"), Standard ("#,##0.00"), Percent ("0.00%"), Scientific ("0.00E+00"), Yes/No,
//   True/False, On/Off (0 is No, False, Off), General Date (the date, the time or both), Long
//   Date ("dddd, mmmm d, yyyy"), Medium Date ("dd-mmm-yy"), Short Date ("mm/dd/yy", the
//   program's short date), Long Time ("h:nn:ss AM/PM"), Medium Time ("hh:nn AM/PM") and Short
//   Time ("hh:nn").
// An empty format gives the text as it is; a number or date format on a text that is no number
// gives the text as it is, and so does a format the engine cannot give. Halves round away from
// zero; the point is always ".".
namespace Format {
QString apply(const QString &value, const QString &format);
// Why the engine cannot give a format ("" when it can): the designer refuses such a format.
QString problem(const QString &format);
}
