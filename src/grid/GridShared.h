#pragma once
#include <QString>

// Values that the whole program shares with every data grid: how a grid loads and whether it
// shows itself, and what the record commands and the record entry screen hand between them.
// Start-up and the ticketing window set them; the grid and the record entry screen read them.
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

    // A record added without copying (CopyRow) gets in its columns 1, 2 and 3 the company and
    // plant chosen at start-up (SiteValues) and this code of the master record being added.
    QString NewRecordCode;
    // A record whose key has two parts (a job: its customer, then its own code) also gets this
    // in column 4.
    QString NewRecordSubCode;
    // The data file the two codes were handed over for: only the next addition to that file
    // takes them, and every addition clears them.
    QString NewRecordFile;
    void HandOverNewRecord(const QString &file, const QString &code, const QString &subCode = QString())
    {
        NewRecordFile = file;
        NewRecordCode = code;
        NewRecordSubCode = subCode;
    }
    // Set by the record entry screen's Cancel; read by the ticketing window after the screen closed.
    bool EditCancelled = false;
    // The ticketing window opened the record entry screen: OK and Cancel unload it.
    bool OpenedFromTicket = false;
};
