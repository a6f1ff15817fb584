// Loading a 50,000-record x 40-column data file into a hidden grid, against two baselines that
// read the same file and convert every field once: into a plain vector of strings, and (the
// floor) into compact storage.
#include "ConvertedFields.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <map>
#include <memory>
#include <vector>

namespace {
constexpr int recordCount = 50000;
// A multiple of 8 keeps the mix of columns even, since writeFiles picks the kind from c % 4 and
// the date type from c % 8.
constexpr int columnCount = 40;

// Filled once by writeFiles, before the first benchmark runs; the benchmarks only read it.
struct Files {
    QString dat, rlf;
    int recLen = 0;
    qint64 datSize = 0;
};
Files files;

// Zeros pad on the left, but a value with more digits than `width` is not cut, so callers must
// keep v in range or the record grows.
QByteArray number(qint64 v, int width) { return QByteArray::number(v).rightJustified(width, '0'); }

// The first 99 characters hold fixed positions and the type follows them, so each replacement has
// to be exactly as long as the span it overwrites. The name must fit in the 30 characters from
// offset 4, because offset 34 holds the numeric mark. `start` counts from 1.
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
    // After the loop `start` is one past the last field, and the 2 is for the CR LF of each
    // record. Ten groups of 8 + 7 + 7 + 6 characters make 280, so start ends at 281 and recLen is
    // 282.
    files.recLen = start - 1 + 2;
    QByteArray dat(128, 'H');
    dat.reserve(128 + qint64(recordCount) * files.recLen);
    for (int r = 1; r <= recordCount; ++r) {
        // The line break comes before the record, so the first field of record 1 is at byte 130;
        // ConvertFields skips the same two bytes with header + 2.
        dat += "\r\n";
        for (int c = 0; c < columnCount; ++c) {
            // Stays below 9,999,999, so it fits the seven digits of the numeric columns. The
            // largest sum, about 400 million, still fits an int.
            const int v = (r * 7919 + c * 104729) % 9999999;
            switch (columns[c].kind) {
            case 0: dat += ("T" + QByteArray::number(v % 100000)).leftJustified(8, ' '); break;
            case 1: dat += number(v, 7); break;
            case 2: {
                QByteArray n = number(v % 1000000, 7);
                // The last digit becomes a letter, 0 to 9 giving p to y. In record 1, column 2, v
                // is 217377, so "0217377" is stored as "021737w".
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

// Large blocks that malloc maps separately are counted in hblkhd and not in uordblks, so the two
// are added; otherwise the big buffers of a grid could be missed.
qint64 heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

void loadGrid(TickGridForm &g) { g.LoadProgGrid(files.dat, files.rlf, files.recLen); }

// Every repetition reports the grid's memory: the heap it holds once loaded (what malloc has
// handed out, so memory an earlier repetition freed and this one reused still counts).
void BM_HiddenLoad(benchmark::State &state)
{
    qint64 heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 heapBefore = heapBytes();
        state.ResumeTiming();
        auto g = std::make_unique<TickGridForm>();
        loadGrid(*g);
        // Reading the last cell of the last record inside the timed part makes the load answer for
        // its final row; row 0 is the heading, so record 50,000 is row 50,000.
        benchmark::DoNotOptimize(g->TextMatrix(recordCount, columnCount - 1));
        state.PauseTiming();
        // Taken while the grid is still alive and the clock stopped. Each pass overwrites it, so
        // the counters show the last pass.
        heap = heapBytes() - heapBefore;
        g.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(recordCount) * columnCount;
    state.counters["file_MB"] = files.datSize / 1e6;
    state.counters["heap_MB"] = heap / 1e6;
    state.counters["heap_x_file"] = double(heap) / files.datSize;
}
BENCHMARK(BM_HiddenLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The naive way: every field its own QString.
void BM_Baseline(benchmark::State &state)
{
    // The layout is read once, outside the timed loop, so only reading the data file and
    // converting its fields is measured.
    ColumnTable table;
    table.ReadLayoutFile(files.rlf, files.recLen);
    for (auto _ : state) {
        std::vector<QString> cells;
        cells.reserve(size_t(recordCount) * columnCount);
        ConvertFields(files.dat, table, files.recLen, 128, -1, cells);
        benchmark::DoNotOptimize(cells.back());
        state.PauseTiming();
        // Destroys the two million strings with the clock stopped, as the grid's own destruction
        // is left out of the hidden load.
        cells = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the file read and each field turned into its display text in compact storage.
void BM_Floor(benchmark::State &state)
{
    ColumnTable table;
    table.ReadLayoutFile(files.rlf, files.recLen);
    for (auto _ : state) {
        CompactCells cells;
        // Only the ends are reserved here; ConvertFieldsCompact sizes the character buffer itself,
        // within the timed part.
        cells.ends.reserve(size_t(recordCount) * columnCount);
        ConvertFieldsCompact(files.dat, table, files.recLen, 128, cells);
        benchmark::DoNotOptimize(cells.ends.back());
        state.PauseTiming();
        cells = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The console report, then the hidden load's mean time over the floor's and the baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Called as results arrive, so the times add up across calls. Aggregate rows, such as the
        // mean over repetitions, are left out because they would count the same runs twice.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration) {
                // Keyed by the bare function name, because the full run name also carries settings
                // such as the minimum time and would not match the names Finalize looks up.
                auto &[total, count] = m_times[run.run_name.function_name];
                total += run.GetAdjustedRealTime();
                ++count;
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto mean = [this](const std::string &name) {
            const auto it = m_times.find(name);
            // A benchmark left out by a filter has no entry and yields 0, which suppresses the
            // ratio line below and avoids a division by zero. Runs of 300 and 310 ms give 610 / 2
            // = 305.
            return it == m_times.end() ? 0.0 : it->second.first / it->second.second;
        };
        const double load = mean("BM_HiddenLoad"), floor = mean("BM_Floor"), baseline = mean("BM_Baseline");
        if (load > 0 && floor > 0 && baseline > 0)
            GetOutputStream() << "hidden load: " << load / floor << "x the floor, " << load / baseline
                              << "x the baseline\n";
    }

private:
    std::map<std::string, std::pair<double, int>> m_times;
};
} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    writeFiles(folder.path());
    GridShared::instance().GridLoadMode = 2; // hidden, every column
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
