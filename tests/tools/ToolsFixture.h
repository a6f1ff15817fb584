#pragma once
// A grid form on a small data file, "stftool.dat" with its layout "stdtool.rlf": the fields
// CODE, NAME and RATE (two implied decimals) and three records, in a folder of the test's own.
#include "grid/TickGridForm.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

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
