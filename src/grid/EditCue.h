#pragma once
#include "grid/core/RowCells.h"

// One item of the undo or redo stack. An add or a delete names only its entry; a change also
// carries the row's cells after and before it.
struct EditCue {
    int Entry = 0;
    bool IsChange = false;
    RowCells NewCells;
    RowCells OldCells;
};
