/*
 * Builds small in-memory grids, turns them into combo box entries and compares these character by
 * character, since the column positions inside an entry are part of what is checked. Each grid
 * mixes rows that belong in the list with rows that must drop out: deleted, of another site,
 * customer, job or day. The entries keep the order of the rows, so the tests pick them by index.
 * The last test puts finished lists into a real combo box and watches its signals.
 */
#include "FakeGrid.h"
#include "ticketing/ChoiceLists.h"

#include <QComboBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ChoiceLists;

namespace {

constexpr SiteKeys site{1, 2};
using Cells = QList<std::pair<int, QString>>;

// Adds the cells shared by the site's rows: the deletion mark in column 0 and the site's keys in
// columns 1 and 2. The "01" has to match the key 1, so a comparison of the bare texts would empty
// the lists. The orders grid has another layout and does not use this.
Cells siteRow(const QString &deleted, Cells cells)
{
    cells.append({{0, deleted}, {1, "01"}, {2, "2"}});
    return cells;
}

QString blanks(int n) { return QString(n, u' '); }

} // namespace

TEST(ChoiceLists, TruckEntries)
{
    FakeGrid trucks(79, 79);
    trucks.addRecord(siteRow("", {{3, "AB"}, {4, "HAULR"}, {6, "REL6"}, {59, "SMITH"}}));
    trucks.addRecord(siteRow("D", {{3, "GONE"}}));
    trucks.addRecord(siteRow("", {{3, "T2"}, {6, "R"}, {59, "JONES"}}));
    // Dropped for its second key alone: 3 against the site's 2.
    trucks.addRecord({{1, "1"}, {2, "3"}, {3, "OTHER"}});
    trucks.addRecord(siteRow("", {{3, "1234567890"}, {4, "A VERY LONG HAULER NAME"}, {59, "X"}}));

    const ChoiceList byRelease = TruckComboItems(&trucks, site, 6);
    // The code fills 12 characters and column 4 the next 12, cut when longer, so the last part
    // starts at index 24. With column 4 empty only 11 blanks follow the code's 12 characters, and
    // "R" stands at index 23.
    EXPECT_EQ(byRelease.items, QStringList({
                                   "AB" + blanks(10) + "HAULR" + blanks(7) + "REL6",
                                   "T2" + blanks(10) + blanks(11) + "R",
                                   "1234567890" + blanks(2) + "A VERY LONG " + "",
                               }));
    EXPECT_EQ(byRelease.items[0].indexOf("REL6"), 24); // position 25
    EXPECT_EQ(byRelease.text, "Enter a Truck Code or Select from List");

    const ChoiceList byDriver = TruckComboItems(&trucks, site, 59);
    EXPECT_EQ(byDriver.items[1], "T2" + blanks(21) + "JONES");

    // A column the grid does not have shows nothing.
    EXPECT_EQ(TruckComboItems(&trucks, site, 200).items[0], "AB" + blanks(10) + "HAULR" + blanks(7));
}

TEST(ChoiceLists, CustomerEntries)
{
    FakeGrid customers(53, 11);
    customers.addRecord(siteRow("", {{3, "C1"}, {4, "COD"}, {5, "ACME SAND"}}));
    // A lower-case deletion mark drops the row as well.
    customers.addRecord(siteRow("d", {{3, "C2"}, {4, "CASH"}, {5, "DELETED"}}));
    customers.addRecord(siteRow("", {{3, "C3"}, {4, "PAYMENT KIND THAT IS FAR TOO LONG"}, {5, "BOB"}}));

    const ChoiceList list = CustComboItems(&customers, site);
    // Column 4 is padded to 10 characters but cut only at 23: "COD" puts the name at index 12 + 10
    // = 22, the long text pushes "BOB" to 12 + 23 = 35.
    EXPECT_EQ(list.items, QStringList({
                              "C1" + blanks(10) + "COD" + blanks(7) + "ACME SAND",
                              "C3" + blanks(10) + "PAYMENT KIND THAT IS FA" + "BOB",
                          }));
    EXPECT_EQ(list.items[0].indexOf("ACME"), 22); // position 23
    EXPECT_FALSE(list.text);
}

TEST(ChoiceLists, JobEntriesOfTheCustomer)
{
    FakeGrid jobs(135, 11);
    jobs.addRecord(siteRow("", {{3, "C1"}, {4, "J1"}, {5, "ROUTE 9"}}));
    jobs.addRecord(siteRow("", {{3, "C2"}, {4, "J2"}, {5, "OTHER CUSTOMER"}}));
    jobs.addRecord(siteRow("D", {{3, "C1"}, {4, "J3"}, {5, "DELETED"}}));
    jobs.addRecord(siteRow("", {{3, "C1"}, {4, "JOB0000000012"}, {5, "BRIDGE"}}));

    // The customer is matched without regard to case. A job code is padded to 12 characters, not
    // cut, and one blank follows: "J1" puts its text at index 13, the 13-character code at 14.
    ChoiceList list = JobsComboItems(&jobs, site, "c1", "");
    EXPECT_EQ(list.items, QStringList({"J1" + blanks(11) + "ROUTE 9", "JOB0000000012" + blanks(1) + "BRIDGE"}));
    EXPECT_FALSE(list.text);

    // The ticket's job stays shown, whether it is held bare or as the 12 characters of an entry.
    for (const char *ticketJob : {"J1", "j1          ", "J1  "}) {
        SCOPED_TRACE(ticketJob);
        EXPECT_EQ(JobsComboItems(&jobs, site, "C1", ticketJob).text, list.items[0]);
    }
    // J2 is in the grid but under customer C2, so it is no entry of C1 and cannot be shown as its
    // job.
    EXPECT_FALSE(JobsComboItems(&jobs, site, "C1", "J2").text);
    EXPECT_TRUE(JobsComboItems(&jobs, site, "C3", "J1").items.isEmpty());
}

TEST(ChoiceLists, ProductEntries)
{
    FakeGrid products(115, 11);
    products.addRecord(siteRow("", {{3, "57"}, {9, "#57 STONE"}}));
    products.addRecord(siteRow("D", {{3, "OLD"}, {9, "DELETED"}}));
    products.addRecord(siteRow("", {{3, "ABCDEFGHIJKLMNO"}, {9, "LONG CODE"}}));
    // The code takes exactly 14 characters: "57" gets 12 blanks, and the 15-character code loses
    // its last letter.
    EXPECT_EQ(ProductsComboItems(&products, site).items,
              QStringList({"57" + blanks(12) + "#57 STONE", "ABCDEFGHIJKLMN" + QString("LONG CODE")}));

    FakeGrid prices(110, 11);
    // The blank before J1 and the lower-case "c1" and "j1" below must not keep these rows from
    // matching customer C1 and job J1.
    prices.addRecord(siteRow("", {{3, "C1"}, {4, " J1"}, {5, "57"}}));
    prices.addRecord(siteRow("", {{3, "C1"}, {4, "J2"}, {5, "SAND"}}));
    prices.addRecord(siteRow("D", {{3, "C1"}, {4, "J1"}, {5, "GONE"}}));
    prices.addRecord(siteRow("", {{3, "c1"}, {4, "j1"}, {5, "ABCDEFGHIJKLMNOPQ"}}));
    // Here the entry is the code alone, padded or cut to 16 characters.
    EXPECT_EQ(JPDProductsComboItems(&prices, site, "C1", "J1").items,
              QStringList({"57" + blanks(14), "ABCDEFGHIJKLMNOP"}));
    EXPECT_TRUE(JPDProductsComboItems(&prices, site, "C1", "J9").items.isEmpty());
}

TEST(ChoiceLists, TodaysOrders)
{
    const QDate today(2024, 3, 5);
    FakeGrid orders(6, 6);
    auto order = [&](const QString &date, const QString &deleted, const QString &company, const QString &job,
                     const QString &text) {
        // In this grid the date comes first and the deletion mark second; the site's keys are in
        // columns 2 and 3.
        orders.addRecord({{0, date}, {1, deleted}, {2, company}, {3, "2"}, {4, text}, {5, job}});
    };
    order("03/05/24", "", "1", "JOB01", "50 TONS SAND");
    order("03/04/24", "", "1", "JOB02", "YESTERDAY");
    order("03/05/24", "D", "1", "JOB03", "DELETED");
    order("03/05/24", "", "2", "JOB04", "OTHER COMPANY");
    order("00/00/00", "", "1", "JOB05", "NO DATE");
    order("03/05/24", "", "001", "J7", "SHORT CODE");
    order("03/05/24", "", "1", "JOB000000008", "LONG CODE");

    const ChoiceList list = OrdersComboItems(&orders, site, today, "JOB01       ");
    // A short code is padded to 12 characters and its text follows at index 12; a code that fills
    // all 12 gets two blanks more, so its text starts at 14.
    EXPECT_EQ(list.items, QStringList({
                              "JOB01" + blanks(7) + "50 TONS SAND",
                              "J7" + blanks(10) + "SHORT CODE", // the code keeps its 12 characters
                              "JOB000000008" + blanks(2) + "LONG CODE",
                          }));
    EXPECT_EQ(list.text, list.items[0]);
    EXPECT_FALSE(OrdersComboItems(&orders, site, today, "").text);
}

TEST(ChoiceLists, MissingGridGivesNoEntries)
{
    EXPECT_TRUE(TruckComboItems(nullptr, site, 6).items.isEmpty());
    EXPECT_TRUE(OrdersComboItems(nullptr, site, QDate(2024, 1, 1), "").items.isEmpty());
}

TEST(ChoiceLists, FillReplacesTheEntriesQuietly)
{
    QComboBox list;
    list.setEditable(true);
    list.addItems({"OLD 1", "OLD 2"});
    list.setEditText("typed");
    // The spies start after the box is set up, so they count only what the three fills below emit.
    QSignalSpy activated(&list, &QComboBox::currentIndexChanged);
    QSignalSpy edited(&list, &QComboBox::editTextChanged);

    Fill(&list, {{"A", "B"}, QString("Enter a Truck Code or Select from List")});
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(1), "B");
    EXPECT_EQ(list.currentText(), "Enter a Truck Code or Select from List");

    // A text equal to an entry also selects it, here index 1.
    Fill(&list, {{"A", "B", "C"}, QString("B")});
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_EQ(list.currentText(), "B");

    // Without a text the edit is emptied; the "B" of the fill before must not stay.
    Fill(&list, {{"X"}, std::nullopt});
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.currentText(), "");

    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(edited.count(), 0);
}
