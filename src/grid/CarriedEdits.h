#pragma once

class TickGridForm;

// Carries the active entries of one grid's edit list into a grid newly read from the same data
// file: added rows are added again, changes laid over the rows of their records and deletions
// made again, each recorded in the new grid's own edit list. A record the new grid does not show
// (another section, or a file now shorter) is passed by.
void CarryEdits(const TickGridForm &from, TickGridForm &into);
