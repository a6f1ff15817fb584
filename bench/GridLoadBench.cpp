// Loading a 50,000-record x 40-column data file into a hidden grid, against a baseline that
// reads the same file and converts every field once into a plain vector of strings.
#include "ConvertedFields.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {
constexpr int recordCount = 50000;
constexpr int columnCount = 40;

struct Files {
    QString dat, rlf;
    int recLen = 0;
    qint64 datSize = 0;
};
Files files;

QByteArray number(qint64 v, int width) { return QByteArray::number(v).rightJustified(width, '0'); }

QByteArray layoutLine(int field, const QByteArray &name, bool numeric, int start, int length, const QByteArray &type)
{
    QByteArray line(99, ' ');
    line.replace(0, 4, QByteArray::number(field).rightJustified(4, ' '));
    line.replace(4, name.size(), name);
    line[34] = numeric ? '9' : ' ';
    line[79] = 'Y';
    line.replace(80, 6, QByteArray::number(start).rightJustified(6, ' '));
    line.replace(86, 4, QByteArray::number(length).rightJustified(4, ' '));
    line.replace(95, 4, QByteArray::number(length + 2).rightJustified(4, ' '));
    return line + type + "\r\n";
}

// Ten columns each of text, numbers with implied decimals, negative (overpunched) numbers and
// dates (half month-first, half year-first).
void writeFiles(const QString &folder)
{
    struct Column { bool numeric; int length; QByteArray type; int kind; };
    QList<Column> columns;
    for (int c = 0; c < columnCount; ++c) {
        switch (c % 4) {
        case 0: columns.append({false, 8, "", 0}); break;
        case 1: columns.append({true, 7, "D2", 1}); break;
        case 2: columns.append({true, 7, "Z2", 2}); break;
        default: columns.append({false, 6, c % 8 == 3 ? "DATE" : "RDATE", 3}); break;
        }
    }
    QByteArray rlf;
    int start = 1;
    for (int c = 0; c < columnCount; ++c) {
        rlf += layoutLine(c + 1, "FIELD " + QByteArray::number(c + 1), columns[c].numeric, start, columns[c].length,
                          columns[c].type);
        start += columns[c].length;
    }
    files.recLen = start - 1 + 2;
    QByteArray dat(128, 'H');
    dat.reserve(128 + qint64(recordCount) * files.recLen);
    for (int r = 1; r <= recordCount; ++r) {
        dat += "\r\n";
        for (int c = 0; c < columnCount; ++c) {
            const int v = (r * 7919 + c * 104729) % 9999999;
            switch (columns[c].kind) {
            case 0: dat += ("T" + QByteArray::number(v % 100000)).leftJustified(8, ' '); break;
            case 1: dat += number(v, 7); break;
            case 2: {
                QByteArray n = number(v % 1000000, 7);
                n.back() = char('p' + (n.back() - '0'));
                dat += n;
                break;
            }
            default: dat += number(1 + v % 12, 2) + number(1 + v % 28, 2) + number(v % 100, 2); break;
            }
        }
    }
    files.rlf = folder + "/stdbench.rlf";
    files.dat = folder + "/stfbench.dat";
    for (const auto &[path, bytes] : {std::pair{files.rlf, rlf}, std::pair{files.dat, dat}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    files.datSize = dat.size();
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

void loadGrid(TickGridForm &g) { g.LoadProgGrid(files.dat, files.rlf, files.recLen); }

// Runs first, in a fresh process, so that freed memory of other runs does not hide the growth.
void BM_GridMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const qint64 rssBefore = residentBytes();
        const qint64 heapBefore = heapBytes();
        auto g = std::make_unique<TickGridForm>();
        loadGrid(*g);
        const qint64 rss = residentBytes() - rssBefore;
        const qint64 heap = heapBytes() - heapBefore;
        state.counters["file_MB"] = files.datSize / 1e6;
        state.counters["rss_MB"] = rss / 1e6;
        state.counters["heap_MB"] = heap / 1e6;
        state.counters["rss_x_file"] = double(rss) / files.datSize;
        state.counters["heap_x_file"] = double(heap) / files.datSize;
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HiddenLoad(benchmark::State &state)
{
    for (auto _ : state) {
        auto g = std::make_unique<TickGridForm>();
        loadGrid(*g);
        benchmark::DoNotOptimize(g->TextMatrix(recordCount, columnCount - 1));
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(recordCount) * columnCount;
}
BENCHMARK(BM_HiddenLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Baseline(benchmark::State &state)
{
    ColumnTable table;
    table.ReadLayoutFile(files.rlf, files.recLen);
    for (auto _ : state) {
        std::vector<QString> cells;
        cells.reserve(size_t(recordCount) * columnCount);
        ConvertFields(files.dat, table, files.recLen, 128, -1, cells);
        benchmark::DoNotOptimize(cells.back());
        state.PauseTiming();
        cells = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    writeFiles(folder.path());
    GridShared::instance().GridLoadMode = 2; // hidden, every column
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
