#pragma once
// A grid form on a small data file, "stftool.dat" with its layout "stdtool.rlf": the fields
// CODE, NAME and RATE (two implied decimals) and three records, in a folder of the test's own.
#include "grid/TickGridForm.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

class ToolsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the grid form on the file (written again first).
    void loadGrid();
    // What the record entry screen does for a change of one cell.
    void change(int row, int col, const QString &text);

    ScriptedPrompts prompts;
    TempFolder folder;
    TickGridForm grid;
};

// The fixture's file opened in the File Maintenance window as the program opens it, modal, with
// the tool windows installed as the program installs them.
class ToolWindowsFixture : public ToolsFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The steps run while the window is open.
    void whileOpen(const std::function<void()> &steps);
    // Chooses the window's menu item by the captions of its menu and its own.
    void choose(const QString &menu, const QString &caption);
};
