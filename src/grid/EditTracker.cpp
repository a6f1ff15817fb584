/*
 * Indexes the keyed entries of an edit list, so that counts and lookups by record number need no
 * walk over the list. add and remove keep the type per entry, the entry per record and the counts
 * in step. An entry must be removed with the RecordNumber it was added under; its EditType may
 * have changed meanwhile, because the counted type is kept here.
 */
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

qint32 &EditTracker::typeCount(const QString &keyedType)
{
    for (auto &[type, count] : m_typeCounts)
        if (type == keyedType)
            return count;
    // The reference points into the vector and a later new type can move it, so use it at once.
    return m_typeCounts.emplace_back(keyedType, 0).second;
}

bool EditTracker::contains(int index) const
{
    return index >= 0 && size_t(index) < m_keyedType.size() && !m_keyedType[index].isEmpty();
}

void EditTracker::add(int index, const EditEntry &entry)
{
    // Index 0 can't be keyed, since 0 in m_byRecord means no entry.
    if (index < 1)
        return;
    // Without this, an entry going from "C" to "D" would be counted under both types.
    remove(index, entry);
    if (size_t(index) >= m_keyedType.size())
        m_keyedType.resize(size_t(index) + 1);
    // An empty type still needs a key, so it is kept as a blank.
    QString type = keyType(entry.EditType);
    ++typeCount(type);
    m_keyedType[index] = std::move(type);
    ++m_count;
    if (entry.RecordNumber == 0) {
        ++m_added;
    } else if (entry.RecordNumber > 0) {
        // Doubling keeps rising record numbers from resizing each time: at size 100, record 100
        // grows it to 200.
        if (size_t(entry.RecordNumber) >= m_byRecord.size())
            m_byRecord.resize(std::max(size_t(entry.RecordNumber) + 1, m_byRecord.size() * 2));
        m_byRecord[size_t(entry.RecordNumber)] = index;
    }
}

void EditTracker::remove(int index, const EditEntry &entry)
{
    if (!contains(index))
        return;
    QString &type = m_keyedType[index];
    // type refers to the slot itself, so the count must drop before the slot is cleared.
    --typeCount(type);
    type.clear();
    --m_count;
    // A record's slot is reset only while it still names this entry; a later entry keyed for the
    // same record keeps it.
    if (entry.RecordNumber == 0)
        --m_added;
    else if (size_t(entry.RecordNumber) < m_byRecord.size() && m_byRecord[size_t(entry.RecordNumber)] == index)
        m_byRecord[size_t(entry.RecordNumber)] = 0;
}

qint32 EditTracker::CountOfType(const QString &type) const
{
    const QString keyed = keyType(type);
    for (const auto &[counted, count] : m_typeCounts)
        if (counted == keyed)
            return count;
    return 0;
}

int EditTracker::IndexOfRecord(qint32 recordNumber) const
{
    return recordNumber > 0 && size_t(recordNumber) < m_byRecord.size() ? m_byRecord[size_t(recordNumber)] : 0;
}
