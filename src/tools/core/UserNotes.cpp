#include "tools/core/UserNotes.h"

#include "tools/core/HelpText.h"

namespace {
const QLatin1String separator("\n*");

QString escaped(const QString &text)
{
    QStringList lines = HelpText::WithLineFeeds(text).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.startsWith(QLatin1Char('*')) || line.startsWith(QLatin1Char('\\')))
            line.prepend(QLatin1Char('\\'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString unescaped(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.startsWith(QLatin1Char('\\')))
            line.remove(0, 1);
    }
    return lines.join(QLatin1Char('\n'));
}

QString fieldId(const QString &fieldName) { return HelpText::FieldLine(fieldName).mid(1); }
} // namespace

UserNotes UserNotes::FromFileText(const QString &fileText)
{
    UserNotes notes;
    const QString text = HelpText::WithLineFeeds(fileText);
    if (!text.isEmpty())
        notes.m_blocks = text.split(separator);
    return notes;
}

QString UserNotes::FileText() const
{
    QString text = m_blocks.join(separator);
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString UserNotes::General() const { return unescaped(m_blocks.first()); }

void UserNotes::SetGeneral(const QString &text) { setBlock(0, escaped(text)); }

qsizetype UserNotes::fieldBlock(const QString &fieldName) const
{
    const QString id = fieldId(fieldName);
    for (qsizetype i = 1; i < m_blocks.size(); ++i) {
        const QString first = m_blocks[i].section(QLatin1Char('\n'), 0, 0).trimmed();
        if (first.compare(id, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> UserNotes::FieldNote(const QString &fieldName) const
{
    const qsizetype i = fieldBlock(fieldName);
    if (i < 0)
        return std::nullopt;
    const qsizetype lineEnd = m_blocks[i].indexOf(QLatin1Char('\n'));
    return lineEnd < 0 ? QString() : unescaped(m_blocks[i].mid(lineEnd + 1));
}

void UserNotes::SetFieldNote(const QString &fieldName, const QString &text)
{
    const QString block = fieldId(fieldName) + QLatin1Char('\n') + escaped(text);
    const qsizetype i = fieldBlock(fieldName);
    if (i < 0) {
        m_blocks.append(block);
        m_changed = true;
        return;
    }
    setBlock(i, block);
}

void UserNotes::setBlock(qsizetype index, const QString &block)
{
    if (m_blocks[index] == block)
        return;
    m_blocks[index] = block;
    m_changed = true;
}
