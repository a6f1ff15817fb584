#pragma once

// Values that the whole program shares with every data grid: how a grid loads and whether it
// shows itself. Start-up and the ticketing window set them; LoadProgGrid and LoadRecord read them.
class GridShared {
public:
    static GridShared &instance();
    // Back to the values the program starts with.
    void reset() { *this = GridShared(); }

    // 0 = interactive editing (the grid window is shown modally), 1 = hidden table whose
    // LoadRecord fills columns 0-10 only, any other value = hidden table with every column.
    int GridLoadMode = 0;
    // Test mode: every grid is shown modeless while it loads, whatever GridLoadMode says.
    bool ShowGridsOnLoad = false;
};
