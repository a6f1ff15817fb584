// Edits on one 50,000-record grid (or as many records as the largest count): N changes recorded
// and logged, N changes of random rows, N added rows undone, N rows deleted from the bottom up,
// N changes carried into the table read again, and a batch of N changes and deletes on a hidden
// and on a shown grid. The time per edit must not grow with N. The counts come first on the
// command line ("EditListBench 5000 50000").
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"

// The layout and data file builders of the grid tests.
#include "../tests/grid/GridFixture.cpp"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>

namespace {
int recordCount = 50000; // at least the largest count of edits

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

// A grid over the file, hidden or shown; nullptr (after saying why) when it did not load.
std::unique_ptr<TickGridForm> loadGrid(benchmark::State &state, bool shown = false)
{
    auto g = std::make_unique<TickGridForm>();
    if (shown)
        g->show();
    g->LoadProgGrid(files.dat, files.rlf, files.recLen);
    if (g->Rows() != recordCount + 1) {
        state.SkipWithError("the grid did not load");
        return nullptr;
    }
    g->mnuAskDel->setChecked(false);
    return g;
}

// What the record entry screen does for a change.
void change(TickGridForm &g, int row, const QString &text)
{
    g.PreEdit(row, QStringLiteral("C"));
    g.SetTextMatrix(row, 1, text);
    g.AddEditedRow(row, QStringLiteral("C"));
}

// Rows 1 .. n in a shuffled order that is the same in every run.
QList<int> shuffledRows(int n)
{
    QList<int> rows(n);
    std::iota(rows.begin(), rows.end(), 1);
    std::mt19937 random(20261212);
    std::shuffle(rows.begin(), rows.end(), random);
    return rows;
}

void perEdit(benchmark::State &state, int edits)
{
    state.SetComplexityN(edits);
    state.counters["time_per_edit"] =
        benchmark::Counter(double(edits) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RecordChangesAndWriteLog(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    const auto g = loadGrid(state);
    if (!g)
        return;
    int round = 0;
    const auto recordAndLog = [&] {
        for (int r = 1; r <= edits; ++r)
            change(*g, r, QStringLiteral("CHANGED %1 %2").arg(round).arg(r));
        g->WriteEditLog(files.log);
    };
    // One untimed round first, so that every timed round finds the memory of a list this long
    // already taken from the system, whatever N is.
    recordAndLog();
    for (auto _ : state) {
        state.PauseTiming();
        g->InitNewEditManager();
        QFile::remove(files.log);
        ++round;
        state.ResumeTiming();
        recordAndLog();
    }
    if (g->EditCount(QString()) != edits)
        state.SkipWithError("not every change was counted");
    perEdit(state, edits);
}

void BM_ChangeRandomRows(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    const auto g = loadGrid(state);
    if (!g)
        return;
    const QList<int> rows = shuffledRows(edits);
    int round = 0;
    for (const int r : rows) // an untimed round first, as above
        change(*g, r, QStringLiteral("WARM"));
    for (auto _ : state) {
        state.PauseTiming();
        g->InitNewEditManager();
        ++round;
        state.ResumeTiming();
        for (const int r : rows)
            change(*g, r, QStringLiteral("RANDOM %1").arg(round));
    }
    if (g->EditCount(QString()) != edits)
        state.SkipWithError("not every change was counted");
    perEdit(state, edits);
}

void BM_UndoAddedRows(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    const auto g = loadGrid(state);
    if (!g)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        g->InitNewEditManager();
        g->SetRows(recordCount + 1);
        g->SetRows(recordCount + 1 + edits);
        QList<qint32> added(edits);
        std::iota(added.begin(), added.end(), recordCount + 1);
        for (const qint32 row : added)
            g->SetTextMatrix(row, 0, QStringLiteral("NEW"));
        g->AddEditedRows(added, QStringLiteral("A"));
        state.ResumeTiming();
        for (int i = 0; i < edits; ++i)
            g->UndoEdit();
    }
    if (g->EditCount(QString()) != 0)
        state.SkipWithError("an addition was not undone");
    perEdit(state, edits);
}

void BM_DeleteBottomUp(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    const auto g = loadGrid(state);
    if (!g)
        return;
    QList<int> rows(edits);
    std::iota(rows.begin(), rows.end(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        g->InitNewEditManager();
        g->SetRowsHidden(rows, false);
        state.ResumeTiming();
        for (int r = edits; r >= 1; --r)
            g->DeleteRow(r, false);
    }
    if (g->EditCount(QStringLiteral("D")) != edits)
        state.SkipWithError("not every delete was counted");
    perEdit(state, edits);
}

void BM_CarryIntoReadTable(benchmark::State &state)
{
    const int edits = static_cast<int>(state.range(0));
    const auto g = loadGrid(state);
    if (!g)
        return;
    for (int r = 1; r <= edits; ++r)
        change(*g, r, QStringLiteral("CARRIED %1").arg(r));
    for (auto _ : state) {
        state.PauseTiming();
        const auto fresh = loadGrid(state);
        if (!fresh)
            return;
        state.ResumeTiming();
        fresh->CarryEditsFrom(*g);
        state.PauseTiming();
        if (fresh->EditCount(QString()) != edits)
            state.SkipWithError("not every change was carried");
        state.ResumeTiming();
    }
    perEdit(state, edits);
}

// A batch as the tools make it: the cells of many rows written, then recorded with one status
// refresh; and many rows deleted, recorded and hidden in one update.
void batchOfChanges(benchmark::State &state, bool shown)
{
    const int edits = static_cast<int>(state.range(0));
    const auto g = loadGrid(state, shown);
    if (!g)
        return;
    QList<qint32> rows(edits);
    std::iota(rows.begin(), rows.end(), 1);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g->InitNewEditManager();
        g->SetRowsHidden(rows, false);
        ++round;
        const QString text = QStringLiteral("BATCH %1").arg(round);
        state.ResumeTiming();
        for (const qint32 r : rows)
            g->SetTextMatrix(r, 1, text);
        g->AddEditedRows(rows, QStringLiteral("C"));
        g->AddEditedRows(rows, QStringLiteral("D"));
        g->SetRowsHidden(rows, true);
    }
    if (g->EditCount(QStringLiteral("D")) != edits)
        state.SkipWithError("not every delete was counted");
    perEdit(state, edits);
}
void BM_BatchHidden(benchmark::State &state) { batchOfChanges(state, false); }
void BM_BatchShown(benchmark::State &state) { batchOfChanges(state, true); }
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The counts of edits to time come first on the command line ("EditListBench 5000 50000");
    // the benchmark's own options follow.
    QList<int> counts;
    int first = 1;
    for (; first < argc; ++first) {
        bool isNumber = false;
        const int n = QString::fromLocal8Bit(argv[first]).toInt(&isNumber);
        if (!isNumber)
            break;
        if (n < 1) {
            std::fprintf(stderr, "a count of edits must be at least 1\n");
            return 1;
        }
        counts.append(n);
    }
    if (counts.isEmpty())
        counts = {5000, 50000};
    recordCount = std::max(50000, *std::max_element(counts.begin(), counts.end()));
    std::vector<char *> rest{argv[0]};
    rest.insert(rest.end(), argv + first, argv + argc);
    int restCount = static_cast<int>(rest.size());

    QTemporaryDir folder;
    writeFiles(folder.path());
    GridShared::instance().GridLoadMode = 2; // hidden, every column
    const std::pair<const char *, void (*)(benchmark::State &)> benches[] = {
        {"RecordChangesAndWriteLog", BM_RecordChangesAndWriteLog},
        {"ChangeRandomRows", BM_ChangeRandomRows},
        {"UndoAddedRows", BM_UndoAddedRows},
        {"DeleteBottomUp", BM_DeleteBottomUp},
        {"CarryIntoReadTable", BM_CarryIntoReadTable},
        {"BatchHidden", BM_BatchHidden},
        {"BatchShown", BM_BatchShown},
    };
    for (const auto &[name, run] : benches) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (const int n : counts)
            b->Arg(n);
        b->Unit(benchmark::kMillisecond)->MinTime(0.5)->Complexity(benchmark::oN);
    }
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
