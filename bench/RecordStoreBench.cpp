// Saving added records (as tickets are saved) into data files of 1,000 and 100,000 records of
// 1,056 bytes, the sales record's length: 1, 100 and 10,000 entries at a time, each save through
// the grid as the program saves (journal, records, sync, edit log). The baseline, in the same run
// and on the same file, is the bare write of the same records at the end of the file and one sync:
// the least any save that reaches the disk can cost. A save must cost what its records cost, not
// what the file holds: the ratio to the baseline stays the same for both file sizes, and the last
// line gives one entry's save in the large file against one entry's in the small one.
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"

// The layout and data file builders of the grid tests.
#include "../tests/grid/GridFixture.cpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int recLen = 1056;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of one bare write of `count` records at the end of the file, with one sync.
double bareWrite(const QString &path, int count)
{
    const QByteArray records = ("\r\n" + QByteArray(recLen - 2, 'x')).repeated(count);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
    QElapsedTimer t;
    t.start();
    const bool written = ::write(fd, records.constData(), size_t(records.size())) == records.size() && ::fsync(fd) == 0;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    ::close(fd);
    return written ? ms : -1;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GridShared::instance().GridLoadMode = 2;
    std::printf("%9s %8s %12s %12s %7s\n", "records", "entries", "save ms", "bare ms", "ratio");
    std::vector<double> oneEntry; // the save of one entry, per file size
    for (const int fileRecords : {1000, 100000}) {
        QTemporaryDir dir;
        const QString dat = dir.filePath(QStringLiteral("stfbench.dat"));
        const QString rlf = dir.filePath(QStringLiteral("stdbench.rlf"));
        const QList<RlfField> layout = {{1, "DELETE FLAG", 1, 1, "", false, 1},
                                        {2, "TICKET", 2, 8, "", false, 8, ' ', 'K'},
                                        {3, "AMOUNT", 10, 9, "", true, 9}};
        {
            QFile f(rlf);
            f.open(QIODevice::WriteOnly);
            f.write(rlfFile(layout));
        }
        {
            QList<QByteArray> records;
            for (int r = 1; r <= fileRecords; ++r)
                records.append(recordData(recLen - 2, {{2, QByteArray::number(r)}, {10, QByteArray::number(r * 7)}}));
            QFile f(dat);
            f.open(QIODevice::WriteOnly);
            f.write(datBytes(records, recLen));
        }
        for (const int entries : {1, 100, 10000}) {
            const int repetitions = entries == 10000 ? 3 : entries == 100 ? 7 : 21;
            std::vector<double> saves, bare;
            for (int rep = 0; rep < repetitions; ++rep) {
                TickGridForm grid;
                grid.LoadProgGrid(dat, rlf, recLen);
                for (int i = 0; i < entries; ++i) {
                    grid.CopyRow(false);
                    grid.ChangeRowCells(grid.Rows() - 1, {{1, QString::number(900000 + i)}, {2, QString::number(i)}});
                }
                QElapsedTimer t;
                t.start();
                if (!grid.SaveAndLogEdits()) {
                    std::fprintf(stderr, "the save failed\n");
                    return 1;
                }
                saves.push_back(double(t.nsecsElapsed()) / 1e6);
                bare.push_back(bareWrite(dat, entries));
                // The file back to its size, for the next repetition.
                ::truncate(QFile::encodeName(dat).constData(), 128 + qint64(fileRecords) * recLen);
                QFile::remove(dir.filePath(QStringLiteral("stfbench.log")));
            }
            const double save = median(saves), floor = median(bare);
            if (entries == 1)
                oneEntry.push_back(save);
            std::printf("%9d %8d %12.2f %12.2f %7.2f\n", fileRecords, entries, save, floor, save / floor);
        }
    }
    std::printf("one entry: %.2f ms in 100,000 records against %.2f ms in 1,000 (%.2fx)\n", oneEntry[1], oneEntry[0],
                oneEntry[1] / oneEntry[0]);
    return 0;
}
