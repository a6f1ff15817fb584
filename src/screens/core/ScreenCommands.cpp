#include "screens/core/ScreenCommands.h"

#include "screens/core/ScreenValues.h"

namespace {

QChar firstLetter(const QString &token) { return token.isEmpty() ? QChar() : token[0].toUpper(); }

// Gathers the words of a quoted text that starts after token i: each next word and a blank
// are added until a word holds a double quote after its first character. With the quote
// written in token i itself nothing is gathered. Nothing when the line ends first.
std::optional<QString> gatherQuoted(const QStringList &tokens, int &i)
{
    QString text;
    while (tokens[i].indexOf(QLatin1Char('"'), 1) < 0) {
        if (++i >= tokens.size())
            return std::nullopt;
        text += tokens[i] + QLatin1Char(' ');
    }
    return text;
}

QString unclosedMessage(const QString &token)
{
    return QStringLiteral("The text after %1 has no closing double quote.").arg(token);
}

// The field number after token i (skipping it), or a message when it is missing or no whole
// number from 1.
std::optional<int> fieldNumber(const QStringList &tokens, int &i, QStringList &messages)
{
    const QString number = ++i < tokens.size() ? tokens[i] : QString();
    const auto n = ScreenValues::OrderNumber(number);
    if (!n || *n < 1) {
        messages.append(QStringLiteral("Bad field number: O %1").arg(number));
        return std::nullopt;
    }
    return *n;
}

} // namespace

namespace ScreenCommands {

SearchDefinition ReadSearch(const QString &params)
{
    SearchDefinition d;
    const QStringList tokens = params.split(QLatin1Char(' '));
    bool shift = false;
    for (int i = 0; i < tokens.size(); ++i) {
        const QChar c = firstLetter(tokens[i]);
        if (c == u'S') {
            shift = true;
        } else if (c == u'O') {
            const auto n = fieldNumber(tokens, i, d.messages);
            if (!n)
                break;
            d.order = *n;
        } else if (c == u'F') {
            // Function keys run from F1 to F24: another number is refused, never added to. A
            // letter without a number counts as no key (111), as it always did.
            bool number = false;
            const qint64 key = tokens[i].mid(1).toLongLong(&number);
            if (!number)
                d.keyCode = 111;
            else if (key >= 1 && key <= 24)
                d.keyCode = int(key) + 111;
            else
                d.messages.append(QStringLiteral("Bad function key: %1").arg(tokens[i]));
        } else if (c == u'V') {
            const QString token = tokens[i];
            const auto text = gatherQuoted(tokens, i);
            if (!text) {
                d.messages.append(unclosedMessage(token));
                break;
            }
            // Without the opening quote, the closing quote and the blank after it.
            d.caption = text->size() >= 3 ? text->mid(1, text->size() - 3) : QString();
        } else if (c == u'T') {
            if (++i < tokens.size())
                d.type = tokens[i].toInt();
        }
    }
    if (shift)
        d.keyCode += 100;
    return d;
}

LoadOnlyDefinition ReadLoadOnly(const QString &param)
{
    LoadOnlyDefinition d;
    const QStringList tokens = param.split(QLatin1Char(' '));
    for (int i = 0; i < tokens.size(); ++i) {
        const QChar c = firstLetter(tokens[i]);
        if (c == u'O') {
            if (d.columns.size() == kLoadOnlyFields) {
                d.messages.append(QStringLiteral("More than three load-only fields: only the first three are used."));
                break;
            }
            const auto n = fieldNumber(tokens, i, d.messages);
            if (!n)
                break;
            d.columns.append(*n - 1);
        } else if (c == u'I' || c == u'T') {
            const QString token = tokens[i];
            const auto text = gatherQuoted(tokens, i);
            if (!text) {
                d.messages.append(unclosedMessage(token));
                break;
            }
            (c == u'I' ? d.info : d.title) = QString(*text).remove(QLatin1Char('"'));
        }
    }
    return d;
}

} // namespace ScreenCommands
