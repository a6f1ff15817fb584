// A whole data file through a hidden grid: loaded, one cell changed, the edits saved and
// logged, the change undone. The save writes the changed record only.
#include "grid/GridShared.h"
#include "grid/RecordIoBlock.h"
#include "grid/TickGridForm.h"
#include "support/FuzzSupport.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {
constexpr int recLen = 64;

// Code, name, a rate of two implied decimals, a quantity shown with no decimals, two dates (month
// first and year first), a one-letter flag; bytes 46 on are in no field.
QByteArray layout()
{
    using FuzzSupport::layoutLine;
    return "* fuzz layout\r\n" + layoutLine(1, "CODE", false, 1, 6, "", 'K') + layoutLine(2, "NAME", false, 7, 14, "") +
           layoutLine(3, "RATE", true, 21, 7, "D2") + layoutLine(4, "QTY", true, 28, 5, "Z0") +
           layoutLine(5, "SOLD", false, 33, 6, "DATE") + layoutLine(6, "PAID", false, 39, 6, "RDATE") +
           layoutLine(7, "FLAG", false, 45, 1, "");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    static const bool written = (FuzzSupport::writeFile(QStringLiteral("stdfuzz.rlf"), layout()), true);
    Q_UNUSED(written);
    const QList<QByteArray> p = FuzzSupport::parts(data, size, 3);
    if (p[0].size() < 2)
        return 0;
    const QByteArray file = p[2];
    FuzzSupport::writeFile(QStringLiteral("stffuzz.dat"), file);
    QFile::remove(QStringLiteral("stffuzz.log"));
    GridShared::instance().reset();
    RecordIoBlock::shared().reset();
    GridShared::instance().GridLoadMode = 2;

    TickGridForm g;
    g.LoadProgGrid(QStringLiteral("stffuzz.dat"), QStringLiteral("stdfuzz.rlf"), recLen);
    if (g.Cols() == 0 || g.Rows() < 2)
        return 0;
    const int row = 1 + static_cast<uint8_t>(p[0][0]) % (g.Rows() - 1);
    const int col = static_cast<uint8_t>(p[0][1]) % g.Cols();
    const QString typed = FuzzSupport::text(p[1]);
    const QString before = g.RowRecordText(row);
    const QString where = QStringLiteral("row %1 column %2 typed \"%3\"").arg(row).arg(col).arg(typed);

    // The typed text as the field would hold it (none when it does not fit), against the field
    // as stored: the same but for case leaves the record as it was, and no edit is counted.
    QByteArray stored;
    g.GetDatRecord(g.FileRow(row), stored);
    const QString storedText = FuzzSupport::text(stored);
    const std::optional<QString> field = g.FileOutputValue(col, typed);
    const qsizetype at = g.ReadStart(col) - 1;
    const qsizetype length = field ? std::min<qsizetype>(field->size(), storedText.size() - at) : 0;
    const bool sameField = field && at >= 0 && at < storedText.size() &&
                           QStringView(*field).first(length).compare(QStringView(storedText).sliced(at, length),
                                                                     Qt::CaseInsensitive) == 0;

    g.PreEdit(row, QStringLiteral("C"));
    g.SetTextMatrix(row, col, typed);
    g.AddEditedRow(row, QStringLiteral("C"));
    FUZZ_CHECK(g.EditCount(QStringLiteral("C")) == (sameField ? 0 : 1), where);
    RecordIoBlock::shared().reset();
    g.SaveEditedRows(QString(), QStringLiteral("stffuzz.dat"));
    if (!sameField && field && at >= 0 && at < storedText.size()) {
        // The record prepared for the file differs from the stored one in the changed field only.
        const QString prepared = RecordIoBlock::shared().RecordIoRecord;
        const qsizetype end = at + length;
        FUZZ_CHECK(prepared.size() > end && prepared.left(at) == storedText.left(at) &&
                       QStringView(prepared).sliced(end, 46 - std::min<qsizetype>(end, 46)) ==
                           QStringView(storedText).sliced(end, 46 - std::min<qsizetype>(end, 46)),
                   where + QStringLiteral(": ") + prepared);
    }
    FUZZ_CHECK(g.WriteEditLog(QStringLiteral("stffuzz.log")), where);
    QFile log(QStringLiteral("stffuzz.log"));
    // Nothing to log writes no log; a value its field cannot hold is neither written nor logged,
    // and stays pending.
    FUZZ_CHECK(sameField || !field ? !log.exists() : log.open(QIODevice::ReadOnly) && log.read(1) == "~", where);
    if (!field) {
        FUZZ_CHECK(g.EditCount(QString()) == 1, where);
        return 0;
    }
    // Saved, the edit is part of the file: nothing is pending, and every byte outside the changed
    // record's data is as it was read.
    FUZZ_CHECK(g.EditCount(QString()) == 0, where);
    QFile dat(QStringLiteral("stffuzz.dat"));
    FUZZ_CHECK(dat.open(QIODevice::ReadOnly), where);
    const QByteArray after = dat.readAll();
    const qint64 start = 128 + qint64(g.FileRow(row) - 1) * recLen + 2;
    const qint64 end = start + recLen - 2;
    FUZZ_CHECK(after.left(start) == file.left(start) &&
                   (end >= file.size() || after.mid(end, file.size() - end) == file.mid(end)),
               where + QStringLiteral(": a byte outside the changed record was written"));
    // The undo puts the row's cells back, as a change of the record the file now holds.
    g.UndoEdit();
    FUZZ_CHECK(g.RowRecordText(row) == before, where + QStringLiteral(": ") + g.RowRecordText(row));
    return 0;
}
