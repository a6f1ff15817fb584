/*
 * Checks how a grid row becomes a truck, customer, job, product or JPD record. RecordKind ties
 * each record type to its loader, a field table and the Layout written out here, so the typed
 * tests can run the same checks on all five. Rows from distinctCells go into a FakeGrid, the
 * loader copies one, and the result is compared with expectedRecord. The later tests load
 * hand-written rows and check named fields, then cover unreadable numbers and a grid with too few
 * columns.
 */
#include "FakeGrid.h"
#include "MasterColumnTables.h"
#include "ticketing/core/CustRecord.h"
#include "ticketing/core/JPDRecord.h"
#include "ticketing/core/JobRecord.h"
#include "ticketing/core/ProductRecord.h"
#include "ticketing/core/TruckRecord.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Both ends count, so {69, 78} gives ten columns and {33, 33} one.
std::set<int> columns(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> out;
    for (auto [from, to] : ranges)
        for (int c = from; c <= to; ++c)
            out.insert(c);
    return out;
}

// What the record layouts say: the columns copied, which of them are 16- and 32-bit numbers,
// and how many columns the file's layout has.
struct Layout {
    // Number columns are listed in copied too; a copied column in neither number set must have
    // neither integer type.
    std::set<int> copied, int16s, int32s;
    int gridColumns;
};

// Declared without a body, so adding a type to Records without a specialisation fails to compile.
template <class Record> struct RecordKind;

template <> struct RecordKind<TruckRecord> {
    static std::span<const RowColumn<TruckRecord>> fields() { return kTruckRecordColumns; }
    static Layout layout()
    {
        return {columns({{1, 61}, {69, 78}}), {1, 2},
                {11, 14, 16, 20, 21, 22, 23, 24, 33, 42, 43, 46, 47, 52, 71, 78}, 79};
    }
    static bool load(GridCells &g, int row, TruckRecord &r) { return LoadTruckValues(g, row, r); }
};
template <> struct RecordKind<CustRecord> {
    static std::span<const RowColumn<CustRecord>> fields() { return kCustRecordColumns; }
    static Layout layout() { return {columns({{1, 52}}), {1, 2, 27, 32, 39}, {20, 24, 44, 46, 47, 50}, 53}; }
    static bool load(GridCells &g, int row, CustRecord &r) { return LoadCustValues(g, row, r); }
};
template <> struct RecordKind<JobRecord> {
    static std::span<const RowColumn<JobRecord>> fields() { return kJobRecordColumns; }
    static Layout layout()
    {
        return {columns({{1, 134}}), {1, 2, 92, 100},
                columns({{22, 27}, {33, 33}, {41, 41}, {43, 43}, {45, 45}, {52, 52}, {54, 54}, {57, 57},
                         {60, 60}, {63, 63}, {66, 66}, {69, 69}, {72, 73}, {81, 83}, {93, 93},
                         {123, 123}, {133, 133}}),
                135};
    }
    static bool load(GridCells &g, int row, JobRecord &r) { return LoadJobValues(g, row, r); }
};
template <> struct RecordKind<ProductRecord> {
    static std::span<const RowColumn<ProductRecord>> fields() { return kProductRecordColumns; }
    static Layout layout()
    {
        return {columns({{1, 114}}), {1, 2, 44, 45, 70, 97},
                columns({{15, 19}, {22, 41}, {66, 69}, {73, 73}, {87, 87}, {89, 89}, {95, 96},
                         {102, 103}, {105, 107}, {109, 109}}),
                115};
    }
    static bool load(GridCells &g, int row, ProductRecord &r) { return LoadProductValues(g, row, r); }
};
template <> struct RecordKind<JPDRecord> {
    static std::span<const RowColumn<JPDRecord>> fields() { return kJPDRecordColumns; }
    static Layout layout()
    {
        // Column 68 is left out. Its neighbours 67 and 69 are both 32-bit fields, so a copy that
        // slipped by one column there would show in the values and not in the types.
        return {columns({{1, 67}, {69, 109}}), {1, 2, 104},
                columns({{6, 6}, {9, 9}, {12, 12}, {15, 15}, {29, 52}, {54, 55}, {57, 60}, {62, 65},
                         {67, 67}, {69, 71}, {73, 76}, {78, 79}, {83, 89}, {102, 102}}),
                110};
    }
    static bool load(GridCells &g, int row, JPDRecord &r) { return LoadJPDValues(g, row, r); }
};

// A record row with a distinct cell in every column: the column number, a fraction that rounds
// down to it, and a trailing blank that a text field keeps.
QList<std::pair<int, QString>> distinctCells(int gridColumns, int offset)
{
    QList<std::pair<int, QString>> cells;
    // Column 0 stays empty, as no layout copies it. With offset 500 column 3 holds "503.25 ": a
    // text field keeps all of it, a number field gets 503.
    for (int c = 1; c < gridColumns; ++c)
        cells.append({c, QString::number(c + offset) + QStringLiteral(".25 ")});
    return cells;
}

// The record that row `distinctCells(offset)` must give, built field by field from the layout's
// table (not from the record's own map).
template <class Record>
Record expectedRecord(int offset)
{
    // Fields missing from the table stay empty or zero, so a loader that writes to one of them
    // makes the comparison fail.
    Record r{};
    for (const auto &c : RecordKind<Record>::fields()) {
        // The table holds member pointers of several types, so the lambda is compiled once per
        // type and chooses text or number there. For column 20 with offset 0 a number field gets
        // 20 and a text field "20.25 ".
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(r.*member)>;
                if constexpr (std::is_same_v<Field, QString>)
                    r.*member = QString::number(c.column + offset) + QStringLiteral(".25 ");
                else
                    r.*member = static_cast<Field>(c.column + offset);
            },
            c.field);
    }
    return r;
}

template <class Record>
class MasterRecord : public ::testing::Test {};

using Records = ::testing::Types<TruckRecord, CustRecord, JobRecord, ProductRecord, JPDRecord>;
TYPED_TEST_SUITE(MasterRecord, Records);

TYPED_TEST(MasterRecord, MapHasTheLayoutsColumnsAndTypes)
{
    const Layout layout = RecordKind<TypeParam>::layout();
    std::set<int> copied, int16s, int32s;
    // Starting at 0 with a strict comparison rejects column 0, a repeated column and a step back.
    int previous = 0;
    for (const auto &c : TypeParam::Columns()) {
        EXPECT_GT(c.column, previous) << "columns in field order, each once";
        previous = c.column;
        copied.insert(c.column);
        // The type is read from the member pointer in the map, so a field declared with 16 bits
        // instead of 32 shows up in both sets.
        if (std::holds_alternative<int16_t TypeParam::*>(c.field))
            int16s.insert(c.column);
        if (std::holds_alternative<int32_t TypeParam::*>(c.field))
            int32s.insert(c.column);
    }
    EXPECT_EQ(copied, layout.copied);
    EXPECT_EQ(int16s, layout.int16s);
    EXPECT_EQ(int32s, layout.int32s);
}

TYPED_TEST(MasterRecord, EachFieldTakesItsColumnFromTheRowReadInFull)
{
    const Layout layout = RecordKind<TypeParam>::layout();
    // Only columns 0 to 10 are loaded at first, so the fields above them come out empty unless the
    // loader completes the row.
    FakeGrid grid(layout.gridColumns, 11);
    // A first row with values 1000 higher, so reading the wrong row cannot give the expected
    // numbers.
    grid.addRecord(distinctCells(layout.gridColumns, 1000));
    const int row = grid.addRecord(distinctCells(layout.gridColumns, 0));

    TypeParam record{};
    ASSERT_TRUE(RecordKind<TypeParam>::load(grid, row, record));
    // LoadRecord must run once and for this row alone; FakeGrid notes each call.
    EXPECT_EQ(grid.reloaded, QList<int>{row});
    EXPECT_TRUE(record == expectedRecord<TypeParam>(0));
}

TYPED_TEST(MasterRecord, AnotherRowReplacesEveryFieldAndTheBlankCopyEmptiesIt)
{
    const Layout layout = RecordKind<TypeParam>::layout();
    FakeGrid grid(layout.gridColumns, layout.gridColumns);
    const int first = grid.addRecord(distinctCells(layout.gridColumns, 0));
    const int second = grid.addRecord(distinctCells(layout.gridColumns, 500));

    TypeParam record{};
    ASSERT_TRUE(RecordKind<TypeParam>::load(grid, first, record));
    ASSERT_TRUE(RecordKind<TypeParam>::load(grid, second, record));
    EXPECT_TRUE(record == expectedRecord<TypeParam>(500));

    record = TypeParam{};
    ASSERT_TRUE(RecordKind<TypeParam>::load(grid, grid.addRecord({}), record));
    EXPECT_TRUE(record == TypeParam{}) << "an empty row gives empty texts and zeros";
}

TYPED_TEST(MasterRecord, HeaderOrMissingRowCopiesNothing)
{
    const Layout layout = RecordKind<TypeParam>::layout();
    FakeGrid grid(layout.gridColumns, 11);
    const int row = grid.addRecord(distinctCells(layout.gridColumns, 0));

    // Filled beforehand with values that differ from the row's in each copied field, so even a
    // partial copy is noticed.
    TypeParam record = expectedRecord<TypeParam>(7);
    // The grid has rows 0 and 1, so the last of these is 2, just past the end.
    for (int bad : {0, -1, row + 1}) {
        EXPECT_FALSE(RecordKind<TypeParam>::load(grid, bad, record)) << bad;
        EXPECT_TRUE(record == expectedRecord<TypeParam>(7)) << bad;
    }
    EXPECT_TRUE(grid.reloaded.isEmpty());
}

TEST(TruckRecordLoad, NamedFieldsAndEmptyZoneMinimum)
{
    // Columns 62 and 68 hold text that no field may receive; T61 and T69 on either side show that
    // the copy goes on in the right place.
    FakeGrid grid(79, 79);
    const int row = grid.addRecord({{3, "T12"}, {12, "23500"}, {20, "79540"}, {45, "1001"}, {52, ""},
                                    {59, "JOE "}, {61, "last"}, {62, "skipped"}, {68, "skipped"},
                                    {69, "T69"}, {73, "Y"}, {74, "Z1"}, {77, "line 3"}, {78, "4.5"}});
    TruckRecord truck{};
    ASSERT_TRUE(LoadTruckValues(grid, row, truck));
    EXPECT_EQ(truck.TruckCode, "T12");
    EXPECT_EQ(truck.TruckTare, "23500");
    EXPECT_EQ(truck.TruckGross, 79540);
    EXPECT_EQ(truck.TruckTicketNo, "1001");
    EXPECT_EQ(truck.TruckZoneMinTons, 0);
    EXPECT_EQ(truck.TruckDriver, "JOE ");
    EXPECT_EQ(truck.T61, "last");
    EXPECT_EQ(truck.T69, "T69");
    EXPECT_EQ(truck.TruckTicketKept, "Y");
    EXPECT_EQ(truck.TruckZone, "Z1");
    EXPECT_EQ(truck.TruckDelivery3, "line 3");
    EXPECT_EQ(truck.T78, 4);
    EXPECT_EQ(truck.TruckReserved, "");
}

TEST(CustRecordLoad, TextsUntrimmedNumbersHalvesToEven)
{
    FakeGrid grid(53, 11);
    // Company and plant lose their leading zeros as numbers, while the blanks at the end of the
    // name are kept. 12.5 goes to 12, the even neighbour.
    const int row = grid.addRecord({{1, "001"}, {2, "02"}, {3, "C1"}, {5, "ACME SAND  "}, {20, "12.5"},
                                    {27, "3"}, {28, "NET 30"}, {29, "c29"}, {30, "Y"}, {32, "2"}});
    CustRecord cust{};
    ASSERT_TRUE(LoadCustValues(grid, row, cust));
    EXPECT_EQ(cust.CustCo, 1);
    EXPECT_EQ(cust.CustPlant, 2);
    EXPECT_EQ(cust.CustName, "ACME SAND  ");
    EXPECT_EQ(cust.C20, 12);
    EXPECT_EQ(cust.CustPriceLevel, 3);
    EXPECT_EQ(cust.CustTerms, "NET 30");
    EXPECT_EQ(cust.CustReserved, "");
    EXPECT_EQ(cust.C29, "c29");
    EXPECT_EQ(cust.CustCharge, "Y");
    EXPECT_EQ(cust.CustCompanyNo, 2);
}

TEST(JobRecordLoad, TaxRateRoundsHalvesToEven)
{
    FakeGrid grid(135, 11);
    // 7.5 and 6.5 both lie halfway: the first goes up to 8, the second down to 6. Always rounding
    // halves up would give 7 for the second.
    const int up = grid.addRecord({{4, "J12345"}, {5, "ROAD JOB  "}, {31, ""}, {33, "7.5"}, {83, "45"},
                                   {102, "ZN"}, {134, "O"}});
    // This row fills column 33 alone, so the job code loaded before has to be replaced by an empty
    // text.
    const int down = grid.addRecord({{33, "6.5"}});
    JobRecord job{};
    ASSERT_TRUE(LoadJobValues(grid, up, job));
    EXPECT_EQ(job.JobCode, "J12345");
    EXPECT_EQ(job.JobDesc, "ROAD JOB  ");
    EXPECT_EQ(job.JobTaxCode, "");
    EXPECT_EQ(job.JobTaxRate, 8);
    EXPECT_EQ(job.JohHaulMinutes, 45);
    EXPECT_EQ(job.JobZone, "ZN");
    EXPECT_EQ(job.JobDirection, "O");
    ASSERT_TRUE(LoadJobValues(grid, down, job));
    EXPECT_EQ(job.JobTaxRate, 6);
    EXPECT_EQ(job.JobCode, "") << "the earlier job's values do not survive";
}

TEST(ProductRecordLoad, PricesAndCompany)
{
    FakeGrid grid(115, 11);
    const int row = grid.addRecord({{3, "57STONE"}, {5, "TN"}, {9, "#57 STONE"}, {14, "Y"}, {16, "1250"},
                                    {19, "1100"}, {22, "900"}, {44, "3"}, {95, "25"}, {114, "%"}});
    ProductRecord product{};
    ASSERT_TRUE(LoadProductValues(grid, row, product));
    EXPECT_EQ(product.ProductCode, "57STONE");
    EXPECT_EQ(product.ProductUnit, "TN");
    EXPECT_EQ(product.ProductDescription, "#57 STONE");
    EXPECT_EQ(product.ProductLump, "Y");
    // Prices are stored as the whole numbers in the cells, without scaling: 1250 stays 1250.
    EXPECT_EQ(product.ProductCashPrice, 1250);
    EXPECT_EQ(product.ProductPrice4, 1100);
    EXPECT_EQ(product.ProductUnitCost, 900);
    EXPECT_EQ(product.ProductCompanyNo, 3);
    EXPECT_EQ(product.ProductAddonRate, 25);
    EXPECT_EQ(product.ProductMisc5Type, "%");
}

TEST(JPDRecordLoad, ColumnsBeyondTheHiddenTableComeFromTheFileAndColumn68IsNotKept)
{
    FakeGrid grid(110, 11);
    const int row = grid.addRecord({{3, "PRICE"}, {4, "B2"}, {5, "57STONE"}, {6, "1400"}, {18, "25L"},
                                    {25, "Y"}, {27, "L"}, {54, "500"}, {55, "120"}, {67, "67"},
                                    {68, "999"}, {69, "4"}, {109, "end"}});
    // Has to hold before the load, otherwise the test would pass without the row being completed.
    ASSERT_EQ(grid.TextMatrix(row, 18), "") << "the hidden table holds columns 0 to 10 only";
    JPDRecord jpd{};
    ASSERT_TRUE(LoadJPDValues(grid, row, jpd));
    EXPECT_EQ(jpd.JPDCust, "PRICE");
    EXPECT_EQ(jpd.JPDJob, "B2");
    EXPECT_EQ(jpd.JPDPrice, 1400);
    EXPECT_EQ(jpd.JPDAddon1, "25L");
    EXPECT_EQ(jpd.JPDPriceType, "Y");
    EXPECT_EQ(jpd.JPDLump, "L");
    EXPECT_EQ(jpd.JPDQtyOrdered, 500);
    EXPECT_EQ(jpd.JPDQtyDelivered, 120);
    EXPECT_EQ(jpd.JPD67, 67);
    EXPECT_EQ(jpd.JPDTripsWeek, 4);
    EXPECT_EQ(jpd.JPD109, "end");
    EXPECT_EQ(jpd.JPDReserved, "");
}

TEST(RecordCells, NumbersThatCannotBeReadGiveZero)
{
    // 40000 is above 32767, so the 16-bit result is 0 and not a wrapped number, while 32 bits hold
    // it. 3000000000 is above 2147483647 and gives 0 in both. 2.5 and 3.5 show halves going to the
    // even neighbour.
    const struct { const char *cell; int16_t int16; int32_t int32; } cases[] = {
        {"", 0, 0}, {"abc", 0, 0}, {" 7", 7, 7}, {"-12", -12, -12}, {"0012", 12, 12},
        {"2.5", 2, 2}, {"3.5", 4, 4}, {"40000", 0, 40000}, {"3000000000", 0, 0},
    };
    for (const auto &c : cases) {
        const QString cell = QString::fromLatin1(c.cell);
        EXPECT_EQ(RowColumns::cellToInt16(cell), c.int16) << c.cell;
        EXPECT_EQ(RowColumns::cellToInt32(cell), c.int32) << c.cell;
    }
}

TEST(RecordCells, GridWithFewerColumnsThanTheRecordLeavesTheRestEmpty)
{
    // The grid ends at column 10, far short of the record's 78. The load still succeeds, and
    // fields without a column are emptied, so the driver set beforehand does not survive.
    FakeGrid grid(11, 11);
    const int row = grid.addRecord({{3, "T1"}, {10, "010125"}});
    TruckRecord truck = TruckRecordBlank;
    truck.TruckDriver = "previous";
    ASSERT_TRUE(LoadTruckValues(grid, row, truck));
    EXPECT_EQ(truck.TruckCode, "T1");
    EXPECT_EQ(truck.TruckTareDate, "010125");
    EXPECT_EQ(truck.TruckDriver, "");
}

} // namespace
