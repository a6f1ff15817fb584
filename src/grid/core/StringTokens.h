#pragma once
#include <QString>
#include <QStringList>

// Cutting a line of a definition file into words.
//
// ParseTokens cuts a line into words separated by blanks, "=" and tabs; text enclosed in a
// pair of group characters (for example "", [], {}, <>) stays one token with its blanks and
// nested group characters. The screen-definition parser relies on the exact token rules.
namespace StringParser {

// The tokens of `line`. `quotePairs` holds opening and closing characters two at a time,
// for example "\"\"[]{}" or "\"\"[]{}<>".
QStringList ParseTokens(const QString &line, const QString &quotePairs);
// The contents of every group of `line` opened by `openChar` and closed by `closeChar`.
QStringList SplitQuoted(const QString &line, QChar openChar, QChar closeChar);

} // namespace StringParser
