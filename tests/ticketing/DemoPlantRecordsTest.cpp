// The demo plant against the master records: every column a record copies holds a value the
// record can take, read through the grid exactly as the ticketing window reads it.
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "startup/DemoPlant.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "ticketing/core/CustRecord.h"
#include "ticketing/core/JPDRecord.h"
#include "ticketing/core/JobRecord.h"
#include "ticketing/core/ProductRecord.h"
#include "ticketing/core/TruckRecord.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

bool isWholeNumber(const QString &cell)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    return whole.match(cell).hasMatch();
}

// Loads the file with every column, as a hidden table, with no message.
std::unique_ptr<TickGridForm> loadDemoGrid(const PlantFile &f)
{
    ScriptedPrompts prompts;
    GridShared::instance().GridLoadMode = 2;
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

} // namespace

TEST(DemoPlantRecords, EveryCopiedColumnHoldsAValueOfItsKind)
{
    TempFolder folder;
    ASSERT_TRUE(DemoPlant::write(folder.path(), DemoPlant::Size::Demo));
    checkRecordColumns(DemoPlant::truckFile(), TruckRecord::Columns(), 20);
    checkRecordColumns(DemoPlant::customerFile(), CustRecord::Columns(), 10);
    checkRecordColumns(DemoPlant::jobFile(), JobRecord::Columns(), 15);
    checkRecordColumns(DemoPlant::productFile(), ProductRecord::Columns(), 12);
    checkRecordColumns(DemoPlant::priceFile(), JPDRecord::Columns(), 30);
}

TEST(DemoPlantRecords, TruckDatesAndChoicesPointAtRealRows)
{
    TempFolder folder;
    ASSERT_TRUE(DemoPlant::write(folder.path(), DemoPlant::Size::Demo));
    const auto trucks = loadDemoGrid(DemoPlant::truckFile());
    const auto customers = loadDemoGrid(DemoPlant::customerFile());
    const auto jobs = loadDemoGrid(DemoPlant::jobFile());
    const auto products = loadDemoGrid(DemoPlant::productFile());
    auto hasCode = [](const TickGridForm &grid, int column, const QString &code) {
        for (int row = 1; row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, column) == code)
                return true;
        return false;
    };
    for (int row = 1; row < trucks->Rows(); ++row) {
        for (int col : {7, 10, 58}) {
            EXPECT_TRUE(trucks->IsDate(col));
            EXPECT_NE(trucks->TextMatrix(row, col), "00/00/00") << "row " << row << " column " << col;
        }
        const QString cust = trucks->TextMatrix(row, 28);
        if (cust.isEmpty())
            continue;
        EXPECT_TRUE(hasCode(*customers, 3, cust)) << cust.toStdString();
        EXPECT_TRUE(hasCode(*jobs, 4, trucks->TextMatrix(row, 29))) << trucks->TextMatrix(row, 29).toStdString();
        EXPECT_TRUE(hasCode(*products, 3, trucks->TextMatrix(row, 30))) << trucks->TextMatrix(row, 30).toStdString();
    }
    for (int row = 1; row < jobs->Rows(); ++row) {
        EXPECT_TRUE(hasCode(*customers, 3, jobs->TextMatrix(row, 3)));
        EXPECT_GE(jobs->TextMatrix(row, 4).size(), 5); // the job list keeps codes of 5 or more apart
    }
}
