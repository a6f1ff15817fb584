#pragma once
#include "screens/NewChange.h"

#include <QStringList>

// The program's start as main runs it, over an application object that already exists: the Qt
// dialogs behind the prompts, the File Maintenance tools, the one record entry screen of every
// grid and the ticketing window, then the start-up of the plant in the current folder (or test
// mode). main and the end-to-end tests run this same start. The object lives while the
// application's event loop runs; its end deletes the ticketing window and puts the start-up back.
class ProgramStart {
public:
    ProgramStart();
    ~ProgramStart();
    ProgramStart(const ProgramStart &) = delete;
    ProgramStart &operator=(const ProgramStart &) = delete;

    // Starts the program with its command-line arguments: 0 once the ticketing window shows,
    // otherwise the exit code (start-up stopped after a message saying why).
    int Start(const QStringList &arguments);

private:
    NewChange m_recordEntryScreen; // the one record entry screen of every grid
};
