#include "grid/core/StringTokens.h"

#include <array>

namespace {

// The tokenizer replaces characters of a working copy one for one by marks. The marks are
// private-use characters that occur neither in the line nor in the group pairs, so no text can
// ever be taken for a mark.
template <std::size_t N>
std::array<QChar, N> pickMarks(const QString &line, const QString &pairs)
{
    std::array<QChar, N> marks;
    char16_t candidate = 0xE000;
    for (QChar &mark : marks) {
        while (line.contains(QChar(candidate)) || pairs.contains(QChar(candidate)))
            ++candidate;
        mark = QChar(candidate++);
    }
    return marks;
}

QString chars(std::initializer_list<QChar> list) { return QString(list.begin(), qsizetype(list.size())); }

bool isSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('=') || c == QLatin1Char('\t'); }

} // namespace

namespace StringParser {

QStringList ParseTokens(const QString &line, const QString &quotePairs)
{
    const auto [sep, group, closing, restore] = pickMarks<4>(line, quotePairs);
    QString w = line;
    for (QChar &c : w)
        if (isSeparator(c))
            c = sep;

    // Mark the groups of each pair in turn. Inside a group everything that could split or
    // open a group is hidden until the group marks are all placed.
    for (qsizetype i = 0; i + 1 < quotePairs.size(); i += 2) {
        const QChar open = quotePairs[i];
        const QChar close = quotePairs[i + 1];
        qsizetype start = 0;
        for (;;) {
            const qsizetype p1 = w.indexOf(open, start);
            if (p1 < 0)
                break;
            const qsizetype p2 = w.indexOf(close, p1 + 1);
            if (p2 < 0)
                break;
            for (qsizetype k = p1 + 1; k < p2; ++k) {
                if (w[k] == sep || w[k] == group || quotePairs.contains(w[k]))
                    w[k] = restore;
            }
            w[p1] = group;
            w[p2] = group;
            start = p2 + 1;
        }
    }
    for (qsizetype k = 0; k < w.size(); ++k)
        if (w[k] == restore)
            w[k] = line[k];

    // Every second group mark closes a group; a group is always a token of its own.
    int groupMarks = 0;
    for (QChar &c : w)
        if (c == group && ++groupMarks % 2 == 0)
            c = closing;
    const QString sepSep = chars({sep, sep});
    w.replace(closing, chars({group, sep}));
    while (w.contains(sepSep))
        w.replace(sepSep, QString(sep));
    w.replace(chars({group, sep, group}), QString(group));
    w.replace(chars({sep, group}), QString(group));
    w.replace(chars({group, sep}), QString(group));
    if (w.endsWith(group))
        w.chop(1);
    if (w.startsWith(group))
        w.remove(0, 1);
    if (w.isEmpty())
        return {};
    w.replace(group, sep);
    return w.split(sep);
}

QStringList SplitQuoted(const QString &line, QChar openChar, QChar closeChar)
{
    const auto [group] = pickMarks<1>(line, chars({openChar, closeChar}));
    QString r;
    qsizetype start = 0;
    for (;;) {
        const qsizetype p1 = line.indexOf(openChar, start);
        if (p1 < 0)
            break;
        const qsizetype p2 = line.indexOf(closeChar, p1 + 1);
        if (p2 < 0)
            break;
        r += line.mid(p1 + 1, p2 - p1 - 1);
        r += group;
        start = p2 + 1;
    }
    // A leading empty group is lost; an empty group between others gives an empty element.
    if (r.endsWith(group))
        r.chop(1);
    if (r.startsWith(group))
        r.remove(0, 1);
    if (r.isEmpty())
        return {};
    return r.split(group);
}

} // namespace StringParser
