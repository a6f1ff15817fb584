// The load-only window on the demo truck file: its pairs from a "loadonly:" line, OK loading only
// the matching trucks when the file is next loaded for browsing, values remembered, and Quit
// leaving through the program's event loop once the pending edits are logged.
#include "tools/frmLoadOnly.h"

#include "grid/GridShared.h"
#include "grid/TickGridEntryOwner.h"
#include "grid/TickGridForm.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

class LoadOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString demo = QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/");
        for (const char *name : {"stfTruck.dat", "stdTruck.rlf"})
            QFile::copy(demo + QLatin1String(name), folder.file(QLatin1String(name)));
        GridShared::instance().GridLoadMode = 2;
        g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
        ASSERT_GT(g.Rows(), 3);
    }
    int shownRows() const { return int(shownCodes().size()); }
    QStringList shownCodes() const
    {
        QStringList codes;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.RowHidden(r))
                codes << g.FileText(g.FileRow(r), 3).trimmed();
        return codes;
    }
    // The truck codes shown while the file is loaded again for browsing (the window closed at once).
    QStringList browse()
    {
        QStringList shown;
        whenShown(g, [&] {
            shown = shownCodes();
            g.close();
        });
        GridShared::instance().GridLoadMode = 0;
        g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
        GridShared::instance().GridLoadMode = 2;
        return shown;
    }

    TempFolder folder;
    ScriptedPrompts prompts;
    TickGridForm g;
    TickGridEntryOwner owner{&g};
};

TEST_F(LoadOnly, OkLoadsOnlyTheRecordsHoldingTheValuesTyped)
{
    const int all = shownRows();
    {
        frmLoadOnly w(owner);
        w.Fill(QStringLiteral("O 2 O 4 I \"Only these trucks\" T \"Load Trucks\""));
        EXPECT_EQ(w.windowTitle(), "Load Trucks ");
        EXPECT_EQ(w.lblInfo->text(), "Only these trucks ");
        EXPECT_EQ(w.lblField[0]->text(), "TRUCK COMPANY");
        EXPECT_EQ(w.lblField[1]->text(), "TRUCK CODE");
        EXPECT_TRUE(w.txtValue[2]->isHidden());
        whenShown(w, [&] {
            WindowInput::typeInto(w.txtValue[0], QStringLiteral("1"));
            WindowInput::typeInto(w.txtValue[1], QStringLiteral("102"));
            WindowInput::click(w.cmdOKButton);
        });
        EXPECT_EQ(w.exec(), QDialog::Accepted); // modal, as the program opens it
    }
    // The table in hand keeps every record; the load that shows the file for browsing holds the
    // matching truck only, and the table is whole again once the window closed.
    EXPECT_EQ(shownRows(), all);
    EXPECT_EQ(browse(), QStringList{"102"});
    EXPECT_EQ(shownRows(), all);
    EXPECT_EQ(browse().size(), all); // the values served one load

    // The values come back next time, also after Load All Records, which filters nothing.
    {
        frmLoadOnly w(owner);
        w.Fill(QStringLiteral("O 2 O 4"));
        EXPECT_EQ(w.txtValue[0]->text(), "1");
        EXPECT_EQ(w.txtValue[1]->text(), "102");
        whenShown(w, [&] {
            WindowInput::retype(w.txtValue[1], QStringLiteral("103"));
            WindowInput::click(w.cmdLoadAll);
        });
        EXPECT_EQ(w.exec(), QDialog::Rejected);
    }
    EXPECT_EQ(browse().size(), all);
    frmLoadOnly again(owner);
    EXPECT_EQ(again.txtValue[1]->text(), "103");
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// Quit ends the program's event loop, so that the program closes its windows as at any other
// end, instead of stopping on the spot; the pending edits of the grids are logged first.
TEST_F(LoadOnly, QuitLeavesThroughTheEventLoop)
{
    g.PreEdit(2, QStringLiteral("C"));
    g.SetTextMatrix(2, 4, QStringLiteral("QUITHAUL"));
    g.AddEditedRow(2, QStringLiteral("C"));
    ASSERT_FALSE(QFile::exists(folder.file(QStringLiteral("stfTruck.log"))));
    frmLoadOnly w(owner);
    w.Fill(QStringLiteral("O 4"));
    // The program's own event loop, as main runs it: an end asked of it outside that loop would
    // stay pending and end at once every modal window the next test opens.
    bool ended = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        if (w.isVisible()) {
            poll.stop();
            WindowInput::click(w.cmdQuit);
        }
    });
    poll.start(5);
    QTimer neverCloses; // a window that never closes
    neverCloses.setSingleShot(true);
    QObject::connect(&neverCloses, &QTimer::timeout, &w, [] { QCoreApplication::exit(1); });
    neverCloses.start(120000);
    QTimer::singleShot(0, &w, [&] {
        w.exec();
        ended = true;
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(w.isVisible());
    const QByteArray logged = folder.read(QStringLiteral("stfTruck.log"));
    EXPECT_EQ(logged.count("\r\nC|"), 1) << logged.constData();
    EXPECT_TRUE(logged.contains("\v102\vQUITHAUL\v")); // the fields stand between bytes 11
}

// The values typed to narrow a load are values of the fields they are compared with: each is
// taken whole, in any form its field takes ("01" for company 1, "123127" for the date 12/31/27),
// or refused by a message naming the field and quoting the text; the box then shows what it had
// and the window stays, the same text refused again as often as it is typed.
TEST_F(LoadOnly, AValueTypedIsAValueOfItsFieldOrIsRefused)
{
    const QString notDate = "is not a date. Type the month, the day and the year: 12/31/27 or 123127";
    const struct {
        int box;
        const char *typed;
        QString said;
    } refused[] = {
        {0, "ab", "TRUCK COMPANY: \"ab\" is not a number"},
        {0, "7b", "TRUCK COMPANY: \"7b\" is not a number"},
        {0, "14x25", "TRUCK COMPANY: \"14x25\" is not a number"},
        {0, "1.2.3", "TRUCK COMPANY: \"1.2.3\" is not a number"},
        {0, "- 5", "TRUCK COMPANY: \"- 5\" is not a number"},
        {0, "14.00", "TRUCK COMPANY: \"14.00\" is not a whole number"},
        {0, "1234", "TRUCK COMPANY: \"1234\" is too large for its field"},
        {1, "OWNER-TRUCKS", "HAULER: \"OWNER-TRUCKS\" is longer than its 10 characters"},
        {2, "13/45/26", "INSURANCE EXPIRES: \"13/45/26\" " + notDate},
        {2, "12/31/2027", "INSURANCE EXPIRES: \"12/31/2027\" " + notDate},
        {2, "7b", "INSURANCE EXPIRES: \"7b\" " + notDate},
    };
    prompts.acceptAllMessages();
    QStringList stayed, had, shownAfter;
    whenModalShows<frmLoadOnly>(g, [&](frmLoadOnly *w) {
        for (int time = 1; time <= 2; ++time)
            for (const auto &c : refused) {
                QLineEdit *box = w->txtValue[c.box];
                had << box->text();
                WindowInput::retype(box, QLatin1String(c.typed));
                WindowInput::key(box, Qt::Key_Return);
                if (w->isVisible())
                    stayed << QLatin1String(c.typed);
                shownAfter << box->text();
            }
        WindowInput::retype(w->txtValue[0], QStringLiteral("01"));
        WindowInput::retype(w->txtValue[1], QStringLiteral("own"));
        WindowInput::retype(w->txtValue[2], QStringLiteral("123127"));
        WindowInput::key(w->txtValue[2], Qt::Key_Return);
    });
    frmLoadOnly::Show(QStringLiteral("O 2 O 5 O 8"), owner); // as the record screen opens it, modal
    QStringList typed, said;
    for (int time = 1; time <= 2; ++time)
        for (const auto &c : refused) {
            typed << QLatin1String(c.typed);
            said << c.said + ". It is not taken.";
        }
    EXPECT_EQ(stayed, typed);
    EXPECT_EQ(shownAfter, had);
    EXPECT_EQ(prompts.texts(), said);
    // Company 1, hauler OWN, insured to 12/31/27: trucks 102, 108, 114 and 120.
    EXPECT_EQ(browse(), (QStringList{"102", "108", "114", "120"}));
}
