// The large plant (5,000 trucks, 2,000 customers, 10,000 jobs, 1,000 products, 20,000 price
// rows) loaded as the ticketing window loads it: each master file into a hidden grid, trucks
// with every column and the others with their first eleven; and start-up on that plant.
#include "LargePlantFolder.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "startup/DemoPlant.h"
#include "startup/TicketingMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Building and destroying the grid are both inside the timed loop, unlike in the hidden load of
// GridLoadBench. Mode 2 loads every column and mode 1 the first eleven.
void loadMaster(benchmark::State &state, const PlantFile &f, int mode)
{
    int records = 0;
    for (auto _ : state) {
        GridShared::instance().GridLoadMode = mode;
        TickGridForm grid;
        grid.LoadProgGrid(f.datFile(), f.layoutFile(), f.recordLength());
        // The heading row is not a record. The count appears in the report, so a file that loaded
        // short can be seen there.
        records = grid.Rows() - 1;
    }
    // The mode lives in a shared instance, so it is reset before the next benchmark runs.
    GridShared::instance().reset();
    state.counters["records"] = records;
}

void BM_Trucks(benchmark::State &state) { loadMaster(state, DemoPlant::truckFile(), 2); }
void BM_Customers(benchmark::State &state) { loadMaster(state, DemoPlant::customerFile(), 1); }
void BM_Jobs(benchmark::State &state) { loadMaster(state, DemoPlant::jobFile(), 1); }
void BM_Products(benchmark::State &state) { loadMaster(state, DemoPlant::productFile(), 1); }
void BM_Prices(benchmark::State &state) { loadMaster(state, DemoPlant::priceFile(), 1); }

void BM_StartUp(benchmark::State &state)
{
    for (auto _ : state) {
        TicketingMain::reset();
        // An empty function stands in for showing the window, so the time covers Main without it.
        // It is set after the reset and before Main on every pass.
        TicketingMain::instance().ShowTicketingWindow = [] {};
        benchmark::DoNotOptimize(TicketingMain::instance().Main(QString()));
    }
    TicketingMain::reset();
    GridShared::instance().reset();
}

BENCHMARK(BM_Trucks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Customers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jobs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Products)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A platform already set in the environment is kept, so the benchmark can also run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Entered before the benchmarks run, since their bodies ask DemoPlant for its files only then;
    // if that fails, the program ends with 1 and nothing is timed.
    LargePlantFolder plant;
    if (!plant.enter())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
