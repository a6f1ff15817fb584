/*
 * Runs the key scans of GridScans over small in-memory grids and checks the row found, the flags
 * and the tax group total. Nine scans share two tests through one table: a case supplies the cells
 * of a matching row, siteRow adds the delete mark and the site, FakeGrid holds the rows, and the
 * case's run function makes the call. The other tests take single scans for number comparison,
 * first match, untrimmed keys and the adding up of tax rows.
 */
#include "FakeGrid.h"
#include "ticketing/core/GridScans.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr SiteKeys site{1, 2};
using Cells = QList<std::pair<int, QString>>;

// Takes the key cells by value, so adding the site cells changes only this copy. Keys must stay
// out of columns 0 to 2: addRecord writes the pairs in order, and the later site cells would
// overwrite them.
Cells siteRow(const QString &deleted, Cells keys)
{
    keys.append({{0, deleted}, {1, "1"}, {2, "2"}});
    return keys;
}

// One scan: the cells of a row that matches the key, and how the scan is called.
struct ScanCase {
    const char *name;
    bool GridScans::*flag; // null: FoundFlag only
    // False for the two scans that also accept a row marked in column 0; they return the deleted
    // row when it comes first.
    bool skipsDeleted;
    bool trimsCells;
    std::function<Cells(const QString &cell)> matching;
    // Gives scans with different parameter lists one signature; further keys, such as customer and
    // job, are fixed inside the lambdas.
    std::function<bool(GridScans &, const GridCells *, const QString &key, int &row)> run;
};

const QList<ScanCase> &scanCases()
{
    static const QList<ScanCase> cases = {
        {"FindTruckInGrid", &GridScans::TruckFound, true, true,
         [](const QString &c) { return Cells{{3, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) { return s.FindTruckInGrid(g, site, k, r); }},
        {"FindCustInGrid", &GridScans::CustFound, true, true,
         [](const QString &c) { return Cells{{3, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) { return s.FindCustInGrid(g, site, k, r); }},
        {"FindJobInGrid", &GridScans::JobFound, true, true,
         [](const QString &c) { return Cells{{3, "OTHERCUST"}, {4, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) { return s.FindJobInGrid(g, site, k, r); }},
        {"FindZoneInGrid", &GridScans::ZoneFound, true, true,
         [](const QString &c) { return Cells{{3, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) { return s.FindZoneInGrid(g, site, k, r); }},
        {"FindTicketInGrid", nullptr, true, true,
         [](const QString &c) { return Cells{{4, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) { return s.FindTicketInGrid(g, site, k, r); }},
        {"FindJPDInGrid", &GridScans::JPDFound, true, false,
         [](const QString &c) { return Cells{{3, "PRICE"}, {4, "z1"}, {5, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) {
             return s.FindJPDInGrid(g, site, "price", "Z1", k, r);
         }},
        {"FindChosenJob", &GridScans::JobFound, false, true,
         [](const QString &c) { return Cells{{3, " C1 "}, {4, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) { return s.FindChosenJob(g, site, k, "c1", r); }},
        {"FindChosenJPD", &GridScans::JPDFound, false, true,
         [](const QString &c) { return Cells{{3, "C1"}, {4, "JOB01 "}, {5, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) {
             // The cells hold C1 and "JOB01 " with a blank at the end, so the job has to match
             // without regard to outer blanks or case.
             return s.FindChosenJPD(g, site, k, "c1", "job01", r);
         }},
        {"FindChosenProduct", &GridScans::ProductFound, true, true,
         [](const QString &c) { return Cells{{3, c}}; },
         [](GridScans &s, const GridCells *g, const QString &k, int &r) { return s.FindChosenProduct(g, site, k, r); }},
    };
    return cases;
}

} // namespace

// Row 0 is the header, row 1 has another key, row 2 is a deleted match and row 3 a live one. Scans
// that skip deleted rows must give 3, the others 2. The key k1 against cells with K1 shows that
// case is ignored.
TEST(GridScans, EachScanFindsItsKeyAndSetsItsFlags)
{
    for (const ScanCase &c : scanCases()) {
        SCOPED_TRACE(c.name);
        FakeGrid grid(12, 12);
        grid.addRecord(siteRow("", c.matching("K2")));
        const int deleted = grid.addRecord(siteRow("d", c.matching("K1")));
        // Only scans that trim get the blanks; FindJPDInGrid compares the product as it stands and
        // would miss a padded cell.
        const int live = grid.addRecord(siteRow("", c.matching(c.trimsCells ? " K1  " : "K1")));

        GridScans scans;
        int row = 0;
        EXPECT_TRUE(c.run(scans, &grid, "k1", row));
        EXPECT_EQ(row, c.skipsDeleted ? live : deleted);
        EXPECT_TRUE(scans.FoundFlag);
        if (c.flag)
            EXPECT_TRUE(scans.*c.flag);

        // Only the scan's own flag is touched.
        GridScans expected;
        // A fresh object supplies the initial value of the flags that must stay alone.
        // FindTicketInGrid has no flag of its own, so for it all seven below must be unchanged.
        expected.FoundFlag = true;
        if (c.flag)
            expected.*c.flag = true;
        for (bool GridScans::*f : {&GridScans::TruckFound, &GridScans::CustFound, &GridScans::JobFound,
                                   &GridScans::JPDFound, &GridScans::ProductFound, &GridScans::ZoneFound,
                                   &GridScans::TaxGroupFound})
            EXPECT_EQ(scans.*f, expected.*f);
    }
}

TEST(GridScans, NothingFoundClearsTheFlagsAndKeepsTheFoundRow)
{
    for (const ScanCase &c : scanCases()) {
        SCOPED_TRACE(c.name);
        FakeGrid grid(12, 12);
        grid.addRecord(siteRow("", c.matching("K2")));
        grid.addRecord(siteRow("", c.matching("K1")));
        FakeGrid headerOnly(12, 12);

        for (const GridCells *g : {static_cast<const GridCells *>(&grid), static_cast<const GridCells *>(&headerOnly),
                                   static_cast<const GridCells *>(nullptr)}) {
            GridScans scans;
            // Set beforehand, as after an earlier hit, so that the checks below can tell clearing
            // from never setting.
            scans.FoundFlag = true;
            if (c.flag)
                scans.*c.flag = true;
            int row = 7;
            EXPECT_FALSE(c.run(scans, g, "K3", row));
            EXPECT_EQ(row, 7);
            EXPECT_FALSE(scans.FoundFlag);
            if (c.flag)
                EXPECT_FALSE(scans.*c.flag);
        }
    }
}

TEST(GridScans, CompanyAndPlantCompareAsNumbers)
{
    // Text that reads as the same number matches, so 001/02 and " 1"/2.0 both mean site 1/2. 1X is
    // not read as 1, and an empty cell matches nothing.
    const struct {
        const char *company, *plant;
        bool found;
    } cases[] = {
        {"1", "2", true},   {"001", "02", true}, {" 1", "2.0", true}, {"1", "3", false},
        {"2", "2", false},  {"", "2", false},    {"1X", "2", false},  {"1", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.company) + "/" + c.plant);
        FakeGrid customers(6, 6);
        customers.addRecord({{1, c.company}, {2, c.plant}, {3, "C1"}});
        GridScans scans;
        int row = 0;
        EXPECT_EQ(scans.FindCustInGrid(&customers, site, "C1", row), c.found);
    }

    // An empty company cell is no company 0.
    FakeGrid trucks(6, 6);
    // If empty text were converted to 0, this row would match site 0/0.
    trucks.addRecord({{1, ""}, {2, ""}, {3, "T1"}});
    GridScans scans;
    int row = 0;
    EXPECT_FALSE(scans.FindTruckInGrid(&trucks, {0, 0}, "T1", row));
}

TEST(GridScans, TruckScanStopsAtTheFirstLiveMatch)
{
    // Row 1 is deleted, row 2 matches after trimming and row 3 matches exactly. The result must be
    // 2: order decides, not how closely the text agrees.
    FakeGrid trucks(79, 79);
    trucks.addRecord(siteRow("D", {{3, "T12"}}));
    const int first = trucks.addRecord(siteRow("", {{3, " T12  "}}));
    trucks.addRecord(siteRow("", {{3, "T12"}}));
    GridScans scans;
    int row = 0;
    ASSERT_TRUE(scans.FindTruckInGrid(&trucks, site, "t12", row));
    EXPECT_EQ(row, first);
}

TEST(GridScans, JobPriceKeysAreNotTrimmed)
{
    FakeGrid prices(110, 11);
    prices.addRecord(siteRow("", {{3, "98"}, {4, "1"}, {5, "SAND "}}));
    const int exact = prices.addRecord(siteRow("", {{3, "98"}, {4, "1"}, {5, "SAND"}}));
    GridScans scans;
    int row = 0;
    ASSERT_TRUE(scans.FindJPDInGrid(&prices, site, "98", "1", "sand", row));
    EXPECT_EQ(row, exact);
    EXPECT_FALSE(scans.FindJPDInGrid(&prices, site, "98", "1", "GRAVEL", row));
    EXPECT_EQ(row, exact);
}

TEST(GridScans, TaxGroupRowsAddUp)
{
    // Rows 1 and 4 count. Row 2 would add 50 if deleted rows were taken, and row 3 belongs to
    // another group.
    FakeGrid groups(9, 9);
    groups.addRecord(siteRow("", {{3, "MATERIAL"}, {8, "4"}}));
    groups.addRecord(siteRow("D", {{3, "MATERIAL"}, {8, "50"}}));
    groups.addRecord(siteRow("", {{3, "FREIGHT"}, {8, "3L"}}));
    groups.addRecord(siteRow("", {{3, " material "}, {8, "2.5"}}));

    GridScans scans;
    // The scan adds to TaxGroupValue, so the caller has to clear it first or an earlier total
    // stays in the sum.
    scans.TaxGroupValue = 0;
    ASSERT_TRUE(scans.FindGroupInGrid(&groups, site, "MATERIAL"));
    EXPECT_EQ(scans.TaxGroupValue, 65000); // 4 + 2.5 = 6.5, in ten-thousandths
    EXPECT_EQ(scans.TaxGroupType, "%");
    EXPECT_TRUE(scans.TaxGroupFound);

    // Added to what the caller set: 1 + 2.5 is 3.5; a percent finer than cents stands (8.875).
    FakeGrid single(9, 9);
    single.addRecord(siteRow("", {{3, "G1"}, {8, "2.5"}}));
    single.addRecord(siteRow("", {{3, "G2"}, {8, "8.875"}}));
    scans.TaxGroupValue = 10000;
    scans.FindGroupInGrid(&single, site, "G1");
    EXPECT_EQ(scans.TaxGroupValue, 35000);
    scans.TaxGroupValue = 0;
    scans.FindGroupInGrid(&single, site, "G2");
    EXPECT_EQ(scans.TaxGroupValue, 88750);

    scans.TaxGroupValue = 0;
    scans.FindGroupInGrid(&groups, site, "freight");
    EXPECT_EQ(scans.TaxGroupValue, 30000);
    EXPECT_EQ(scans.TaxGroupType, "L");

    scans.TaxGroupValue = 5;
    EXPECT_FALSE(scans.FindGroupInGrid(&groups, site, "NONE"));
    EXPECT_FALSE(scans.TaxGroupFound);
    EXPECT_EQ(scans.TaxGroupValue, 5);
}

TEST(GridScans, TaxGroupKindIsTheLastRowsAndTextWithoutNumberCountsZero)
{
    // Amounts add up whatever their kinds, and the last row sets the kind: 5E then 2 gives 7, or
    // 70000, as percent. A last row without a letter, even an empty one, means %, and 1.5e gives
    // its letter in upper case.
    const struct {
        const char *first, *second, *kind;
        int value; // in ten-thousandths
    } cases[] = {
        {"5E", "2", "%", 70000}, {"2", "1.5e", "E", 35000}, {"7l", "", "%", 70000},
        {"", "3L", "L", 30000},  {"x", "12%", "%", 120000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        FakeGrid groups(9, 9);
        groups.addRecord(siteRow("", {{3, "G"}, {8, c.first}}));
        groups.addRecord(siteRow("", {{3, "G"}, {8, c.second}}));
        GridScans scans;
        scans.FindGroupInGrid(&groups, site, "G");
        EXPECT_EQ(scans.TaxGroupType, c.kind);
        EXPECT_EQ(scans.TaxGroupValue, c.value);
    }
}

TEST(GridScans, ResetClearsTheSharedFlags)
{
    // Two calls must return the same address, so that flags set through one are seen through the
    // other.
    GridScans &scans = GridScans::shared();
    EXPECT_EQ(&scans, &GridScans::shared());
    scans.FoundFlag = scans.TruckFound = scans.TaxGroupFound = true;
    scans.TaxGroupValue = 9;
    scans.TaxGroupType = "E";
    scans.Reset();
    EXPECT_FALSE(scans.FoundFlag || scans.TruckFound || scans.TaxGroupFound);
    EXPECT_EQ(scans.TaxGroupValue, 0);
    EXPECT_TRUE(scans.TaxGroupType.isEmpty());
}
