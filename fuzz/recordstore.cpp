// Changes, additions and deletions in random order, with values too large for their field among
// them, saved through a hidden grid as the program saves its tables. After every save the data
// file must hold exactly the bytes of a model built here: a change rewrites its record, an
// addition is appended once (or refused after a part record), a deletion sets the delete flag of
// the record as stored, and a record with a value its field cannot hold is left as it was until
// the value is corrected.
#include "grid/GridShared.h"
#include "grid/RecordIoBlock.h"
#include "grid/TickGridForm.h"
#include "support/FuzzSupport.h"

#include <QFile>

#include <algorithm>

namespace {
constexpr int recLen = 24; // CR LF and 22 bytes of data
constexpr int header = 128;
constexpr qint64 largestAmount = 999999; // AMT holds six digits

// The delete flag, a code of six letters and a whole amount of six digits; bytes 14-22 are in no
// field.
QByteArray layout()
{
    using FuzzSupport::layoutLine;
    return "* fuzz layout\r\n" + layoutLine(1, "THING DELETE FLAG", false, 1, 1, "") +
           layoutLine(2, "CODE", false, 2, 6, "", 'K') + layoutLine(3, "AMT", true, 8, 6, "");
}

// A record's data as the file holds it.
QByteArray recordBytes(char flag, const QByteArray &code, qint64 amount)
{
    return QByteArray(1, flag) + code.leftJustified(6, ' ', true) + QByteArray::number(amount).rightJustified(6, '0') +
           QByteArray(9, ' ');
}

// What the model knows of a grid row.
struct Row {
    int gridRow = 0;
    qint64 record = 0; // 0: an added row not yet written
    QByteArray code;
    qint64 amount = 0;
    bool pending = false;       // changed or added since its last write
    bool deletePending = false; // deleted, the deletion not yet written
    bool deleted = false;
};

// The input, read a byte at a time (0 once it is used up).
struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

QByteArray codeOf(uint8_t v) { return "C" + QByteArray::number(v % 100); }
// Now and then an amount too large for its field.
qint64 amountOf(uint8_t v) { return v >= 224 ? largestAmount + 1 + v * 1000 : qint64(v) * 3907; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::start();
    // The files live in memory where the system offers it: every save syncs its files.
    FuzzSupport::workInMemory("recordstore");
    static const bool written = (FuzzSupport::writeFile(QStringLiteral("stdfuzzs.rlf"), layout()), true);
    Q_UNUSED(written);
    Input in{data, size};
    // The file: a header, up to 5 records and perhaps a part record too short to count as one.
    const uint8_t shape = in.next();
    const int stored = shape % 6;
    const int part = (shape / 6) % 3 == 2 ? 1 + (shape / 18) % 11 : 0;
    QByteArray head(header, 'H');
    QList<QByteArray> model; // the records' data, record n at n - 1
    QList<Row> rows;
    QByteArray file = head;
    for (int i = 0; i < stored; ++i) {
        const Row row{i + 1, i + 1, "R" + QByteArray::number(i), i + 1};
        model.append(recordBytes(' ', row.code, row.amount));
        file += "\r\n" + model.last();
        rows.append(row);
    }
    const QByteArray tail = QByteArray("\r\nPART RECORD").left(part);
    file += tail;
    FuzzSupport::writeFile(QStringLiteral("stffuzzs.dat"), file);
    QFile::remove(QStringLiteral("stffuzzs.log"));
    GridShared::instance().reset();
    RecordIoBlock::shared().reset();
    GridShared::instance().GridLoadMode = 2;

    TickGridForm g;
    g.LoadProgGrid(QStringLiteral("stffuzzs.dat"), QStringLiteral("stdfuzzs.rlf"), recLen);
    FUZZ_CHECK(g.Cols() == 3 && g.Rows() == stored + 1, QStringLiteral("the file did not load"));
    QString steps;

    auto visible = [&](bool storedOnly) {
        QList<int> out;
        for (int i = 0; i < rows.size(); ++i)
            if (!rows[i].deleted && (!storedOnly || rows[i].record > 0))
                out.append(i);
        return out;
    };
    auto save = [&] {
        steps += QStringLiteral("save; ");
        QString failure;
        const bool saved = g.SaveAndLogEdits(&failure);
        // What the model expects: rewrites and deletions in place, additions after the last
        // record in any order the grid chose, each once; a value its field cannot hold keeps its
        // record out, and the save says so.
        bool additionsWaiting = false;
        bool valuesLeftOut = false;
        QList<int> appended;
        for (int i = 0; i < rows.size(); ++i) {
            Row &r = rows[i];
            if (r.pending && !r.deleted && !r.deletePending && r.amount > largestAmount)
                valuesLeftOut = true;
            if (r.deletePending) {
                model[r.record - 1][0] = 'D';
                r.deletePending = false;
                r.pending = false;
            } else if (r.pending && !r.deleted && r.amount <= largestAmount) {
                if (r.record > 0) {
                    model[r.record - 1] = recordBytes(' ', r.code, r.amount);
                    r.pending = false;
                } else if (part > 0) {
                    additionsWaiting = true;
                } else {
                    appended.append(i);
                }
            }
        }
        QList<qint64> numbers;
        for (const int i : appended)
            numbers.append(g.FileRow(rows[i].gridRow));
        std::sort(numbers.begin(), numbers.end());
        for (int k = 0; k < numbers.size(); ++k)
            FUZZ_CHECK(numbers[k] == model.size() + 1 + k,
                       steps + QStringLiteral(": an added row maps to record %1").arg(numbers[k]));
        for (const int i : appended) {
            rows[i].record = g.FileRow(rows[i].gridRow);
            rows[i].pending = false;
        }
        for (int k = 0; k < numbers.size(); ++k)
            model.append(QByteArray());
        for (const int i : appended)
            model[rows[i].record - 1] = recordBytes(' ', rows[i].code, rows[i].amount);
        FUZZ_CHECK(saved == !(additionsWaiting || valuesLeftOut), steps + failure);

        QByteArray expected = head;
        for (const QByteArray &record : model)
            expected += "\r\n" + record;
        expected += tail;
        const QByteArray now = FuzzSupport::readFile(QStringLiteral("stffuzzs.dat"));
        FUZZ_CHECK(now == expected, steps + QStringLiteral("\nfile:  ") + FuzzSupport::text(now) +
                                        QStringLiteral("\nmodel: ") + FuzzSupport::text(expected));
        FUZZ_CHECK(!QFile::exists(QStringLiteral("stffuzzs.jnl")) && !QFile::exists(QStringLiteral("stffuzzs.log.new")),
                   steps + QStringLiteral(": the save left its journal or its log copy"));
    };

    for (int op = 0; in.more() && op < 64; ++op) {
        const uint8_t kind = in.next() % 8;
        const uint8_t which = in.next();
        const uint8_t value = in.next();
        if (kind <= 2) {
            // A change of the code or the amount of a row still shown.
            const QList<int> shown = visible(false);
            if (shown.isEmpty())
                continue;
            Row &r = rows[shown[which % shown.size()]];
            if (kind == 2)
                r.code = codeOf(value);
            else
                r.amount = amountOf(value);
            r.pending = true;
            const int col = kind == 2 ? 1 : 2;
            const QString cell = kind == 2 ? QString::fromLatin1(r.code) : QString::number(r.amount);
            steps += QStringLiteral("row %1 column %2 %3; ").arg(r.gridRow).arg(col).arg(cell);
            g.ChangeRowCells(r.gridRow, {{col, cell}});
        } else if (kind <= 4) {
            // An added record.
            Row r{0, 0, codeOf(which), amountOf(value), true};
            g.CopyRow(false);
            r.gridRow = g.Rows() - 1;
            steps += QStringLiteral("add row %1 %2 %3; ").arg(r.gridRow).arg(QString::fromLatin1(r.code)).arg(r.amount);
            g.ChangeRowCells(r.gridRow, {{1, QString::fromLatin1(r.code)}, {2, QString::number(r.amount)}});
            rows.append(r);
        } else if (kind == 5) {
            // A stored record deleted: it is marked as the file holds it, whatever change waited.
            const QList<int> deletable = visible(true);
            if (deletable.isEmpty())
                continue;
            Row &r = rows[deletable[which % deletable.size()]];
            steps += QStringLiteral("delete row %1; ").arg(r.gridRow);
            g.DeleteRow(r.gridRow, false);
            r.deleted = true;
            r.deletePending = true;
        } else {
            save();
        }
    }
    save();
    return 0;
}
