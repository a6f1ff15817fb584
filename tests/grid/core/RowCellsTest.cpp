/*
 * Checks a row of text cells that behaves as a value. Writing cells gives a new row and leaves the
 * source and its copies unchanged, equality goes by cell text, and a row placed in a shared block
 * stays readable after the block is released. Many tests build rows with row() and turn them back
 * into a list with cellsOf(), so that a failed comparison shows the whole row.
 */
#include "grid/core/RowCells.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace {
const QChar mark(11);

RowCells row(const QStringList &cells) { return RowCells::fromCells(cells.constData(), int(cells.size())); }

QStringList cellsOf(const RowCells &r)
{
    QStringList out;
    for (int c = 0; c < r.count(); ++c)
        out.append(r.cell(c));
    return out;
}

// One write: the cells in written replace those from column firstCol on, and after is the whole
// row expected. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct Write {
    const char *name;
    QStringList before;
    int firstCol;
    QStringList written;
    QStringList after;
};

class RowCellsWrite : public testing::TestWithParam<Write> {};

TEST_P(RowCellsWrite, GivesTheNewCellsAndLeavesTheOriginalAsItWas)
{
    const Write &w = GetParam();
    const RowCells original = row(w.before);
    const RowCells kept = original; // shares the buffer, as the undo stack keeps a row
    const RowCells written = original.withCells(w.firstCol, w.written.constData(), int(w.written.size()));
    EXPECT_EQ(cellsOf(written), w.after);
    EXPECT_EQ(cellsOf(kept), w.before);
    EXPECT_EQ(cellsOf(original), w.before);
    // Equality has to follow the text: same_text writes B over B, and the result must still equal
    // the original.
    EXPECT_EQ(written == original, w.after == w.before);
}

// U+20AC lies above 0xFF, so a single one takes a row out of Latin-1.
const QString euro = QString(QChar(0x20AC));

INSTANTIATE_TEST_SUITE_P(
    Cases, RowCellsWrite,
    testing::Values(Write{"longer_middle_cell", {"A", "BB", "C"}, 1, {"BBBBBB"}, {"A", "BBBBBB", "C"}},
                    Write{"shorter_first_cell", {"AAAA", "B", "C"}, 0, {""}, {"", "B", "C"}},
                    Write{"last_cell", {"A", "B", "C"}, 2, {"CCC"}, {"A", "B", "CCC"}},
                    Write{"two_cells_at_once", {"A", "B", "C", "D"}, 1, {"X", "YY"}, {"A", "X", "YY", "D"}},
                    Write{"every_cell", {"A", "B"}, 0, {"1", "2"}, {"1", "2"}},
                    Write{"same_text", {"A", "B"}, 1, {"B"}, {"A", "B"}},
                    // A character beyond Latin-1 widens the row; the other cells keep their text.
                    Write{"wide_into_latin1", {QString::fromLatin1("\xe9t\xe9"), "B", "C"}, 1, {euro + "5"},
                          {QString::fromLatin1("\xe9t\xe9"), euro + "5", "C"}},
                    Write{"latin1_into_wide", {euro, "B"}, 1, {QString::fromLatin1("\xfc")},
                          {euro, QString::fromLatin1("\xfc")}},
                    // Writes past the row's cells are cut to them.
                    Write{"past_the_last_cell", {"A", "B"}, 1, {"X", "Y"}, {"A", "X"}}),
    [](const testing::TestParamInfo<Write> &info) { return std::string(info.param.name); });

TEST(RowCells, TheRecordTextHasEachCellAfterTheMarkAndAMarkWithinACellAsABlank)
{
    const RowCells r = row({"A", QStringLiteral("B") + mark + "C", ""});
    // The last cell is empty, so the text ends in its bare mark: seven characters in all.
    EXPECT_EQ(r.text(), QString(mark) + "A" + mark + "B C" + mark);
    // The text already in out has to stay in front, since the record is appended to it.
    QString out = QStringLiteral("x");
    r.appendRecordText(out, 4); // a fourth cell the row does not have is empty
    EXPECT_EQ(out, QStringLiteral("x") + mark + "A" + mark + "B C" + mark + mark);
    EXPECT_EQ(RowCells().text(), QString());
}

TEST(RowCells, CellsCompareByTextWhateverTheirWidthOrBuffer)
{
    const RowCells latin = row({"AB", "C"});
    // Each temporary vector lives until the end of the whole expression, so its data() stays valid
    // during the withCells call that reads it.
    const RowCells wide = row({"AB", "C"}).withCells(1, std::vector<QString>{euro}.data(), 1).withCells(
        1, std::vector<QString>{"C"}.data(), 1); // widened, then given back its text
    EXPECT_TRUE(latin == wide);
    EXPECT_TRUE(latin.cellEquals(0, wide) && latin.cellEquals(1, wide));
    EXPECT_TRUE(latin.cellEquals(0, QStringLiteral("AB")));
    EXPECT_FALSE(latin.cellEquals(0, QStringLiteral("ab")));
    EXPECT_FALSE(latin.cellEquals(1, QStringLiteral("CD")));
    EXPECT_TRUE(latin.cellEquals(5, QString())); // past the last cell: empty
    EXPECT_FALSE(row({"AB"}) == latin);        // fewer cells
    EXPECT_FALSE(RowCells() == row({""}));     // a row never written is not a row of empty cells
    EXPECT_TRUE(RowCells() == RowCells());
    // Compared cell by cell the two agree, although the rows differ: cell 0 of a row without cells
    // reads as empty.
    EXPECT_TRUE(RowCells().cellEquals(0, row({""})));
}

TEST(RowCells, ARowOfMoreThan65535CharactersKeepsEveryCellAsItGrowsAndShrinks)
{
    const QString big(70000, QLatin1Char('x'));
    const RowCells small = row({"A", "B", "C"});
    // Counted as running ends, the cells now stop at 1, 70001 and 70002, which 16 bits cannot
    // hold.
    const RowCells grown = small.withCells(1, &big, 1);
    EXPECT_EQ(grown.cell(1).size(), 70000);
    EXPECT_EQ(grown.cell(0), "A");
    EXPECT_EQ(grown.cell(2), "C");
    const QString shortText = QStringLiteral("D");
    const RowCells shrunk = grown.withCells(1, &shortText, 1);
    EXPECT_EQ(cellsOf(shrunk), (QStringList{"A", "D", "C"}));
    EXPECT_TRUE(shrunk == row({"A", "D", "C"}));
}

TEST(RowCells, RowsPlacedInABlockOutliveItsRelease)
{
    RowCells::Block block;
    const char chars[] = "CODENAME";
    // Ends are running totals: characters 0 to 4 give CODE and 4 to 8 give NAME.
    const quint32 ends[] = {4, 8};
    RowCells first = block.place(chars, ends, 2, 3); // a third cell the file did not give
    const quint32 oneEnd[] = {2};
    RowCells second = block.place("AB", oneEnd, 1, 2);
    // Both rows are read only after this call, so their text has to survive it.
    block.release();
    const QString written = QStringLiteral("X");
    const RowCells third = RowCells::fromCells(&written, 1, &block); // in a new block
    EXPECT_EQ(cellsOf(first), (QStringList{"CODE", "NAME", ""}));
    EXPECT_EQ(cellsOf(second), (QStringList{"AB", ""}));
    EXPECT_EQ(cellsOf(third), QStringList{"X"});
    const RowCells copy = first;
    // The copy must keep the text alive on its own once the row it came from is gone.
    first = RowCells();
    EXPECT_EQ(copy.cell(1), "NAME");

    // A wide row placed after a row of odd length reads back whole.
    const quint32 oddEnd[] = {3};
    const RowCells odd = block.place("ABC", oddEnd, 1, 1); // two bytes of offset, three characters
    const QString wideText = euro + "X";
    // Two and three bytes make five, while two-byte characters need an even address, so this row
    // cannot simply start at the next free byte.
    const RowCells wide = RowCells::fromCells(&wideText, 1, &block);
    EXPECT_EQ(odd.text(), QString(mark) + "ABC");
    EXPECT_EQ(wide.text(), QString(mark) + euro + "X");

    // Growing adds empty cells at the end, and shrinking drops cells from the end.
    EXPECT_EQ(cellsOf(second.resized(3)), (QStringList{"AB", "", ""}));
    EXPECT_EQ(cellsOf(copy.resized(1)), QStringList{"CODE"});
}
} // namespace
