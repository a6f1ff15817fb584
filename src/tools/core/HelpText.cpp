/*
 * Picks the general help or one field's help out of a help file's text. Both searches split the
 * text with linesOf and collect through shownLines, differing in the line they start from.
 */
#include "tools/core/HelpText.h"

#include <QStringList>

namespace HelpText {
namespace {

QStringList linesOf(const QString &text)
{
    QStringList lines = WithLineFeeds(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line
    return lines;
}

// The shown lines from `from` up to the next "*#" line, each followed by a line break.
QString shownLines(const QStringList &lines, qsizetype from)
{
    QString text;
    // An opening line also begins with "*", so it has to end the loop here before the comment test
    // below would merely skip it.
    for (qsizetype i = from; i < lines.size() && !OpensBlock(lines[i]); ++i) {
        if (!lines[i].startsWith(QLatin1Char('*')))
            text += lines[i] + QLatin1Char('\n');
    }
    return text;
}
} // namespace

QString WithLineFeeds(const QString &text)
{
    QString normal = text;
    // CR LF goes first: replacing single CRs before it would turn each pair into two line feeds.
    return normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString FieldLine(const QString &fieldName) { return QStringLiteral("*#") + fieldName.trimmed(); }

bool OpensBlock(const QString &line) { return line.startsWith(QLatin1String("*#")); }

std::optional<QString> BlockName(const QString &line)
{
    if (!OpensBlock(line))
        return std::nullopt;
    return line.mid(2).trimmed();
}

QString GeneralHelp(const QString &fileText) { return shownLines(linesOf(fileText), 0); }

std::optional<QString> FieldHelp(const QString &fileText, const QString &fieldName)
{
    const QStringList lines = linesOf(fileText);
    const QString wanted = fieldName.trimmed();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = BlockName(lines[i]);
        // The first of several blocks with the same name wins; a block without shown lines gives
        // an empty text, not none.
        if (name && name->compare(wanted, Qt::CaseInsensitive) == 0)
            return shownLines(lines, i + 1);
    }
    return std::nullopt;
}


} // namespace HelpText
