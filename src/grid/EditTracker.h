#pragma once
#include "grid/EditEntry.h"

#include <QString>
#include <utility>
#include <vector>

// The keys of the active entries of an edit list: the record number as text, or "A" and a
// running number for an entry without a record. Kept current one entry at a time, so that a
// refresh costs the same however long the list is. Each keyed entry is counted under the type
// it had when it was keyed.
class EditTracker {
public:
    void clear();
    // Keys entry `index`, counted under its present type; an entry keyed already is re-keyed.
    void add(int index, const EditEntry &entry);
    void remove(int index, const EditEntry &entry);
    bool contains(int index) const;

    qint32 Count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    // Keyed entries without a record ("A1" .. "A" & AddedCount()).
    qint32 AddedCount() const { return m_added; }
    // Keyed entries of a type, compared without regard to case.
    qint32 CountOfType(const QString &type) const;
    // Index of the entry keyed by a record number; 0 when there is none.
    int IndexOfRecord(qint32 recordNumber) const;

private:
    // The type an entry is counted under: in capitals, a blank for none.
    static QString keyType(const QString &type);
    qint32 &typeCount(const QString &keyedType);
    std::vector<QString> m_keyedType; // per entry index: the type it is counted as; empty = no key
    std::vector<int> m_byRecord;      // per record number: its keyed entry, or 0
    // Upper-case type -> keyed entries; the types are few ("A", "C", "D").
    std::vector<std::pair<QString, qint32>> m_typeCounts;
    qint32 m_count = 0;
    qint32 m_added = 0;
};
