/*
 * Builds the small grid the tool tests run on: shared state is cleared, the layout and data files
 * are written to the folder, and the grid is loaded from them. The window fixture adds the
 * installed tools on top, runs a test's steps inside the modal window and drives its menus.
 */
#include "ToolsFixture.h"

#include "grid/FileMaintTools.h"
#include "grid/GridFixture.h"
#include "grid/ModalWindow.h"
#include "grid/GridShared.h"
#include "grid/RecordIoBlock.h"
#include "support/MenuItems.h"
#include "tools/ToolEntries.h"

namespace {
// The fields end at column 27 (21 + 7 - 1), so each record has room to spare.
constexpr int recLen = 32;
}

void ToolsFixture::SetUp()
{
    GridShared::instance().reset();
    RecordIoBlock::shared().reset();
    folder.write("stdtool.rlf", rlfFile({{1, "CODE", 1, 6, "", false, 6, ' ', 'K'},
                                         {2, "NAME", 7, 14, "", false, 14},
                                         {3, "RATE", 21, 7, "D2", true, 8}}));
    loadGrid();
}

void ToolsFixture::TearDown()
{
    GridShared::instance().reset();
    RecordIoBlock::shared().reset();
}

void ToolsFixture::loadGrid()
{
    GridShared::instance().GridLoadMode = 2;
    // With two implied decimals, "0001250" is 12.50.
    folder.write("stftool.dat", datBytes({recordData(recLen - 2, {{1, "000001"}, {7, "GRAVEL"}, {21, "0001250"}}),
                                          recordData(recLen - 2, {{1, "000002"}, {7, "SAND"}, {21, "0000975"}}),
                                          recordData(recLen - 2, {{1, "000003"}, {7, "STONE"}, {21, "0002000"}})},
                                         recLen));
    grid.LoadProgGrid("stftool.dat", "stdtool.rlf", recLen);
    // One row more than the three records: the first record is row 1, while columns count from 0.
    ASSERT_EQ(grid.Rows(), 4);
    ASSERT_EQ(grid.Cols(), 3);
}

void ToolsFixture::change(int row, int col, const QString &text)
{
    // Must come before the new text is set, while the row still holds the old.
    grid.PreEdit(row, "C");
    grid.SetTextMatrix(row, col, text);
    grid.AddEditedRow(row, "C");
}

void ToolWindowsFixture::SetUp()
{
    ToolsFixture::SetUp();
    ::ToolEntries::Install();
}

void ToolWindowsFixture::TearDown()
{
    FileMaintTools::instance().reset();
    ToolsFixture::TearDown();
}

void ToolWindowsFixture::whileOpen(const std::function<void()> &steps)
{
    openModal(grid, "stftool.dat", "stdtool.rlf", recLen, steps);
}

void ToolWindowsFixture::choose(const QString &menu, const QString &caption)
{
    QAction *item = menuItem(grid.menuBar, menu, caption);
    // A failure returns from here only; the caller's steps go on.
    ASSERT_NE(item, nullptr) << caption.toStdString();
    item->trigger();
}
