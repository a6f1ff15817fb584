#pragma once
// The program as it ships, run in this process: a fresh copy of the demo plant in a temporary
// folder, the very start main runs (ProgramStart) and the application's own event loop. A test
// gives a script that runs inside that loop and uses the program only through its windows:
// input delivered to each window's QWindow (WindowInput), controls found by their names, results
// read from outside (data files, edit logs, printed PDF text, window titles, message texts).
// A failing test leaves a picture of every window and the program's output under
// build/Testing/e2e/<test>/, beside ctest's own log.
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class FailureRecorder;

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program in the plant folder with these arguments and runs `script` inside its
    // event loop; returns the program's exit code once its loop ends (Exit closes the last window).
    // A script that returns with the program still running (a failed step) closes it.
    int runProgram(const std::function<void()> &script, const QStringList &arguments = {});

public:

    // The shown top-level window of this name (objectName), once it shows; nullptr after 10 s.
    static QWidget *waitForWindow(const QString &objectName);
    // The shown top-level window holding a control of this name, once it shows.
    static QWidget *waitForWindowWith(const QString &controlName);
    // The first shown top-level window that `matches`, once it shows; nullptr after 10 s.
    static QWidget *waitForWindowThat(const std::function<bool(QWidget *)> &matches, const QString &what);
    // The control of this name in a window (fails the test when it is not there).
    template <typename T = QWidget> static T *control(QWidget *window, const QString &name)
    {
        T *found = window ? window->findChild<T *>(name) : nullptr;
        EXPECT_TRUE(found) << "no control " << name.toStdString() << " in "
                           << (window ? window->objectName().toStdString() : std::string("no window"));
        return found;
    }
    // Waits until the window is no longer shown (or deleted): take the pointer before the window
    // may close.
    static bool waitClosed(const QPointer<QWidget> &window);

    // The text a box or label of the window shows, without blanks around it.
    static QString shownText(QWidget *window, const char *name);

    // Input through the window, as a user gives it.
    static void press(QPushButton *button) { WindowInput::click(button); }
    // Replaces what a text box holds: clicked into, its text selected, the new text typed.
    static void typeOver(QWidget *box, const QString &text);
    // A list's code typed over its text, then Enter: the list chooses as for a user.
    static void typeChoice(QComboBox *list, const QString &text);
    // A list's entry chosen in its drop-down with the mouse.
    static void pickInDropDown(QComboBox *list, const QString &text);
    // Runs `act` on the next window of this name (or holding a control of this name) to show modally (the command that opens it waits in it).
    static void whenWindowShows(const QString &objectName, std::function<void(QWidget *)> act);

    // Presses the master-file button of the ticketing window and runs `steps` in the File
    // Maintenance window it opens (of this name), which Escape then closes.
    static void browse(QWidget *ticketing, const QString &button, const QString &windowName,
                       const std::function<void(QWidget *)> &steps);
    // The entries of an edit log: each line after the count, split at "|".
    static QList<QList<QByteArray>> logEntries(const QByteArray &log);
    // View, Edit Log in a File Maintenance window: the viewer's rows as it shows them in its grid
    // (of each row that shows anything, the cells of `columns` joined by " | ", blanks around each
    // cell left out); the viewer is closed again.
    static QStringList viewEditLog(QWidget *fileMaintenance, const QList<int> &columns);

    // Chooses the entry (a printer, or "PDF file") in the printer chooser once it shows, then OK;
    // *shown tells whether it did.
    static void choosePrinterWhenAsked(const QString &entry, bool *shown = nullptr);

    // Reprint a Ticket of the ticketing window for this ticket number, the first print of the run:
    // the printer is chosen (the PDF queue) when asked. The PDF it made.
    QStringList reprintFirstTime(QWidget *ticketing, const QString &ticket);

    // The PDF files the print queue made since the test started, oldest first, once `count`
    // are complete (two minutes at most: the run's queue prints the jobs of every test in turn).
    QStringList waitForPdfs(int count) const;
    // The text of a PDF file (pdftotext -layout).
    static QString pdfText(const QString &pdf);

protected:
    // The plant folder and its files.
    std::unique_ptr<TempFolder> plant;
    QString plantFile(const QString &name) const;
    QByteArray readPlantFile(const QString &name) const;

    ScriptedPrompts *prompts = nullptr;

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    FailureRecorder *m_recorder = nullptr;
    QHash<QString, QDateTime> m_pdfsBefore; // the queue's files when the test started, and their times
};
