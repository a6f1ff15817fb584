// The ticketing window's NewScreen on the large plant (5,000 trucks, 2,000 customers, 10,000
// jobs, 1,000 products, 20,000 price rows): every master table read into its hidden grid and the
// truck and customer lists filled; against a baseline that reads the same files and converts
// their first eleven columns once.
#include "ConvertedFields.h"
#include "LargePlantFolder.h"

#include "grid/GridShared.h"
#include "startup/DemoPlant.h"
#include "startup/TicketingMain.h"
#include "ticketing/frmTicketing.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The files NewScreen reads.
QList<PlantFile> masterFiles()
{
    return {DemoPlant::productFile(), DemoPlant::jobFile(),   DemoPlant::customerFile(), DemoPlant::truckFile(),
            DemoPlant::priceFile(),   DemoPlant::taxGroupFile(), DemoPlant::zoneFile()};
}

void BM_NewScreen(benchmark::State &state)
{
    int trucks = 0;
    for (auto _ : state) {
        // A new window reads every table: nothing is kept from an earlier screen.
        auto window = std::make_unique<frmTicketing>();
        window->Form_Initialize();
        trucks = window->ComboTrucks->count();
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["trucks"] = trucks;
}

void BM_Baseline(benchmark::State &state)
{
    QList<std::pair<PlantFile, ColumnTable>> tables;
    for (const PlantFile &f : masterFiles()) {
        ColumnTable table;
        table.ReadLayoutFile(f.layoutFile(), f.recordLength());
        tables.append({f, table});
    }
    for (auto _ : state) {
        std::vector<QString> cells;
        for (const auto &[f, table] : tables)
            ConvertFields(f.datFile(), table, f.recordLength(), 128, 11, cells);
        benchmark::DoNotOptimize(cells.back());
        state.PauseTiming();
        cells = {};
        state.ResumeTiming();
    }
}

BENCHMARK(BM_NewScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LargePlantFolder plant;
    if (!plant.enter())
        return 1;
    TicketingMain &tm = TicketingMain::instance();
    tm.ShowTicketingWindow = [] {};
    if (tm.Main(QString()) != 0) {
        std::fprintf(stderr, "the large plant does not start\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TicketingMain::reset();
    return 0;
}
