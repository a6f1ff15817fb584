#include "grid/EditTracker.h"

#include <algorithm>

QString EditTracker::keyType(const QString &type)
{
    if (type.isEmpty())
        return QStringLiteral(" ");
    // A type already in capitals, as the edits record it, is shared rather than copied.
    const bool upper = std::none_of(type.cbegin(), type.cend(), [](QChar c) { return c != c.toUpper(); });
    return upper ? type : type.toUpper();
}

void EditTracker::clear() { *this = EditTracker(); }

bool EditTracker::contains(int index) const
{
    return index >= 0 && size_t(index) < m_keyedType.size() && !m_keyedType[index].isEmpty();
}

void EditTracker::add(int index, const EditEntry &entry)
{
    if (index < 1)
        return;
    remove(index, entry);
    if (size_t(index) >= m_keyedType.size())
        m_keyedType.resize(size_t(index) + 1);
    // An empty type still needs a key, so it is kept as a blank.
    QString type = keyType(entry.EditType);
    ++m_typeCounts[type];
    m_keyedType[index] = std::move(type);
    ++m_count;
    if (entry.RecordNumber != 0)
        m_byRecord.insert(entry.RecordNumber, index);
    else
        ++m_added;
}

void EditTracker::remove(int index, const EditEntry &entry)
{
    if (!contains(index))
        return;
    QString &type = m_keyedType[index];
    if (--m_typeCounts[type] == 0)
        m_typeCounts.remove(type);
    type.clear();
    --m_count;
    if (entry.RecordNumber != 0) {
        const auto it = m_byRecord.constFind(entry.RecordNumber);
        if (it != m_byRecord.cend() && it.value() == index)
            m_byRecord.erase(it);
    } else {
        --m_added;
    }
}

qint32 EditTracker::CountOfType(const QString &type) const
{
    return m_typeCounts.value(keyType(type), 0);
}

int EditTracker::IndexOfRecord(qint32 recordNumber) const
{
    return recordNumber != 0 ? m_byRecord.value(recordNumber, 0) : 0;
}
