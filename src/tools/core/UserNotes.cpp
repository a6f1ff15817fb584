/*
 * Keeps a notes file as a list of blocks of lines: block 0 is the general note, and each later
 * block starts with its "*#" line. The setters replace or append whole blocks and mark the notes
 * changed; FileText joins all lines again, so blocks not edited keep their remarks.
 */
#include "tools/core/UserNotes.h"

#include "tools/core/HelpText.h"

namespace {
// A note line starting with "*" would read back as a remark or open a block, so it gets a
// backslash. A line starting with a backslash gets a second one, as shown takes one off.
QStringList escaped(const QString &text)
{
    QStringList lines = HelpText::WithLineFeeds(text).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.startsWith(QLatin1Char('*')) || line.startsWith(QLatin1Char('\\')))
            line.prepend(QLatin1Char('\\'));
    }
    return lines;
}

// The note a block's lines hold: remarks left out, escapes taken off.
QString shown(const QStringList &lines, qsizetype from)
{
    QStringList note;
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char('*')))
            continue;
        note.append(lines[i].startsWith(QLatin1Char('\\')) ? lines[i].mid(1) : lines[i]);
    }
    return note.join(QLatin1Char('\n'));
}
} // namespace

UserNotes UserNotes::FromFileText(const QString &fileText)
{
    UserNotes notes;
    const QString text = HelpText::WithLineFeeds(fileText);
    // Splitting an empty text would still give one empty line and add it to block 0.
    if (text.isEmpty())
        return notes;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (HelpText::OpensBlock(line))
            notes.m_blocks.append(QStringList());
        // Lines before the first "*#" line go to block 0, which must already be in the list.
        notes.m_blocks.last().append(line);
    }
    return notes;
}

QString UserNotes::FileText() const
{
    QStringList lines;
    for (const QStringList &block : m_blocks)
        lines += block;
    return lines.join(QLatin1String("\r\n"));
}

QString UserNotes::General() const { return shown(m_blocks.first(), 0); }

void UserNotes::SetGeneral(const QString &text) { setBlock(0, escaped(text)); }

qsizetype UserNotes::fieldBlock(const QString &fieldName) const
{
    const QString wanted = fieldName.trimmed();
    for (qsizetype i = 1; i < m_blocks.size(); ++i) {
        // BlockName has a value here: FromFileText and SetFieldNote both start the blocks from 1
        // on with an opening line.
        if (HelpText::BlockName(m_blocks[i].first())->compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> UserNotes::FieldNote(const QString &fieldName) const
{
    const qsizetype i = fieldBlock(fieldName);
    if (i < 0)
        return std::nullopt;
    return shown(m_blocks[i], 1);
}

void UserNotes::SetFieldNote(const QString &fieldName, const QString &text)
{
    const QStringList block = QStringList{HelpText::FieldLine(fieldName)} + escaped(text);
    const qsizetype i = fieldBlock(fieldName);
    if (i < 0) {
        m_blocks.append(block);
        m_changed = true;
        return;
    }
    setBlock(i, block);
}

void UserNotes::setBlock(qsizetype index, const QStringList &block)
{
    // Storing the same lines again leaves m_changed as it was.
    if (m_blocks[index] == block)
        return;
    m_blocks[index] = block;
    m_changed = true;
}
