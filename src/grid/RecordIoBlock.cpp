/*
 * Fills the shared parameter block for one record at a time; each Prepare overwrites the last.
 */
#include "grid/RecordIoBlock.h"

#include "platform/core/SharedState.h"
#include "platform/core/VbNumbers.h"

RecordIoBlock &RecordIoBlock::shared() { return SharedState::object(&RecordIoBlock::reset); }

void RecordIoBlock::Prepare(const QString &record, qint32 recordSize, const QString &fileName)
{
    RecordIoRecord = record + QLatin1Char('.');
    if (const auto size = VbNumbers::toInt16(recordSize))
        RecordIoRecordSize = *size;
    // A 15-character name is stored as its first 12 characters, while RecordIoNameLen becomes 15.
    RecordIoFileName = fileName.leftJustified(12, QLatin1Char(' '), true);
    if (const auto length = VbNumbers::toInt16(double(fileName.size())))
        RecordIoNameLen = *length;
    RecordIoStatus = 0;
}
