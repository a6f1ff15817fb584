// A master row read into its record is read whole whatever the grid's load mode, and a record
// written back is one recorded change of exactly the cells that differ.
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "startup/DemoPlant.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "ticketing/FakeGrid.h"
#include "ticketing/core/ProductRecord.h"
#include "ticketing/core/TruckRecord.h"

#include <gtest/gtest.h>

namespace {

// Two trucks of company 1, plant 1, written with the grid's own field conversion.
PlantFile twoTrucks()
{
    // The keys are column numbers, most of them beyond the eleven that the hidden grid loads. The
    // second truck has no gross and no kept mark, which lets the tests see how empty cells are
    // read.
    PlantFile f = DemoPlant::truckFile();
    f.addRow({{1, "1"}, {2, "1"}, {3, "T100"}, {12, "23500"}, {20, "61200"}, {28, "C100"}, {29, "J1"},
              {30, "57"}, {45, "5001"}, {52, "12"}, {59, "ANNA"}, {73, "Y"}, {74, "Z3"}});
    f.addRow({{1, "1"}, {2, "1"}, {3, "T200"}, {12, "18040"}, {59, "BERT"}});
    return f;
}

// The trucks in a hidden grid loaded as the ticketing window loads its tables: load mode 1, which
// the caller leaves set.
class HiddenTrucks : public ::testing::Test {
protected:
    // The load mode is a shared setting that LoadProgGrid works under, so it must be set before
    // the load. Set afterwards, the grid could already hold every column and the tests would prove
    // nothing.
    void SetUp() override
    {
        const PlantFile file = twoTrucks();
        ASSERT_TRUE(file.write(folder.path()));
        GridShared::instance().GridLoadMode = 1;
        grid.LoadProgGrid(file.datFile(), file.layoutFile(), file.recordLength());
    }
    // The folder is declared before the grid, so it is destroyed after it and the files exist for
    // as long as the grid may read them.
    TempFolder folder;
    ScriptedPrompts prompts;
    TickGridForm grid;
};

} // namespace

TEST_F(HiddenTrucks, AHiddenGridLoadedWithElevenColumnsStillGivesTheWholeTruck)
{
    // Row 0 is the heading, so two trucks give three rows and the first truck is row 1.
    ASSERT_EQ(grid.Rows(), 3);
    ASSERT_EQ(grid.TextMatrix(1, 12), "") << "the hidden grid holds the first eleven columns only";

    TruckRecord truck{};
    ASSERT_TRUE(LoadTruckValues(grid, 1, truck));
    EXPECT_EQ(GridShared::instance().GridLoadMode, 1);
    EXPECT_EQ(truck.TruckCode, "T100");
    EXPECT_EQ(truck.TruckTare, "23500");
    EXPECT_EQ(truck.TruckGross, 61200);
    EXPECT_EQ(truck.TruckCust, "C100");
    EXPECT_EQ(truck.TruckTicketNo, "5001");
    EXPECT_EQ(truck.TruckZoneMinTons, 12);
    EXPECT_EQ(truck.TruckTicketKept, "Y");
    EXPECT_EQ(truck.TruckZone, "Z3");

    // The same record is filled again without being cleared. A gross of 0 and an empty mark show
    // that empty cells overwrite the first truck's 61200 and Y.
    ASSERT_TRUE(LoadTruckValues(grid, 2, truck));
    EXPECT_EQ(truck.TruckTare, "18040");
    EXPECT_EQ(truck.TruckGross, 0);
    EXPECT_EQ(truck.TruckTicketKept, "");
    EXPECT_EQ(grid.EditCount(QString()), 0) << "reading records no change";
}

TEST_F(HiddenTrucks, ATruckWrittenBackIsOneChangeThatReadsBackTheSame)
{
    TruckRecord truck{};
    ASSERT_TRUE(LoadTruckValues(grid, 1, truck));
    EXPECT_FALSE(WriteTruckValues(grid, 1, truck)) << "a record written back unchanged changes nothing";
    EXPECT_EQ(grid.EditCount(QString()), 0);

    truck.TruckTare = QStringLiteral("24010");
    truck.TruckGross = 0;
    truck.TruckDriver = QStringLiteral("CARL");
    // The list of members limits what is written. CARL is set in the record but TruckDriver is not
    // listed, so ANNA stays in the grid. Two changed cells still count as one change.
    EXPECT_TRUE(WriteTruckValues(grid, 1, truck, {&TruckRecord::TruckTare, &TruckRecord::TruckGross}));
    EXPECT_EQ(grid.EditCount(QStringLiteral("C")), 1);
    EXPECT_EQ(grid.TextMatrix(1, 12), "24010");
    EXPECT_EQ(grid.TextMatrix(1, 20), "0");
    EXPECT_EQ(grid.TextMatrix(1, 59), "ANNA") << "a field not named is not written";
    EXPECT_EQ(grid.TextMatrix(1, 28), "C100") << "the rest of the row is the stored record";

    TruckRecord again{};
    ASSERT_TRUE(LoadTruckValues(grid, 1, again));
    EXPECT_EQ(again.TruckTare, "24010");
    EXPECT_EQ(again.TruckGross, 0);
    EXPECT_EQ(again.TruckDriver, "ANNA");
    EXPECT_EQ(again.TruckZone, "Z3");
    GridShared::instance().reset();
}

TEST(WholeRows, WritingEveryFieldIsTheInverseOfReading)
{
    FakeGrid grid(115, 11);
    const int row = grid.addRecord({{1, "1"}, {2, "1"}, {3, "57"}, {9, "WASHED SAND"}, {15, "12.5"}, {44, ""}});
    ProductRecord product{};
    ASSERT_TRUE(LoadProductValues(grid, row, product));
    // Cells are compared by the value they read as, not by their text. Comparing text would turn
    // 12.5 into 12 and fill the empty cell with 0 on a mere write back.
    EXPECT_TRUE(RecordColumns::writeRow<ProductRecord>(grid, row, ProductRecord::Columns(), product) == false);
    EXPECT_TRUE(grid.changes.isEmpty()) << "12.5 reads as 12 and an empty cell as 0: nothing to write";

    product.ProductCo = 2;
    ASSERT_TRUE(RecordColumns::writeRow<ProductRecord>(grid, row, ProductRecord::Columns(), product));
    ASSERT_EQ(grid.changes.size(), 1);
    EXPECT_EQ(grid.changes[0].first, row);
    EXPECT_EQ(grid.changes[0].second, (QList<std::pair<int, QString>>{{1, "2"}}));
    // Row 0 returns false and writes nothing, so a row number of 0 can never overwrite the
    // headings.
    EXPECT_FALSE(RecordColumns::writeRow<TruckRecord>(grid, 0, TruckRecord::Columns(), TruckRecord{}))
        << "the heading row is no record";
}
