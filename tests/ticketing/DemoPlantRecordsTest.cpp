// The demo plant against the master records: every column a record copies holds a value the
// record can take, read through the grid exactly as the ticketing window reads it; and each
// pricing path of the README's table priced from the demo files.
#include "FakeGrid.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "startup/DemoPlant.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "ticketing/core/CustRecord.h"
#include "ticketing/core/JPDRecord.h"
#include "ticketing/core/JobRecord.h"
#include "ticketing/core/ProductRecord.h"
#include "ticketing/TicketingSalePrompts.h"
#include "ticketing/core/TruckRecord.h"
#include "ticketing/core/MoneyChain.h"
#include "ticketing/core/SaleAssembly.h"
#include "ticketing/core/ZoneRecord.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

bool isWholeNumber(const QString &cell)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    return whole.match(cell).hasMatch();
}

// Loads the file as a hidden table, with no message: every column, or in load mode 1 the first
// eleven until a row is re-read.
std::unique_ptr<TickGridForm> loadDemoGrid(const PlantFile &f, int loadMode = 2)
{
    ScriptedPrompts prompts;
    GridShared::instance().GridLoadMode = loadMode;
    auto grid = std::make_unique<TickGridForm>();
    grid->LoadProgGrid(f.datFile(), f.layoutFile(), f.recordLength());
    GridShared::instance().reset();
    return grid;
}

template <class Record>
void checkRecordColumns(const PlantFile &f, std::span<const RowColumn<Record>> columns, int records)
{
    SCOPED_TRACE(f.datFile().toStdString());
    const auto grid = loadDemoGrid(f);
    ASSERT_EQ(grid->Rows(), records + 1);
    ASSERT_EQ(grid->Cols(), f.columnCount());
    for (int row = 1; row < grid->Rows(); ++row) {
        EXPECT_EQ(grid->TextMatrix(row, 1), "1") << "company, row " << row;
        EXPECT_EQ(grid->TextMatrix(row, 2), "1") << "plant, row " << row;
        EXPECT_FALSE(grid->TextMatrix(row, 3).isEmpty()) << "code, row " << row;
        for (const RowColumn<Record> &c : columns) {
            ASSERT_LT(c.column, grid->Cols());
            if (std::holds_alternative<QString Record::*>(c.field))
                continue;
            EXPECT_TRUE(grid->ColIsNumeric(c.column)) << "column " << c.column;
            EXPECT_TRUE(isWholeNumber(grid->TextMatrix(row, c.column)))
                << "row " << row << " column " << c.column << ": " << grid->TextMatrix(row, c.column).toStdString();
        }
    }
}

constexpr SiteKeys site{1, 1};

// One row of a configuration file as its values.
template <class Values>
Values valuesOf(const QStringList &row)
{
    FakeGrid grid(static_cast<int>(row.size()), static_cast<int>(row.size()));
    QList<std::pair<int, QString>> cells;
    for (int col = 0; col < row.size(); ++col)
        cells.append({col, row[col]});
    Values values;
    RowColumns::copyRow(grid, grid.addRecord(cells), Values::Columns(), values);
    return values;
}

struct DemoPath {
    const char *path, *truck, *cust, *job, *product;
    int unitPrice, priceState = 0;
    int misc1 = 0;
    const char *misc1Type = "";
    int misc4 = 0;
    const char *misc4Type = "";
    bool breaksOn = false;
    bool alphaOn = false;
};

// 79540 lb in, 23500 lb out: 28 tons, 25 metric tons.
const DemoPath paths[] = {
    {"level 1", "101", "CASH", "J0001", "CSAND", 1250},
    {"level 2", "102", "ACME", "A1002", "BASE", 1050},
    {"level 3", "107", "CITYW", "W3001", "CSAND", 1150},
    {"level 4", "108", "HILLSD", "H6001", "CSAND", 1100},
    {"level 91", "113", "JONES", "J7001", "CSAND", 1250},
    {"level 92", "119", "BLDRS", "B2001", "CSAND", 1200},
    {"level 93", "120", "COUNTY", "M4001", "CSAND", 1150},
    {"level 94", "101", "RIVER", "R8001", "CSAND", 1100},
    {"level 98 row", "102", "STATE", "S9001", "MSAND", 1425},
    {"level 98, job price zone B2", "107", "STATE", "S9001", "34CR", 1350},
    {"level 98, default zone C4", "108", "STATE", "S9001", "112CR", 1300},
    {"own price row", "113", "ACME", "A1003", "DRAIN", 1600},
    {"type L", "119", "ACME", "A1003", "34CR", 45000, 1},
    {"type A", "120", "ACME", "A1003", "38PEA", 42000, 1},
    {"type M, level 3", "101", "ACME", "A1003", "CSAND", 1150},
    {"type Z, level 5: zone C4", "102", "ACME", "A1003", "112CR", 1300},
    {"type F", "107", "ACME", "A1003", "BASE", 1000},
    {"type Y", "108", "ACME", "A1003", "MSAND", 1350},
    {"zero price", "113", "ACME", "A1003", "ICESAND", 0, 3},
    {"add-ons L and per ton", "119", "ACME", "A1002", "CSAND", 1200, 0, 25, "L", 56, "T"},
    // 3 % of the material of 56040 lb at 14.50 (56040 x 1450 / 2000 = 40629): 1218.87, 1219.
    {"add-ons % and per metric ton", "120", "ACME", "A1002", "MSAND", 1450, 0, 1219, "%", 50, "M"},
    {"quantity breaks (option 85 Y): break 6", "101", "ACME", "A1003", "CSAND", 625, 0, 0, "", 0, "", true},
    {"alpha price zone (option 117 Y): job zone C4", "101", "CASH", "J0001", "CSAND", 1175, 0, 0, "", 0, "", false, true},
};

// The pricing paths of the README's table: each customer, job and product priced from the demo
// files, the price rows held as the ticketing window holds them.
TEST(DemoPlantPricing, EveryPathOfTheReadmeTable)
{
    TempFolder folder;
    ASSERT_TRUE(DemoPlant::write(folder.path(), DemoPlant::Size::Demo));
    const auto trucks = loadDemoGrid(DemoPlant::truckFile());
    const auto customers = loadDemoGrid(DemoPlant::customerFile());
    const auto jobs = loadDemoGrid(DemoPlant::jobFile());
    const auto products = loadDemoGrid(DemoPlant::productFile());
    const auto prices = loadDemoGrid(DemoPlant::priceFile(), 1);
    ProgramOptions options = valuesOf<ProgramOptions>(DemoPlant::demoProgramOptions());
    const ControlValues control = valuesOf<ControlValues>(DemoPlant::demoControlRecord());
    GridScans scans;
    TicketingSalePrompts prompts;

    for (const DemoPath &p : paths) {
        SCOPED_TRACE(p.path);
        ScriptedPrompts script; // the JONES sale is COD
        if (QLatin1String(p.cust) == QLatin1String("JONES"))
            script.ok();
        TicketInProgress state;
        int row = 0;
        ASSERT_TRUE(scans.FindTruckInGrid(trucks.get(), site, p.truck, row));
        LoadTruckValues(*trucks, row, state.Truck);
        ASSERT_TRUE(scans.FindCustInGrid(customers.get(), site, p.cust, row));
        LoadCustValues(*customers, row, state.Cust);
        ASSERT_TRUE(scans.FindJobInGrid(jobs.get(), site, p.job, row));
        LoadJobValues(*jobs, row, state.Job);
        ASSERT_TRUE(scans.FindChosenProduct(products.get(), site, p.product, row));
        LoadProductValues(*products, row, state.Product);
        state.Ticket.TicketGross = 79540;
        state.Ticket.TicketTare = 23500;
        state.Ticket.TicketQty = 28;
        state.Ticket.TicketTonnes = 25;
        options.QtyBreaksOn = p.breaksOn ? QStringLiteral("Y") : QStringLiteral("N");
        options.UseAlphaPriceZone = p.alphaOn ? QStringLiteral("Y") : QStringLiteral("N");
        const SaleScreen screen{.OptFOB = true};

        GatherSalesInfo(state, PriceSources{options, control, prices.get(), site, scans}, screen, prompts,
                        QDateTime(QDate(2026, 12, 12), QTime(9, 0)));

        const TicketValues &t = state.Ticket;
        EXPECT_EQ(t.UnitPrice, p.unitPrice);
        EXPECT_EQ(t.TicketPrice, p.unitPrice);
        EXPECT_EQ(t.PriceState, p.priceState);
        EXPECT_EQ(t.TicketMisc1, p.misc1);
        EXPECT_EQ(t.TicketMisc1Type, p.misc1Type);
        EXPECT_EQ(t.TicketMisc4, p.misc4);
        EXPECT_EQ(t.TicketMisc4Type, p.misc4Type);
    }
}

// The demo's zones as the money chain reads them: zone SOUTH (rate 525, hauler rate 440, minimum
// charge 7000, hauler minimum 6000 below 8 tons, discount "5L"), read in full from a grid loaded
// in part.
TEST(DemoPlantZones, ZoneRowsPriceTheFreight)
{
    TempFolder folder;
    ASSERT_TRUE(DemoPlant::write(folder.path(), DemoPlant::Size::Demo));
    checkRecordColumns(DemoPlant::zoneFile(), ZoneRecord::Columns(), 5);
    const auto zones = loadDemoGrid(DemoPlant::zoneFile(), 1);
    ProgramOptions options;
    ControlValues control;
    control.K120 = QStringLiteral("Y");
    GridScans scans;
    TicketingSalePrompts prompts;
    struct Load {
        int tons, amount, freight, hauler, total;
    };
    // 28 tons: 28 x 525 = 14700 to both. 6 tons: 3150 is below the minimum charge 7000, and the
    // hauler's 3150 below the hauler minimum 6000.
    for (const Load &load : {Load{28, 35000, 14700, 14700, 49700}, Load{6, 7500, 7000, 6000, 14500}}) {
        SCOPED_TRACE(load.tons);
        ScriptedPrompts script;
        script.acceptAllMessages();
        TicketInProgress state;
        TicketValues &t = state.Ticket;
        t.TicketNet = load.tons * 2000;
        t.TicketTons = t.TicketQty = load.tons;
        t.UnitPrice = t.TicketPrice = 1250;
        t.TicketHaulCode = QStringLiteral("O");
        MoneyChain chain(state, MoneySources{options, control, zones.get(), nullptr, site, scans, prompts, {}, {}, {}});
        chain.FigureSalesTotal(ReviewTexts{.Zone = QStringLiteral("SOUTH")});
        EXPECT_EQ(chain.W.Zone.ZoneDesc, "SOUTH COUNTY");
        EXPECT_EQ(chain.W.Zone.ZoneDisc, "5L");
        EXPECT_EQ(t.TicketAmount, load.amount);
        EXPECT_EQ(t.TicketFreightTotal, load.freight);
        EXPECT_EQ(t.TicketFreightVendor, load.hauler);
        EXPECT_EQ(t.TicketTotalAll, load.total);
    }
}

} // namespace
