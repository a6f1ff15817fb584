#pragma once
#include <QString>
#include <QStringList>

#include "grid/core/StringTokens.h"

// Small text helpers; the tokenizer lives beside the other widget-free code.
namespace StringParser {

// Every occurrence of `find` replaced, one pass from the left. An empty `find` changes nothing.
void ReplaceInPlace(QString &text, const QString &find, const QString &replaceWith,
                    Qt::CaseSensitivity compare = Qt::CaseSensitive);
// ReplaceInPlace repeated while `text` still holds `find` (collapses runs). When `replaceWith`
// itself holds `find` a single pass is made, so the call always ends.
void ReplaceRepeated(QString &text, const QString &find, const QString &replaceWith);
// Removes leading copies of `ch`.
void TrimLeadingChar(QString &text, QChar ch);
// Cuts `text` at the first `delim`: leftPart gets what stands before it and rightPart what
// follows. Without `delim`, leftPart = text and rightPart is left as it was. `text` may be the
// same variable as leftPart.
void SplitAtDelimiter(const QString &text, QString &leftPart, QString &rightPart, const QString &delim);
// Pads `text` to `width` with the first character of `padChar`, after or before it. A longer
// text is cut to `width` when `truncate`, otherwise returned unchanged.
QString PadString(const QString &text, int width, const QString &padChar, bool padAfter, bool truncate);
// The argument with the larger (smaller) leading numeric value, returned as given; `a` on a tie.
QString MaxValue(const QString &a, const QString &b);
QString MinValue(const QString &a, const QString &b);
// `path` with a folder separator at its end; "\" or "/" already there is kept, "/" is added.
QString AddBackslash(const QString &path);

} // namespace StringParser
