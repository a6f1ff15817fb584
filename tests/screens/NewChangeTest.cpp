// The record entry screen on the demo plant's truck file and screen: a File Maintenance grid's
// Add, Duplicate and Change, the buttons, the key rules and the layout check.
#include "screens/NewChange.h"

#include "DemoScreenFixture.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "screens/ImgParser.h"
#include "screens/ScreenControls.h"
#include "startup/core/SiteValues.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Truck layout columns (field number = column + 1).
constexpr int colCompany = 1, colCode = 3, colHauler = 4, colUnit = 6, colInsurance = 7;
} // namespace

class RecordEntry : public DemoScreenFixture {
protected:
    // Loads the truck file into the grid, shown as the program's test mode shows it (modeless),
    // so that its buttons can be clicked.
    void load()
    {
        GridShared::instance().ShowGridsOnLoad = true;
        g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
        GridShared::instance().ShowGridsOnLoad = false;
        ASSERT_GT(g.Rows(), 3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QStringLiteral("stdTruck.rlf"));
        ASSERT_TRUE(screen.IRead());
    }

    // Runs `act` once the screen shows; a screen that stays open afterwards fails the test.
    void onScreen(std::function<void()> act)
    {
        whenShown(screen, [this, act] {
            // The user's input goes to the screen once it is in front.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
            act();
            if (screen.isVisible())
                QTimer::singleShot(3000, &screen, [this] {
                    if (screen.isVisible()) {
                        ADD_FAILURE() << "the screen stayed open";
                        screen.done(0);
                    }
                });
        });
    }
    QLineEdit *field(int order) const
    {
        return qobject_cast<QLineEdit *>(screen.IRead()->GetField(QString::number(order)));
    }
    QPushButton *button(const char *name) const { return screen.findChild<QPushButton *>(QLatin1String(name)); }
    void click(const char *name) { WindowInput::click(button(name)); }
    // Types the text into the field in place of what it holds, clicking first the tab of the
    // folder that holds it when that folder is not in front.
    void retype(int order, const QString &text)
    {
        ASSERT_NO_FATAL_FAILURE(showFolderOf(field(order)));
        WindowInput::retype(field(order), text);
    }
    QStringList rowCells(int row) const
    {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(row, c);
        return cells;
    }
};

TEST_F(RecordEntry, ChangeWritesTheRowOnceWithAChangeEntry)
{
    load();
    g.SetRow(2);
    QStringList expected = rowCells(2);
    const size_t before = g.EditList().size();
    onScreen([&] {
        EXPECT_EQ(field(4)->text(), expected[colCode]);
        retype(5, QStringLiteral("NEWHAUL"));
        click("cmdOK");
    });
    WindowInput::click(g.cmdChange);
    expected[colHauler] = QStringLiteral("NEWHAUL");
    EXPECT_EQ(rowCells(2), expected);
    ASSERT_EQ(g.EditList().size(), before + 1);
    EXPECT_EQ(g.EditList().back().EditType, "C");
    EXPECT_EQ(g.EditList().back().GridRow, 2);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// What counts as a change: numbers by value, text exactly; an untouched screen writes nothing.
TEST_F(RecordEntry, OnlyARealChangeIsWritten)
{
    load();
    g.SetRow(1);
    const QString company = g.TextMatrix(1, colCompany), hauler = g.TextMatrix(1, colHauler);
    ASSERT_EQ(company, "1");
    ASSERT_FALSE(hauler.isEmpty());
    struct Case {
        int order;
        QString typed;
        bool change;
    };
    const Case cases[] = {
        {0, QString(), false},                // nothing typed
        {12, QStringLiteral("0600"), false},  // 600 against 0600 in a numeric column
        {5, hauler.toLower(), true},          // letter case counts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const size_t before = g.EditList().size();
        const QStringList cells = rowCells(1);
        onScreen([&] {
            if (c.order)
                retype(c.order, c.typed);
            click("cmdOK");
        });
        WindowInput::click(g.cmdChange);
        EXPECT_EQ(g.EditList().size(), before + (c.change ? 1 : 0));
        if (!c.change)
            EXPECT_EQ(rowCells(1), cells);
    }
    // The grid holds the typed hauler as the data file stores text, in capitals.
    EXPECT_EQ(g.TextMatrix(1, colHauler), hauler);
}

TEST_F(RecordEntry, AddDuplicateAndCancelThroughTheRecordCommands)
{
    load();
    const int rows = g.Rows();
    // Add: the new row comes with company, plant and code; key fields are yellow and editable.
    onScreen([&] {
        EXPECT_EQ(screen.windowTitle(), "Enter or Change Additional Information");
        EXPECT_EQ(field(4)->text(), "NEW5");
        EXPECT_TRUE(field(4)->isEnabled());
        EXPECT_EQ(field(4)->palette().color(QPalette::Base), QColor(255, 255, 0));
        retype(7, QStringLiteral("UNIT 9"));
        click("cmdOK");
    });
    g.CopyRow(false);
    ASSERT_EQ(g.Rows(), rows + 1);
    EXPECT_EQ(g.TextMatrix(rows, colCode), "NEW5");
    EXPECT_EQ(g.TextMatrix(rows, colUnit), "UNIT 9");
    // The check boxes left unticked hold the value their pair names for it, as the file's
    // other records do: "Y;N" (fields 19, 33, 74) and "M;S" (field 9).
    EXPECT_EQ(g.TextMatrix(rows, 18), "N");
    EXPECT_EQ(g.TextMatrix(rows, 32), "N");
    EXPECT_EQ(g.TextMatrix(rows, 73), "N");
    EXPECT_EQ(g.TextMatrix(rows, 8), "S");
    EXPECT_EQ(g.EditList().back().EditType, "A");

    // Duplicate of row 2: every cell copied, then changed on the screen.
    g.SetRow(2);
    QStringList copied = rowCells(2);
    onScreen([&] {
        retype(4, QStringLiteral("DUP2"));
        click("cmdOK");
    });
    g.CopyRow(true);
    ASSERT_EQ(g.Rows(), rows + 2);
    copied[0] = g.TextMatrix(rows + 1, 0);
    copied[colCode] = QStringLiteral("DUP2");
    EXPECT_EQ(rowCells(rows + 1), copied);
    EXPECT_EQ(g.EditList().back().EditType, "A");

    // Cancel after an add, by the button and by the title bar: no row, no entry.
    const size_t entries = g.EditList().size();
    onScreen([&] { click("cmdCancel"); });
    g.CopyRow(false);
    onScreen([&] { screen.close(); });
    g.CopyRow(false);
    EXPECT_EQ(g.Rows(), rows + 2);
    EXPECT_EQ(g.EditList().size(), entries);
    EXPECT_TRUE(GridShared::instance().EditCancelled);
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// The File Maintenance window's Add and Duplicate buttons, each screen completed through its
// fields (a text, a list, the tare on the second folder and a check box reached with Tab); the
// window's Exit logs both additions.
TEST_F(RecordEntry, AddAndDuplicateFromTheWindowsButtons)
{
    load();
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const int rows = g.Rows();
    onScreen([&] {
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        retype(5, QStringLiteral("ADDHAUL"));
        auto *type = qobject_cast<QComboBox *>(screen.IRead()->GetField(QStringLiteral("54")));
        ASSERT_TRUE(type);
        type->setFocus();
        WindowInput::key(type, Qt::Key_End);
        // The tare, on the second folder, reached with Tab: its folder comes to the front.
        for (int i = 0; i < 60 && !field(13)->hasFocus(); ++i)
            WindowInput::key(type, Qt::Key_Tab);
        ASSERT_TRUE(field(13)->hasFocus());
        EXPECT_TRUE(field(13)->isVisible());
        WindowInput::key(field(13), Qt::Key_A, Qt::ControlModifier);
        WindowInput::keys(field(13), QStringLiteral("21000"));
        WindowInput::key(field(13), Qt::Key_Tab);
        auto *manual = qobject_cast<QCheckBox *>(QApplication::focusWidget());
        ASSERT_TRUE(manual);
        EXPECT_EQ(manual->text(), "Tare typed by hand");
        WindowInput::key(manual, Qt::Key_Space);
        click("cmdOK");
    });
    WindowInput::click(g.cmdAddRec);
    ASSERT_EQ(g.Rows(), rows + 1);
    EXPECT_EQ(g.TextMatrix(rows, colCode), "NEW5");
    EXPECT_EQ(g.TextMatrix(rows, colHauler), "ADDHAUL");
    EXPECT_EQ(g.TextMatrix(rows, 53).trimmed(), "TRL"); // the last choice of the list
    EXPECT_EQ(g.TextMatrix(rows, 12), "21000");
    EXPECT_EQ(g.TextMatrix(rows, 8), "M"); // typed by hand

    // Truck 103 picked in the grid, then duplicated under another code.
    QTableView *view = g.view();
    const QRect cell = view->visualRect(view->model()->index(2, colCode));
    WindowInput::click(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(g.Row(), 3);
    onScreen([&] {
        EXPECT_EQ(field(4)->text(), "103");
        retype(4, QStringLiteral("DUP3"));
        click("cmdOK");
    });
    WindowInput::click(g.cmdDupRec);
    ASSERT_EQ(g.Rows(), rows + 2);
    EXPECT_EQ(g.TextMatrix(rows + 1, colCode), "DUP3");
    EXPECT_EQ(g.TextMatrix(rows + 1, colHauler), "SMITHTRK");

    WindowInput::click(g.cmdExit);
    const QByteArray logged = folder.read(QStringLiteral("stfTruck.log"));
    EXPECT_EQ(logged.count("\r\nA|"), 2) << logged.constData();
    EXPECT_TRUE(logged.contains("\v1\v1\vNEW5\vADDHAUL\v"));
    EXPECT_TRUE(logged.contains("\v1\v1\vDUP3\vSMITHTRK\v"));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(RecordEntry, NextAndPriorSaveAndStopAtTheEnds)
{
    load();
    const int last = g.Rows() - 1;
    // An added row, then Prior: the addition is kept and recorded, the row before is shown.
    onScreen([&] {
        retype(7, QStringLiteral("UNIT 8"));
        click("cmdPrior");
        EXPECT_EQ(field(4)->text(), g.TextMatrix(last, colCode));
        EXPECT_FALSE(field(4)->isEnabled()); // change mode now
        click("cmdCancel");
    });
    g.CopyRow(false);
    ASSERT_EQ(g.Rows(), last + 2);
    EXPECT_EQ(g.TextMatrix(last + 1, colUnit), "UNIT 8");
    EXPECT_EQ(g.EditList().back().EditType, "A");
    EXPECT_EQ(g.EditList().back().GridRow, last + 1);

    // Next on the last row and Prior on the first: the message, nothing saved.
    prompts.ok().ok();
    g.SetRow(last + 1);
    const size_t entries = g.EditList().size();
    onScreen([&] {
        retype(7, QStringLiteral("UNSAVED"));
        click("cmdNext");
        EXPECT_EQ(g.TextMatrix(last + 1, colUnit), "UNIT 8");
        click("cmdCancel");
    });
    WindowInput::click(g.cmdChange);
    g.SetRow(1);
    onScreen([&] {
        click("cmdPrior");
        click("cmdCancel");
    });
    WindowInput::click(g.cmdChange);
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[0].text, "You have reached the last record.");
    EXPECT_EQ(prompts.seen()[1].text, "You have reached the first record.");
    EXPECT_EQ(prompts.seen()[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(g.EditList().size(), entries);
}

// Escape leaves the screen as Cancel does, but asks first when something was typed: No discards
// it, Cancel stays on the screen with what was typed, Yes saves it as Done does. With nothing
// typed it asks nothing; on an added record No takes the record away as Cancel does.
TEST_F(RecordEntry, EscapeAsksBeforeDiscardingWhatWasTyped)
{
    load();
    g.SetRow(2);
    const QString hauler = g.TextMatrix(2, colHauler);
    const size_t entries = g.EditList().size();
    const auto escape = [this] { WindowInput::key(QApplication::focusWidget(), Qt::Key_Escape); };

    onScreen(escape);
    WindowInput::click(g.cmdChange);
    EXPECT_TRUE(prompts.seen().isEmpty());

    prompts.no();
    onScreen([&] {
        retype(5, QStringLiteral("ESCHAUL"));
        escape();
    });
    WindowInput::click(g.cmdChange);
    EXPECT_EQ(g.TextMatrix(2, colHauler), hauler);
    EXPECT_EQ(g.EditList().size(), entries);

    prompts.cancel().yes();
    bool stayed = false;
    QString kept;
    onScreen([&] {
        retype(5, QStringLiteral("ESCHAUL"));
        escape();
        stayed = screen.isVisible();
        kept = field(5)->text();
        if (stayed)
            escape();
    });
    WindowInput::click(g.cmdChange);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(kept, "ESCHAUL");
    EXPECT_EQ(g.TextMatrix(2, colHauler), "ESCHAUL");
    ASSERT_EQ(g.EditList().size(), entries + 1);
    EXPECT_EQ(g.EditList().back().EditType, "C");

    const int rows = g.Rows();
    prompts.no();
    onScreen([&] {
        retype(7, QStringLiteral("UNIT 9"));
        escape();
    });
    g.CopyRow(false);
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(g.EditList().size(), entries + 1);

    ASSERT_EQ(prompts.seen().size(), 4);
    for (const PromptRequest &question : prompts.seen()) {
        EXPECT_EQ(question.title, "You have unsaved changes.");
        EXPECT_EQ(question.buttons, PromptButtons::YesNoCancel);
    }
}

TEST_F(RecordEntry, KeyFieldsAreDisabledWhenChanging)
{
    load();
    g.SetRow(1);
    onScreen([&] {
        EXPECT_FALSE(field(4)->isEnabled());
        EXPECT_NE(field(4)->palette().color(QPalette::Base), QColor(255, 255, 0));
        EXPECT_TRUE(field(5)->isEnabled());
        click("cmdCancel");
    });
    WindowInput::click(g.cmdChange);
    EXPECT_EQ(g.Rows() - 1, g.FileRows()); // Cancel after a change removes nothing
}

// Typing six digits into a date field: slashes put in, the caret past them; Auto Tab moves on
// after the last digit; Enter always moves on.
TEST_F(RecordEntry, DateMaskAutoTabAndEnter)
{
    load();
    onScreen([&] {
        screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(true);
        screen.activateWindow();
        QLineEdit *date = field(8);
        date->clear();
        WindowInput::click(date);
        for (Qt::Key k : {Qt::Key_0, Qt::Key_1, Qt::Key_0, Qt::Key_2, Qt::Key_0, Qt::Key_3})
            WindowInput::key(date, k);
        EXPECT_EQ(date->text(), "01/02/03");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !date->hasFocus(); }));
        QLineEdit *unit = field(7);
        WindowInput::click(unit);
        WindowInput::key(unit, Qt::Key_Return);
        EXPECT_FALSE(unit->hasFocus());
        EXPECT_TRUE(screen.isVisible()); // Enter is no Done
        click("cmdOK");
    });
    g.CopyRow(false);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, colInsurance), "01/02/03");
}

// With Auto Tab on, a field whose whole text is selected and typed over keeps every key typed:
// the focus moves on once the field is full, not at the first key (which would carry the rest
// into the next fields).
TEST_F(RecordEntry, AutoTabKeepsTheKeysOfAFieldTypedOverWhole)
{
    load();
    g.SetRow(1);
    QString tareTime, prevTare, prevTareBefore;
    onScreen([&] {
        screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(true);
        prevTareBefore = field(16)->text();
        retype(12, QStringLiteral("0745")); // TARE TIME, 4 digits, all selected first
        ASSERT_TRUE(QTest::qWaitFor([&] { return !field(12)->hasFocus(); }));
        tareTime = field(12)->text().trimmed();
        prevTare = field(16)->text();
        click("cmdCancel");
    });
    WindowInput::click(g.cmdChange);
    EXPECT_EQ(tareTime, "745");
    EXPECT_EQ(prevTare, prevTareBefore);
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// Two layout fields without a control: two messages, in column order; the screen still works.
TEST_F(RecordEntry, FieldsMissingFromTheScreenFileAreReportedInColumnOrder)
{
    QFile img(folder.file(QStringLiteral("stiTruck.img")));
    ASSERT_TRUE(img.open(QIODevice::ReadOnly));
    QByteArray text = img.readAll();
    img.close();
    text.replace("\tfield O 7 C20 L4 W10 Tab 3\r\n", "");
    text.replace("\tfield O 5 C20 L2.5 W10 Tab 2\r\n", "");
    folder.write(QStringLiteral("stiTruck.img"), text);
    prompts.ok().ok();
    load();
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[0].text, "Order 5,  HAULER,  was defined in the RLF but not in the IMG file.");
    EXPECT_EQ(prompts.seen()[0].title, "RLF/IMG Inconsistency Error");
    EXPECT_EQ(prompts.seen()[1].text, "Order 7,  UNIT NAME,  was defined in the RLF but not in the IMG file.");

    // A column with no control keeps its cell exactly.
    g.SetRow(1);
    QStringList expected = rowCells(1);
    onScreen([&] {
        retype(60, QStringLiteral("A DRIVER"));
        click("cmdOK");
    });
    WindowInput::click(g.cmdChange);
    expected[59] = QStringLiteral("A DRIVER");
    EXPECT_EQ(rowCells(1), expected);
}

// A second screen file loaded replaces the first: no control of the first is left over.
// "search F3 O 4 V "Find Truck" T 1" in the truck screen file: F3 on the grid opens the find
// panel on the truck code with that text selected.
TEST_F(RecordEntry, TheScreensSearchLinesAreTheGridsQuickSearchKeys)
{
    load();
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    WindowInput::key(&g, Qt::Key_F3);
    ASSERT_TRUE(g.FindPanelOpen());
    EXPECT_EQ(g.cmbFields->currentIndex(), 4); // "All Fields" first, then column 3, the fourth field
    EXPECT_EQ(g.cmbFind->currentText(), "Find Truck");
}

// Each master-file button sets the screen up again before it loads the file for browsing: the
// screen's search lines then stand once in the grid's quick-search keys, and the load keeps them.
TEST_F(RecordEntry, SettingTheScreenUpAgainLeavesOneSetOfQuickSearchKeys)
{
    load();
    g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QStringLiteral("stdTruck.rlf"));
    g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
    ASSERT_EQ(g.SearchKeys.size(), 2); // element 0 is never used
    EXPECT_EQ(g.SearchKeys[1].KeyCode, 114);
    EXPECT_EQ(g.SearchKeys[1].FieldIndex, 4);
    EXPECT_EQ(g.SearchKeys[1].FindText, "Find Truck");
    EXPECT_EQ(g.SearchKeys[1].TypeIndex, 1);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    WindowInput::key(&g, Qt::Key_F3);
    ASSERT_TRUE(g.FindPanelOpen());
    EXPECT_EQ(g.cmbFields->currentIndex(), 4);
    EXPECT_EQ(g.cmbFind->currentText(), "Find Truck");
}

TEST_F(RecordEntry, AnotherScreenReplacesTheFirst)
{
    load();
    ASSERT_TRUE(field(4));
    const int controls = int(screen.findChildren<QLineEdit *>().size());
    g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QStringLiteral("stdTruck.rlf"));
    EXPECT_EQ(screen.findChildren<QLineEdit *>().size(), controls);
    EXPECT_EQ(screen.findChildren<QLineEdit *>(QStringLiteral("txtField1")).size(), 1);
}

// Pages: one whose controls fit has no scroll bar; a tall one scrolls, and showing a field at
// its foot scrolls it into view.
TEST_F(RecordEntry, PagesScrollToShowTheirFields)
{
    load();
    g.SetRow(1);
    onScreen([&] {
        QScrollBar *bar = screen.VScroll();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(bar->value(), 0);
        screen.resize(screen.width(), 260);
        QWidget *page1 = screen.page(1);
        ASSERT_GT(page1->height(), bar->height());
        EXPECT_TRUE(bar->isVisible());
        QLineEdit *low = field(59); // W/C expires, at the foot of the page
        screen.ScrollToControl(low);
        const int top = low->y() + page1->y();
        EXPECT_GE(top, 0);
        EXPECT_LE(top + low->height(), screen.frmContain()->height());
        click("cmdCancel");
    });
    WindowInput::click(g.cmdChange);
}

// The truck screen, each folder: set DAVUVAVA_SCREENSHOT to a file name prefix to keep pictures.
TEST_F(RecordEntry, TruckScreenFolders)
{
    load();
    g.SetRow(1);
    const QString prefix = qEnvironmentVariable("DAVUVAVA_SCREENSHOT");
    onScreen([&] {
        auto *strip = screen.findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
        ASSERT_TRUE(strip);
        EXPECT_GE(strip->Tabs(), 2);
        for (int tab = 1; tab <= strip->Tabs(); ++tab) {
            strip->SetSelectedTab(tab);
            QApplication::processEvents();
            EXPECT_TRUE(screen.page(tab)->isVisible());
            EXPECT_GE(screen.page(tab)->y() + screen.frmContain()->y(), 0);
            if (!prefix.isEmpty())
                screen.grab().save(prefix + QString::number(tab) + QStringLiteral(".png"));
        }
        click("cmdCancel");
    });
    WindowInput::click(g.cmdChange);
}

// What is typed goes into a field on the folder shown: a folder chosen on the strip (by a click,
// or by the mouse wheel over it, which gives the strip no focus of its own) takes the focus from
// the field left behind, and the next opening, whose focus comes back with the window, brings the
// field's folder forward.
TEST_F(RecordEntry, TheFieldWithTheFocusIsOnTheFolderShown)
{
    load();
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const auto folderOf = [](QWidget *w) {
        for (; w; w = w->parentWidget())
            if (w->parentWidget() && w->parentWidget()->objectName().startsWith(QLatin1String("frmTab")))
                return w->parentWidget()->objectName().mid(6).toInt();
        return -1;
    };
    const auto focusOnFolderShown = [&] {
        QWidget *focus = QApplication::focusWidget();
        const int folder = folderOf(focus);
        return focus && focus->window() == &screen && (folder == 0 || folder == screen.selectedTab());
    };
    g.SetRow(1);
    const QString hauler1 = g.TextMatrix(1, colHauler);
    onScreen([&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return field(5)->hasFocus(); }));
        const int hauler = screen.selectedTab();
        for (const bool byWheel : {false, true}) {
            SCOPED_TRACE(byWheel ? "by the wheel" : "by a click");
            if (byWheel) {
                ASSERT_NO_FATAL_FAILURE(showFolderOf(field(5)));
                WindowInput::click(field(5));
                ASSERT_TRUE(field(5)->hasFocus());
                WindowInput::wheel(screen.findChild<ScreenTabStrip *>(QStringLiteral("tabMain"))->tabBar(), -1);
                ASSERT_EQ(screen.selectedTab(), hauler + 1);
            } else {
                ASSERT_NO_FATAL_FAILURE(showFolderOf(field(13))); // "Tare and Weights"
            }
            EXPECT_TRUE(focusOnFolderShown()) << "focus on folder " << folderOf(QApplication::focusWidget());
            WindowInput::keys(&screen, QStringLiteral("Q"));
            EXPECT_EQ(field(5)->text(), hauler1);
        }
        WindowInput::key(&screen, Qt::Key_Escape);
    });
    WindowInput::click(g.cmdChange);
    ASSERT_FALSE(screen.isVisible());

    g.SetRow(3);
    onScreen([&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return focusOnFolderShown() && field(5)->hasFocus(); }))
            << "folder shown " << screen.selectedTab() << ", focus on folder "
            << folderOf(QApplication::focusWidget());
        WindowInput::keys(&screen, QStringLiteral("Q"));
        auto *typedInto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(typedInto);
        EXPECT_TRUE(typedInto->text().contains(QLatin1Char('Q')));
        EXPECT_EQ(folderOf(typedInto), screen.selectedTab());
        click("cmdCancel");
    });
    WindowInput::click(g.cmdChange);
}

// Each opening has its own caption: a Change after an Add is a change.
TEST_F(RecordEntry, EachOpeningHasItsOwnCaption)
{
    load();
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QStringList captions;
    const auto note = [&] {
        onScreen([&] {
            captions << screen.windowTitle();
            click("cmdCancel");
        });
    };
    note();
    WindowInput::click(g.cmdAddRec);
    g.SetRow(2);
    note();
    WindowInput::click(g.cmdChange);
    note();
    WindowInput::click(g.cmdDupRec);
    note();
    WindowInput::click(g.cmdChange);
    EXPECT_EQ(captions, (QStringList{"Enter or Change Additional Information", "Change a Record",
                                     "Enter or Change Additional Information", "Change a Record"}));
}

// A grid whose screen is not the one set up (another file's, or none) shows no record: a window
// without the file's fields would add a record nobody could fill in.
TEST_F(RecordEntry, AGridWhoseScreenIsNotSetUpShowsNoRecord)
{
    load();
    TickGridForm other;
    GridShared::instance().ShowGridsOnLoad = true;
    other.LoadProgGrid(folder.file(QStringLiteral("stfcust.dat")), folder.file(QStringLiteral("stdcust.rlf")), 300);
    GridShared::instance().ShowGridsOnLoad = false;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const int rows = other.Rows();
    int shown = 0;
    QTimer closer; // a screen that shows anyway is closed at once, each time
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (screen.isVisible()) {
            ++shown;
            screen.done(0);
        }
    });
    closer.start();
    prompts.ok().ok();
    WindowInput::click(other.cmdAddRec);
    other.SetRow(1);
    WindowInput::click(other.cmdChange);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(other.Rows(), rows);
    EXPECT_EQ(other.EditCount(QStringLiteral("A")), 0);
    EXPECT_EQ(other.EditCount(QStringLiteral("C")), 0);
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_EQ(prompts.seen()[0].text, "This record cannot be shown: the screen of its file is not set up.");
}
