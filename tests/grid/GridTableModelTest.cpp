#include "grid/GridTableModel.h"

#include <gtest/gtest.h>

#include <algorithm>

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

    // A row as one text, each cell after a mark; a column past the last is an empty cell.
    QString marked;
    m.AppendMarkedCells(2, 4, marked);
    EXPECT_EQ(marked, "\vcaf\u00e9\v\u20ac5\v\u4e2d\v");
    marked.clear();
    m.AppendMarkedCells(3, 3, marked);
    EXPECT_EQ(marked, "\v" + longText + "\vafter\v");
    marked = "kept";
    m.AppendMarkedCells(1, 2, marked);
    EXPECT_EQ(marked, "kept\vABC\v");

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

// The next shown row in either direction, checked against a plain walk over the rows while rows
// are hidden one by one and many at once, shown again, added a few at a time and cut off.
TEST(GridTableModel, TheNextShownRowAgreesWithAWalkOverTheRows)
{
    GridTableModel m;
    m.SetCols(1);
    const auto walk = [&m](int from, int step) {
        int r = from + step;
        while (r >= 1 && r < m.Rows() && m.RowHidden(r))
            r += step;
        return std::clamp(r, 0, m.Rows());
    };
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        int shown = 0;
        for (int from = 0; from <= m.Rows(); ++from) {
            ASSERT_EQ(m.NextShownRow(from, 1), walk(from, 1)) << "from " << from << " down";
            ASSERT_EQ(m.NextShownRow(from, -1), walk(from, -1)) << "from " << from << " up";
            if (from >= 1 && from < m.Rows()) {
                shown += m.RowHidden(from) ? 0 : 1;
                ASSERT_EQ(m.ShownRowsUpTo(from), shown);
            }
        }
    };
    m.SetRows(41);
    check("loaded");
    for (int r = 40; r >= 20; r -= 3)
        m.SetRowHidden(r, true);
    check("hidden from the bottom up");
    m.SetRowsHidden({1, 2, 3, 5, 8, 13, 21, 34}, true);
    check("many hidden at once");
    m.SetRowsHidden({2, 13, 37}, false);
    check("some shown again");
    for (int added = 0; added < 5; ++added) {
        m.SetRows(m.Rows() + 1);
        m.SetRowHidden(m.Rows() - 2, true);
    }
    check("rows added one by one");
    m.SetRows(30);
    check("cut off");
    QList<int> all;
    for (int r = 1; r < m.Rows(); ++r)
        all.append(r);
    m.SetRowsHidden(all, true);
    check("every row hidden");
    EXPECT_EQ(m.NextShownRow(0, 1), m.Rows());
    EXPECT_EQ(m.NextShownRow(m.Rows(), -1), 0);
}

TEST(GridTableModel, RowsWrittenAsLoadedKeepTheirTextThroughLaterWrites)
{
    GridTableModel m;
    m.SetCols(3);
    m.SetRows(2001);
    // Rows 7 and 9 hold 600,002 characters each: more than one shared block is filled.
    const QByteArray chars = "ABC" "12.50" "\xe9t\xe9";
    const quint32 ends[] = {3, 8, 11};
    const QByteArray longChars = QByteArray(600000, 'x') + "yz";
    const quint32 longEnds[] = {600000, 600001, 600002};
    for (int r = 1; r <= 2000; ++r)
        if (r == 7 || r == 9)
            m.SetRowLatin1(r, longChars.constData(), longEnds, 3);
        else
            m.SetRowLatin1(r, chars.constData(), ends, 3);
    EXPECT_EQ(m.TextMatrix(2000, 2), QStringLiteral(u"été"));
    EXPECT_EQ(m.TextMatrix(7, 0).size(), 600000);
    EXPECT_EQ(m.TextMatrix(9, 2), "z");
    EXPECT_EQ(m.TextMatrix(10, 0), "ABC");

    // A loaded row written again: by cells, and by fewer columns (the others stay).
    m.SetTextMatrix(1, 1, QStringLiteral(u"\u20ac1"));
    const quint32 oneEnd[] = {2};
    m.SetRowLatin1(2, "QQ", oneEnd, 1);
    EXPECT_EQ(m.TextMatrix(1, 0), "ABC");
    EXPECT_EQ(m.TextMatrix(1, 1), QStringLiteral(u"\u20ac1"));
    EXPECT_EQ(m.TextMatrix(2, 0), "QQ");
    EXPECT_EQ(m.TextMatrix(2, 1), "12.50");
    // A row never written takes the columns given; the others are empty.
    m.SetRows(2002);
    m.SetRowLatin1(2001, "QQ", oneEnd, 1);
    EXPECT_EQ(m.TextMatrix(2001, 0), "QQ");
    EXPECT_EQ(m.TextMatrix(2001, 2), "");

    // More columns, then fewer rows: every row keeps its text.
    m.SetCols(4);
    m.SetRows(1001);
    EXPECT_EQ(m.TextMatrix(1000, 1), "12.50");
    EXPECT_EQ(m.TextMatrix(1000, 3), "");
    EXPECT_EQ(m.TextMatrix(7, 1), "y");

    // All rows gone and loaded again.
    m.SetRows(1);
    m.SetRows(3);
    m.SetRowLatin1(2, chars.constData(), ends, 3);
    EXPECT_EQ(m.TextMatrix(2, 0), "ABC");
    EXPECT_FALSE(m.RowLoaded(1));
}

TEST(GridTableModel, CellsWrittenIntoAOneByteRowKeepTheOthersInPlace)
{
    const QString longText(70000, QLatin1Char('x'));
    struct Case {
        const char *what;
        QStringList start;
        int firstCol;
        QStringList written;
        QStringList expected;
    };
    const Case cases[] = {
        {"middle cell longer", {"ABC", "DE", "12.50"}, 1, {"DEFGH"}, {"ABC", "DEFGH", "12.50"}},
        {"middle cell emptied", {"ABC", "DE", "12.50"}, 1, {""}, {"ABC", "", "12.50"}},
        {"first cell shorter", {"ABC", "DE", "12.50"}, 0, {"A"}, {"A", "DE", "12.50"}},
        {"last cell", {"ABC", "DE", "12.50"}, 2, {"99.00"}, {"ABC", "DE", "99.00"}},
        {"two cells", {"ABC", "DE", "12.50"}, 0, {"\u00e9", "F"}, {"\u00e9", "F", "12.50"}},
        {"into an empty cell", {"", "", ""}, 1, {"Q"}, {"", "Q", ""}},
        {"row grows past 65535", {"ABC", "DE", "12.50"}, 1, {longText}, {"ABC", longText, "12.50"}},
        {"row shrinks below 65536", {longText, "after", "z"}, 0, {"x"}, {"x", "after", "z"}},
        {"beyond Latin-1", {"ABC", "DE", "12.50"}, 1, {"\u20ac"}, {"ABC", "\u20ac", "12.50"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GridTableModel m;
        m.SetCols(3);
        m.SetRows(3);
        m.SetRowCells(1, 0, c.start.constData(), 3);
        m.SetRowCells(2, 0, c.start.constData(), 3);
        m.SetRowCells(1, c.firstCol, c.written.constData(), static_cast<int>(c.written.size()));
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(m.TextMatrix(1, col), c.expected[col]);
            EXPECT_EQ(m.TextMatrix(2, col), c.start[col]); // the row beside it is untouched
        }
        QString marked;
        m.AppendMarkedCells(1, 3, marked);
        EXPECT_EQ(marked, "\v" + c.expected.join(QChar(11)));
    }
}

TEST(GridTableModel, HeldWritesAreAnnouncedOnceOverAllTheirCells)
{
    GridTableModel m;
    m.SetCols(4);
    m.SetRows(6);
    const QStringList row = {"A", "B", "C", "D"};
    for (int r = 1; r <= 5; ++r)
        m.SetRowCells(r, 0, row.constData(), 4);
    QList<std::pair<QModelIndex, QModelIndex>> changes;
    QObject::connect(&m, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &from, const QModelIndex &to) { changes.append({from, to}); });

    m.HoldChanges();
    m.HoldChanges(); // holds nest
    m.SetTextMatrix(4, 1, "x");
    m.SetTextMatrix(2, 2, "y");
    m.ReleaseChanges();
    EXPECT_TRUE(changes.isEmpty());
    m.ReleaseChanges();
    ASSERT_EQ(changes.size(), 1);
    // Grid rows 2..4 are model rows 1..3; columns 1..2.
    EXPECT_EQ(changes[0].first.row(), 1);
    EXPECT_EQ(changes[0].first.column(), 1);
    EXPECT_EQ(changes[0].second.row(), 3);
    EXPECT_EQ(changes[0].second.column(), 2);
    EXPECT_EQ(m.TextMatrix(4, 1), "x");

    // Released with nothing written, or released once too often: nothing is announced.
    changes.clear();
    m.HoldChanges();
    m.ReleaseChanges();
    m.ReleaseChanges();
    EXPECT_TRUE(changes.isEmpty());
    m.SetTextMatrix(1, 0, "z"); // not held: announced at once
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].first, changes[0].second);
}
