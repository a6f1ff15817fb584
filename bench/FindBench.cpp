// The find panels of the File Maintenance window over 50,000 records, beside the time to load
// the same file into a hidden grid: Find Next through every row without a match, Show Matches
// over every row, and Replace All of one column of every row, each on the shown window.
// Targets: Find Next and Show Matches each at most the hidden load, Replace All at most 3x it.
#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/core/Prompts.h"

// The layout and data file builders of the grid tests.
#include "../tests/grid/GridFixture.cpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int recordCount = 50000;
QString datPath, rlfPath;
int recLen = 0;

// A code, a name, a quantity, an amount with two implied decimals, a date and five text fields.
void writeFiles(const QString &folder)
{
    QList<RlfField> fields = {{1, "CODE", 1, 6, "", false, 6, ' ', 'K'}, {2, "NAME", 7, 20, "", false, 20},
                              {3, "QTY", 27, 7, "", true, 7},           {4, "AMOUNT", 34, 9, "D2", true, 11},
                              {5, "OPENED", 43, 6, "DATE", false, 8}};
    for (int i = 0; i < 5; ++i)
        fields.append({6 + i, QStringLiteral("NOTE%1").arg(i + 1), 49 + i * 12, 12, "", false, 12});
    const int dataLength = 49 + 5 * 12 - 1;
    recLen = dataLength + 2;
    QList<QByteArray> records;
    records.reserve(recordCount);
    for (int r = 1; r <= recordCount; ++r) {
        QList<QPair<int, QByteArray>> values = {{1, QByteArray::number(r).rightJustified(6, '0')},
                                                {7, "NAME " + QByteArray::number(r)},
                                                {27, QByteArray::number(r % 977).rightJustified(7, '0')},
                                                {34, QByteArray::number(r * 31).rightJustified(9, '0')},
                                                {43, "0" + QByteArray::number(1 + r % 9) + "1524"}};
        for (int i = 0; i < 5; ++i)
            values.append({49 + i * 12, "NOTE " + QByteArray::number((r * 13 + i) % 10007)});
        records.append(recordData(dataLength, values));
    }
    rlfPath = folder + "/stdfind.rlf";
    datPath = folder + "/stffind.dat";
    for (const auto &[path, bytes] : {std::pair{rlfPath, rlfFile(fields)}, std::pair{datPath, datBytes(records, recLen)}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
}

// Every message box answered with its first button, as a weigh master clicking OK.
class ClickOk : public PromptAnswerer {
public:
    PromptReply answer(const PromptRequest &) override { return PromptReply(); }
};

// The window shown with every row read, its simple find panel open.
std::unique_ptr<TickGridForm> shownWindow(benchmark::State &state)
{
    GridShared::instance().ShowGridsOnLoad = true;
    auto g = std::make_unique<TickGridForm>();
    g->LoadProgGrid(datPath, rlfPath, recLen);
    GridShared::instance().ShowGridsOnLoad = false;
    while (!g->RowLoaded(g->Rows() - 1))
        QCoreApplication::processEvents();
    if (g->Rows() != recordCount + 1) {
        state.SkipWithError("the grid did not load");
        return nullptr;
    }
    g->cmdFind->click();
    QCoreApplication::processEvents(); // the window drawn with its panel before any clock starts
    return g;
}

void BM_LoadHidden(benchmark::State &state)
{
    GridShared::instance().GridLoadMode = 2;
    for (auto _ : state) {
        TickGridForm g;
        g.LoadProgGrid(datPath, rlfPath, recLen);
        if (g.Rows() != recordCount + 1)
            state.SkipWithError("the grid did not load");
    }
}

void BM_FindNextNoMatch(benchmark::State &state)
{
    const auto g = shownWindow(state);
    if (!g)
        return;
    g->cmbFields->setCurrentIndex(0); // All Fields
    g->cmbSearchType->setCurrentIndex(2); // Anywhere
    g->cmbFind->setEditText(QStringLiteral("no such text"));
    for (auto _ : state) {
        g->GoToRow(1);
        g->cmdFindNext->click();
    }
    if (g->Row() != 1)
        state.SkipWithError("a row matched");
}

void BM_ShowMatches(benchmark::State &state)
{
    const auto g = shownWindow(state);
    if (!g)
        return;
    g->cmbFields->setCurrentIndex(2); // NAME
    g->cmbSearchType->setCurrentIndex(0); // First Word
    g->cmbFind->setEditText(QStringLiteral("NAME 1")); // 11,111 records
    for (auto _ : state) {
        g->cmdReload->click();
        state.PauseTiming();
        if (g->Rows() != 11112)
            state.SkipWithError("not every match was kept");
        g->cmdShowAll->click();
        state.ResumeTiming();
    }
}

void BM_ReplaceAllOneColumn(benchmark::State &state)
{
    const auto g = shownWindow(state);
    if (!g)
        return;
    g->optAdvSearch->click();
    g->chkMatchAll->setChecked(true);
    g->optSearchReplace->click();
    auto rep = std::make_shared<CReplacement>();
    rep->Field = 5;
    g->PassReps({rep});
    int round = 0;
    for (auto _ : state) {
        rep->RepText = QStringLiteral("REPLACED %1").arg(++round);
        g->cmdRepAll->click();
    }
    if (g->TextMatrix(recordCount, 5) != rep->RepText || g->EditCount(QStringLiteral("C")) != recordCount)
        state.SkipWithError("not every row was replaced");
}

// The same with three criteria every row meets (a word, a numeric range and a date range from
// the lowest to the highest date), so that each row is evaluated in full.
void BM_ReplaceAllWithCriteria(benchmark::State &state)
{
    const auto g = shownWindow(state);
    if (!g)
        return;
    g->optAdvSearch->click();
    g->chkMatchAll->setChecked(false);
    g->optSearchReplace->click();
    const auto criterion = [](int type, int field, int options, int info1, const QString &txt1, const QString &txt2) {
        auto c = std::make_shared<CSearch>();
        c->SearchType = static_cast<qint16>(type);
        c->Field = static_cast<qint16>(field);
        c->Options = static_cast<qint16>(options);
        c->Info1 = static_cast<qint16>(info1);
        c->txt1 = txt1;
        c->txt2 = txt2;
        return c;
    };
    g->PassSearches({criterion(0, 1, 0, 1, QStringLiteral("NAME"), QString()),
                     criterion(1, 2, 1, 0, QStringLiteral("0"), QStringLiteral("976")),
                     criterion(2, 4, 1, 0, QStringLiteral("00/00/00"), QStringLiteral("99/99/99"))});
    auto rep = std::make_shared<CReplacement>();
    rep->Field = 5;
    g->PassReps({rep});
    int round = 0;
    for (auto _ : state) {
        rep->RepText = QStringLiteral("REPLACED %1").arg(++round);
        g->cmdRepAll->click();
    }
    if (g->TextMatrix(recordCount, 5) != rep->RepText || g->EditCount(QStringLiteral("C")) != recordCount)
        state.SkipWithError("not every row was replaced");
}
} // namespace

BENCHMARK(BM_LoadHidden)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindNextNoMatch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShowMatches)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAllOneColumn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAllWithCriteria)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    ClickOk answerer;
    Prompts::setAnswerer(&answerer);
    QTemporaryDir folder;
    writeFiles(folder.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Prompts::setAnswerer(nullptr);
    return 0;
}
