#pragma once
#include "grid/core/RowCells.h"

#include <QString>
#include <QtGlobal>

// One pending edit of a grid's edit list: a record of the data file (or a row added since the
// list was started) that was changed, added or deleted.
struct EditEntry {
    qint32 RecordNumber = 0; // 1-based record of the data file; 0 for an added row
    qint32 GridRow = 0;      // row showing it; 0 for an added row that a reload took out of the table
    // The row's cells at the last recording (RecordText.text(): the record text the log keeps).
    RowCells RecordText;
    // For a change of a stored record: the row's cells when the entry began, which stand for the
    // record as this grid read it; null when not known (the entry was carried into a re-read).
    RowCells StoredText;
    QString EditType;        // "A" added, "C" changed, "D" deleted
    bool Active = false;     // to be saved and logged; set only by the status refresh
    // What the edit log last received of this entry (nothing yet: not active, no text). An entry
    // is logged again only once it differs from that.
    bool LoggedActive = false;
    QString LoggedType;
    RowCells LoggedText;

    bool NeedsLogging() const
    {
        if (!Active && !LoggedActive)
            return false; // never logged and nothing to log
        return Active != LoggedActive || EditType.compare(LoggedType, Qt::CaseInsensitive) != 0 ||
               RecordText != LoggedText;
    }
    void MarkLogged()
    {
        LoggedActive = Active;
        LoggedType = EditType;
        LoggedText = RecordText;
    }
};
