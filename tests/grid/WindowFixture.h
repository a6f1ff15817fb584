#pragma once
// A File Maintenance window over a small data file written by the test: shown modeless as in
// test mode, or modal as the program shows it (whileOpen), with fresh preferences and the tools
// not built.
#include "GridFixture.h"
#include "ModalWindow.h"

#include "grid/FileMaintTools.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture(QList<RlfField> layout, int recLen) : m_layout(std::move(layout)), m_recLen(recLen) {}
    void SetUp() override
    {
        GridShared::instance().reset();
        GridShared::instance().ShowGridsOnLoad = true; // shown modeless while it loads
        FileMaintTools::instance().reset();
        QFile::remove(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("davuvava/FileMnt.cfg"));
        folder.write("stdwin.rlf", rlfFile(m_layout));
    }
    void TearDown() override
    {
        GridShared::instance().reset();
        FileMaintTools::instance().reset();
    }
    // Writes the records, loads them into the window and waits until every row is read.
    void openRecords(TickGridForm &g, const QList<QByteArray> &records)
    {
        folder.write("stfwin.dat", datBytes(records, m_recLen));
        openDataFile(g);
    }
    // Writes the records and opens the window on them as the program does, modal: the steps run
    // while it is open (ModalWindow.h).
    void whileOpen(TickGridForm &g, const QList<QByteArray> &records, const std::function<void()> &steps)
    {
        folder.write("stfwin.dat", datBytes(records, m_recLen));
        openModal(g, "stfwin.dat", "stdwin.rlf", m_recLen, steps);
    }
    // Loads the data file written as "stfwin.dat" and waits until every row is read.
    void openDataFile(TickGridForm &g)
    {
        g.LoadProgGrid("stfwin.dat", "stdwin.rlf", m_recLen);
        ASSERT_TRUE(g.isVisible());
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.RowLoaded(g.Rows() - 1); }));
    }
    // Picks list item `index` of a drop-down list with the arrow keys, typed into its window as a
    // user types them.
    static void choose(QComboBox *list, int index)
    {
        list->setFocus();
        while (list->currentIndex() < index)
            WindowInput::key(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            WindowInput::key(list, Qt::Key_Up);
    }
    // Types the text into the find panel's find field in place of what it held.
    static void typeFind(TickGridForm &g, const QString &text)
    {
        QLineEdit *find = g.cmbFind->lineEdit();
        WindowInput::click(find);
        WindowInput::key(find, Qt::Key_A, Qt::ControlModifier);
        WindowInput::key(find, Qt::Key_Backspace); // Delete here would delete the record
        WindowInput::keys(find, text);
    }
    // A key typed where the window's focus is, which a user finds in the grid.
    static void keyToGrid(TickGridForm &g, Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        EXPECT_TRUE(g.view()->hasFocus()) << "the grid does not hold the focus";
        WindowInput::key(g.view(), k, mods);
    }

    TempFolder folder;

private:
    QList<RlfField> m_layout;
    int m_recLen;
};
