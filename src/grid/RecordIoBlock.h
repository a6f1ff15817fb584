#pragma once
#include <QString>
#include <QtGlobal>

// The parameter block prepared for the record I/O library, one record at a time. The record
// store (grid/core/RecordStore) writes the records into the data file itself; the block keeps
// the last record prepared.
class RecordIoBlock {
public:
    static RecordIoBlock &shared();
    void reset() { *this = RecordIoBlock(); }

    // Fills the block in its order for one prepared record. A value that does not fit its
    // 16-bit field leaves that field as it was.
    void Prepare(const QString &record, qint32 recordSize, const QString &fileName);

    QString RecordIoRecord;        // the prepared record followed by "."
    qint16 RecordIoRecordSize = 0; // the grid's record length
    QString RecordIoFileName;      // the data file name, blank-padded and cut to 12 characters
    qint16 RecordIoNameLen = 0;    // the length of the whole name
    qint16 RecordIoStatus = 0;
};
