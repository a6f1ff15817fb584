#include "grid/GridTableModel.h"

#include <gtest/gtest.h>

TEST(GridTableModel, CellsKeepTheirTextWhateverItHolds)
{
    GridTableModel m;
    m.SetCols(3);
    m.SetRows(4);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_FALSE(m.RowLoaded(1));
    EXPECT_EQ(m.TextMatrix(1, 1), "");

    const QString longText(70000, QLatin1Char('x'));
    struct Case { int row; QStringList cells; };
    const Case cases[] = {
        {1, {"ABC", "", "12.50"}},
        {2, {"caf\u00e9", "\u20ac5", "\u4e2d"}}, // beyond Latin-1
        {3, {longText, "after", ""}},            // a row longer than 65535 characters
    };
    for (const Case &c : cases)
        m.SetRowCells(c.row, 0, c.cells.constData(), 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(m.RowLoaded(c.row));
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(m.TextMatrix(c.row, col), c.cells[col]);
    }

    // One cell, some cells, more columns: the rest of the row stays.
    m.SetTextMatrix(1, 1, "\u0160");
    const QString two[] = {"P", "Q"};
    m.SetRowCells(2, 1, two, 2);
    m.SetCols(4);
    EXPECT_EQ(m.TextMatrix(1, 0), "ABC");
    EXPECT_EQ(m.TextMatrix(1, 1), "\u0160");
    EXPECT_EQ(m.TextMatrix(1, 2), "12.50");
    EXPECT_EQ(m.TextMatrix(1, 3), "");
    EXPECT_EQ(m.TextMatrix(2, 0), "caf\u00e9");
    EXPECT_EQ(m.TextMatrix(2, 2), "Q");
    EXPECT_EQ(m.TextMatrix(3, 0), longText);
    EXPECT_EQ(m.TextMatrix(3, 1), "after");

    // Outside the grid: nothing written, nothing read.
    m.SetTextMatrix(9, 0, "lost");
    m.SetTextMatrix(1, 9, "lost");
    EXPECT_EQ(m.TextMatrix(9, 0), "");
    EXPECT_EQ(m.TextMatrix(1, 9), "");
}

TEST(GridTableModel, HeadingRowAndHiddenRows)
{
    GridTableModel m;
    m.SetCols(2);
    m.SetRows(5);
    m.SetTextMatrix(0, 1, "NAME");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "NAME");
    EXPECT_EQ(m.TextMatrix(0, 1), "NAME");

    m.SetRowHidden(2, true);
    m.SetRowHidden(4, true);
    m.SetRowHidden(0, true); // the heading row cannot be hidden
    EXPECT_EQ(m.HiddenRows(), (QList<int>{2, 4}));
    m.SetRows(4); // the last row goes, its flag with it
    m.SetRows(6);
    EXPECT_EQ(m.HiddenRows(), QList<int>{2});
    EXPECT_FALSE(m.RowHidden(0));
    m.SetRows(0);
    EXPECT_EQ(m.Rows(), 1);
}
