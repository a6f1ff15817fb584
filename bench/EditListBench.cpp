// Recording N changes in one hidden 50,000-record grid and writing them to the edit log. The
// status is kept current one entry at a time, so the time per edit must not grow with N.
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"

// The layout and data file builders of the grid tests.
#include "../tests/grid/GridFixture.cpp"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int recordCount = 50000;

struct Files {
    QString dat, rlf, log;
    int recLen = 0;
};
Files files;

// A code, a name, eight numbers with implied decimals, four dates and six text fields.
void writeFiles(const QString &folder)
{
    QList<RlfField> fields = {{1, "CODE", 1, 6, "", false, 6, ' ', 'K'}, {2, "NAME", 7, 20, "", false, 20}};
    int start = 27;
    for (int i = 0; i < 8; ++i, start += 7)
        fields.append({3 + i, QStringLiteral("AMOUNT%1").arg(i + 1), start, 7, "D2", true, 9});
    for (int i = 0; i < 4; ++i, start += 6)
        fields.append({11 + i, QStringLiteral("DATE%1").arg(i + 1), start, 6, "DATE", false, 8});
    for (int i = 0; i < 6; ++i, start += 10)
        fields.append({15 + i, QStringLiteral("TEXT%1").arg(i + 1), start, 10, "", false, 10});
    const int dataLength = start - 1;
    files.recLen = dataLength + 2;

    QList<QByteArray> records;
    records.reserve(recordCount);
    for (int r = 1; r <= recordCount; ++r) {
        QList<QPair<int, QByteArray>> values = {{1, QByteArray::number(r).rightJustified(6, '0')},
                                                {7, "NAME " + QByteArray::number(r)}};
        for (int i = 2; i < fields.size(); ++i) {
            const RlfField &f = fields[i];
            const int v = (r * 7919 + i * 104729) % 999999;
            QByteArray text = f.type == "D2"     ? QByteArray::number(v).rightJustified(7, '0')
                              : f.type == "DATE" ? QByteArray("0") + QByteArray::number(1 + v % 9) + "1524"
                                                 : "T" + QByteArray::number(v);
            values.append({f.start, text});
        }
        records.append(recordData(dataLength, values));
    }
    files.rlf = folder + "/stdbench.rlf";
    files.dat = folder + "/stfbench.dat";
    files.log = folder + "/stfbench.log";
    for (const auto &[path, bytes] :
         {std::pair{files.rlf, rlfFile(fields)}, std::pair{files.dat, datBytes(records, files.recLen)}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
}

void BM_RecordChangesAndWriteLog(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    TickGridForm g;
    g.LoadProgGrid(files.dat, files.rlf, files.recLen);
    if (g.Rows() != recordCount + 1) {
        state.SkipWithError("the grid did not load");
        return;
    }
    const auto recordAndLog = [&] {
        for (int r = 1; r <= edits; ++r) {
            g.PreEdit(r, QStringLiteral("C"));
            g.SetTextMatrix(r, 1, QStringLiteral("CHANGED ") + QString::number(r));
            g.AddEditedRow(r, QStringLiteral("C"));
        }
        g.WriteEditLog(files.log);
    };
    // One untimed round first, so that every timed round finds the memory of a list this long
    // already taken from the system, whatever N is.
    recordAndLog();
    for (auto _ : state) {
        state.PauseTiming();
        g.InitNewEditManager();
        QFile::remove(files.log);
        state.ResumeTiming();
        recordAndLog();
    }
    if (g.EditCount(QString()) != edits)
        state.SkipWithError("not every change was counted");
    state.SetComplexityN(edits);
    state.counters["time_per_edit"] =
        benchmark::Counter(double(edits) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordChangesAndWriteLog)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Complexity(benchmark::oN);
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
