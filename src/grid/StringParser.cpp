/*
 * Stateless text helpers that either edit the caller's string in place or return a new one.
 */
#include "grid/StringParser.h"

#include "platform/VbNumbers.h"

namespace StringParser {

void ReplaceInPlace(QString &text, const QString &find, const QString &replaceWith, Qt::CaseSensitivity compare)
{
    if (!find.isEmpty())
        text.replace(find, replaceWith, compare);
}

void ReplaceRepeated(QString &text, const QString &find, const QString &replaceWith)
{
    if (find.isEmpty())
        return;
    // Replacing "a" with "aa" would leave an "a" after every pass, so the loop must stop after
    // one.
    const bool once = replaceWith.contains(find);
    do {
        // Turning two blanks into one shrinks a run of four to two, then to one.
        ReplaceInPlace(text, find, replaceWith);
    } while (!once && text.contains(find));
}

void TrimLeadingChar(QString &text, QChar ch)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == ch)
        ++n;
    text.remove(0, n);
}

void SplitAtDelimiter(const QString &text, QString &leftPart, QString &rightPart, const QString &delim)
{
    // The copy keeps the source intact when leftPart is the same variable as text; otherwise
    // assigning leftPart would destroy the part still to be cut for rightPart.
    const QString whole = text;
    const qsizetype at = whole.indexOf(delim);
    if (at < 0) {
        leftPart = whole;
        return;
    }
    leftPart = whole.left(at);
    rightPart = whole.mid(at + delim.size());
}

QString PadString(const QString &text, int width, const QString &padChar, bool padAfter, bool truncate)
{
    // A negative width counts as 0; a negative count given to left() would return the whole text.
    width = std::max(width, 0);
    if (text.size() > width)
        return truncate ? text.left(width) : text;
    if (text.size() == width || padChar.isEmpty())
        return text;
    const QString pad(width - text.size(), padChar[0]);
    return padAfter ? text + pad : pad + text;
}

QString MaxValue(const QString &a, const QString &b)
{
    // Numbers decide, not letter order: "10" beats "9".
    return VbNumbers::val(b) > VbNumbers::val(a) ? b : a;
}

QString MinValue(const QString &a, const QString &b)
{
    return VbNumbers::val(b) < VbNumbers::val(a) ? b : a;
}

QString AddBackslash(const QString &path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

} // namespace StringParser
