#pragma once
#include <QString>
#include <functional>

class TickGridForm;

// The tools the File Maintenance window opens: the search and replace set-up, the replace
// prompt, the edit-log viewer, the help window, the grid options dialog and the about box.
// The tools' own library installs each entry; an entry not installed tells the user that its
// tool is not built yet and does nothing else.
class FileMaintTools {
public:
    static FileMaintTools &instance();
    // Every entry back to "not built yet".
    void reset() { *this = FileMaintTools(); }

    // The search and replace set-up of a window, on its search tab or its replace tab.
    std::function<void(TickGridForm &)> ShowSearch;
    std::function<void(TickGridForm &)> ShowReplace;
    // The replace prompt of a window's replace pass: the text to put in the cell, or "#nullRep#"
    // for none. CancelSearch tells that the user asked to stop the whole pass.
    std::function<QString(TickGridForm &, qint32 Row, int Col, const QString &Old, const QString &Default, bool &CancelSearch)>
        GetReplacement;
    // The edit-log viewer of a window's data file; File is the log's own path.
    std::function<void(TickGridForm &, const QString &File)> ReadLog;
    // The help window of a window's data file: a field's help, the general help, a field's notes.
    std::function<void(TickGridForm &, int Col)> ShowFieldHelp;
    std::function<void(TickGridForm &)> ShowGeneralHelp;
    std::function<void(TickGridForm &, int Col)> ShowNotes;
    // The grid options dialog, shown modal; it edits "GridOpts" of the "FileMnt" options file.
    std::function<void(TickGridForm &)> ShowGridOptions;
    std::function<void(TickGridForm &)> ShowAbout;

    // The message of a tool not built yet.
    static void NotBuilt(const QString &tool);

private:
    FileMaintTools();
};
