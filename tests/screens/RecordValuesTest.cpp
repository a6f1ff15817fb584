// The record entry screen shows and keeps each record's own values: the demo plant's screens
// opened from a shown File Maintenance grid, as its Change and Add buttons open them, and
// worked with input delivered through the windows.
#include "screens/NewChange.h"

#include "DemoScreenFixture.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "screens/ImgParser.h"
#include "screens/ScreenControls.h"
#include "screens/frmListDlg.h"
#include "startup/core/SiteValues.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

class RecordValues : public DemoScreenFixture {
protected:
    void open(const char *dat, const char *layout, int recordLength)
    {
        g.LoadProgGrid(QLatin1String(dat), QLatin1String(layout), recordLength);
        ASSERT_GT(g.Rows(), 3);
        g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QLatin1String(layout));
        ASSERT_TRUE(screen.IRead());
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    }
    // The grid row whose columns hold the values (blanks around aside); 0 when none.
    int rowWith(const QList<QPair<int, QString>> &values)
    {
        for (int r = 1; r < g.Rows(); ++r) {
            bool all = true;
            for (const auto &[col, value] : values)
                all = all && g.TextMatrix(r, col).trimmed() == value;
            if (all)
                return r;
        }
        return 0;
    }
    // Runs `act` on the screen once it shows, after Change is clicked on grid row `row`.
    void change(int row, std::function<void()> act)
    {
        g.SetRow(row);
        whenShown(screen, [this, act] {
            act();
            if (screen.isVisible()) {
                ADD_FAILURE() << "the screen stayed open";
                screen.done(0);
            }
        });
        WindowInput::click(g.cmdChange);
    }
    QWidget *control(int order) const { return screen.IRead()->GetField(QString::number(order)); }
    QPushButton *button(const char *name) const { return screen.findChild<QPushButton *>(QLatin1String(name)); }
    void showTab(int n)
    {
        auto *strip = screen.findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
        ASSERT_TRUE(strip);
        QTabBar *bar = strip->tabBar();
        WindowInput::click(bar, Qt::LeftButton, {}, bar->tabRect(n - 1).center());
        ASSERT_EQ(strip->SelectedTab(), n);
    }
};

// Job-price screen, Add-ons folder: the add-on 1 button on a record holding 25L, one holding
// 3% and one without an add-on. The button keeps its caption, the chooser opens with the
// record's own choice, a second choice that does not fit the 8 characters of ADDON 1 is refused
// with a message naming the field, and what is written stays within the field.
TEST_F(RecordValues, TheListButtonShowsAndKeepsTheRecordsOwnChoice)
{
    open("stfjpd.dat", "stdjpd.rlf", 856);
    constexpr int colJob = 4, colProduct = 5, colAddon1 = 18;
    const int lump = rowWith({{colJob, "A1002"}, {colProduct, "CSAND"}});
    const int percent = rowWith({{colJob, "A1002"}, {colProduct, "MSAND"}});
    const int none = rowWith({{colJob, "A1003"}, {colProduct, "CSAND"}});
    ASSERT_TRUE(lump && percent && none);
    ASSERT_EQ(g.TextMatrix(lump, colAddon1).trimmed(), "25L");
    ASSERT_EQ(g.TextMatrix(percent, colAddon1).trimmed(), "3%");
    ASSERT_EQ(g.TextMatrix(none, colAddon1).trimmed(), "");

    // The chooser the button opens: its chosen entries, then `act` on it.
    const auto choose = [this](QStringList &chosen, std::function<void(frmListDlg *)> act) {
        auto *list = qobject_cast<ScreenListButton *>(control(19));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->Caption(), "Add-on 1...");
        whenModalShows<frmListDlg>(screen, [&chosen, act](frmListDlg *chooser) {
            for (int i = 0; i < chooser->List2->count(); ++i)
                chosen << chooser->List2->item(i)->text();
            act(chooser);
        });
        WindowInput::click(list->cmdButton);
        EXPECT_EQ(list->Caption(), "Add-on 1...");
    };
    const auto add = [](frmListDlg *chooser, int choice) {
        QListWidget *left = chooser->List1;
        WindowInput::click(left->viewport(), Qt::LeftButton, {}, left->visualItemRect(left->item(choice)).center());
        WindowInput::click(chooser->cmdAdd);
    };

    // 25L: shown as chosen; 3% added too needs 16 characters: refused, the record keeps 25L.
    prompts.ok();
    const size_t edits = g.EditList().size();
    QStringList chosen;
    change(lump, [&] {
        showTab(2);
        choose(chosen, [&](frmListDlg *chooser) {
            add(chooser, 1);
            WindowInput::click(chooser->cmdOK);
            // Refused: the chooser stays open with the picks made, to choose fewer.
            EXPECT_TRUE(chooser->isVisible());
            EXPECT_EQ(chooser->List2->count(), 2);
            WindowInput::click(chooser->cmdCancel);
        });
        WindowInput::click(button("cmdOK"));
    });
    EXPECT_EQ(chosen, QStringList{"25 cents a load"});
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "ADDON 1 holds 8 characters; the 2 choices made need 16. Choose fewer.");
    EXPECT_EQ(g.TextMatrix(lump, colAddon1).trimmed(), "25L");
    EXPECT_EQ(g.EditList().size(), edits);

    // 3%: the chooser shows it, not the 25L of the record before; Cancel keeps it.
    chosen.clear();
    change(percent, [&] {
        showTab(2);
        choose(chosen, [](frmListDlg *chooser) { WindowInput::click(chooser->cmdCancel); });
        WindowInput::click(button("cmdOK"));
    });
    EXPECT_EQ(chosen, QStringList{"3 percent of the material"});
    EXPECT_EQ(g.TextMatrix(percent, colAddon1).trimmed(), "3%");
    EXPECT_EQ(g.EditList().size(), edits);

    // No add-on: the chooser opens empty; 3% chosen is written within the field, once.
    chosen.clear();
    change(none, [&] {
        showTab(2);
        choose(chosen, [&](frmListDlg *chooser) {
            add(chooser, 1);
            WindowInput::click(chooser->cmdOK);
        });
        WindowInput::click(button("cmdOK"));
    });
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(g.TextMatrix(none, colAddon1), "3%      "); // 3% left-aligned in 8
    ASSERT_EQ(g.EditList().size(), edits + 1);
    EXPECT_EQ(g.EditList().back().GridRow, none);
    EXPECT_EQ(prompts.seen().size(), 1);
}

// An add-on 1 that is none of the list's choices ("5L") is shown in the chooser, marked as the
// drop-downs mark it, and kept; Remove All takes it away too.
TEST_F(RecordValues, AListValueNotAmongTheChoicesIsShownAndKept)
{
    open("stfjpd.dat", "stdjpd.rlf", 856);
    constexpr int colJob = 4, colProduct = 5, colAddon1 = 18;
    const int row = rowWith({{colJob, "A1003"}, {colProduct, "CSAND"}});
    ASSERT_TRUE(row);
    g.SetTextMatrix(row, colAddon1, QStringLiteral("5L      "));
    const auto openChooser = [this](std::function<void(frmListDlg *)> act) {
        auto *list = qobject_cast<ScreenListButton *>(control(19));
        ASSERT_TRUE(list);
        whenModalShows<frmListDlg>(screen, act);
        WindowInput::click(list->cmdButton);
    };
    QString shown;
    int chosenEntries = -1;
    change(row, [&] {
        showTab(2);
        openChooser([&](frmListDlg *chooser) {
            shown = chooser->lblUnlisted->isVisible() ? chooser->lblUnlisted->text() : QString();
            chosenEntries = chooser->List2->count();
            WindowInput::click(chooser->cmdOK);
        });
        WindowInput::click(button("cmdOK"));
    });
    EXPECT_EQ(shown, "5L - not in the list");
    EXPECT_EQ(chosenEntries, 0);
    EXPECT_EQ(g.TextMatrix(row, colAddon1), "5L      ");

    prompts.yes();
    change(row, [&] {
        showTab(2);
        openChooser([&](frmListDlg *chooser) {
            WindowInput::click(chooser->cmdRemAll);
            EXPECT_FALSE(chooser->lblUnlisted->isVisible());
            WindowInput::click(chooser->cmdOK);
        });
        WindowInput::click(button("cmdOK"));
    });
    EXPECT_EQ(g.TextMatrix(row, colAddon1).trimmed(), "");
}

// A truck whose weigh mode "X" is neither of the list's codes, shown after a truck with "T":
// the drop-down shows X, marked, not the previous truck's choice; Done writes nothing. Choosing
// an entry writes its code.
TEST_F(RecordValues, AValueNotInADropDownIsShownAndKept)
{
    // Weigh mode: field 26, position 130 of the 552-byte record (its line break included).
    QByteArray data = folder.read(QStringLiteral("stfTruck.dat"));
    const qsizetype header = data.indexOf("\r\n") + 2, recordSpan = 552;
    const qsizetype second = header + recordSpan;
    ASSERT_EQ(data[header + 129], 'T');
    ASSERT_EQ(data[second + 129], 'T');
    data[second + 129] = 'X';
    folder.write(QStringLiteral("stfTruck.dat"), data);
    open("stfTruck.dat", "stdTruck.rlf", 552);
    constexpr int colWeighMode = 25;
    ASSERT_EQ(g.TextMatrix(2, colWeighMode), "X");
    const size_t edits = g.EditList().size();

    QString first, shown;
    change(1, [&] {
        auto *mode = qobject_cast<QComboBox *>(control(26));
        ASSERT_TRUE(mode);
        first = mode->currentText();
        WindowInput::click(button("cmdNext"));
        shown = mode->currentIndex() < 0 ? mode->placeholderText() : mode->currentText();
        WindowInput::click(button("cmdOK"));
    });
    EXPECT_EQ(first, "Tare on file");
    EXPECT_EQ(shown, "X - not in the list");
    EXPECT_EQ(g.TextMatrix(2, colWeighMode), "X");
    EXPECT_EQ(g.EditList().size(), edits);

    // Chosen through the list: Gross and tare. The screen opens with the focus in its first field
    // that takes input, the hauler (the code is locked): typing goes there without a click.
    change(2, [&] {
        // The box it enters is ready for typing once its text is selected or the caret is at its
        // start, as the screen leaves it a moment after the focus arrives.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *hauler = qobject_cast<QLineEdit *>(control(5));
            return hauler && QApplication::focusWidget() == hauler
                   && (hauler->hasSelectedText() || hauler->cursorPosition() == 0);
        }));
        WindowInput::keys(&screen, QStringLiteral("Z"));
        showTab(1);
        auto *mode = qobject_cast<QComboBox *>(control(26));
        WindowInput::click(mode);
        QAbstractItemView *popup = mode->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
        WindowInput::click(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(1, 0)).center());
        EXPECT_EQ(mode->currentText(), "Gross and tare");
        WindowInput::click(button("cmdOK"));
    });
    EXPECT_EQ(g.TextMatrix(2, colWeighMode), "G  "); // padded to the list's width, 3
    EXPECT_TRUE(g.TextMatrix(2, 4).startsWith("Z")) << g.TextMatrix(2, 4).toStdString(); // over or before the hauler
    EXPECT_EQ(g.EditList().size(), edits + 1);
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// A date typed with slashes is taken as typed, a single-digit month or day with its 0; one that
// is no date stays as typed when its field is left, and Done refuses it with a message naming
// the field, the screen staying open. A new truck's screen opens with the focus in its first
// field, the code.
TEST_F(RecordValues, ADateTypedWithSlashesIsTaken)
{
    open("stfTruck.dat", "stdTruck.rlf", 552);
    constexpr int colInsurance = 7, colHauler = 4;
    struct Case {
        const char *typed, *shown, *stored; // stored: nullptr, refused and no truck added
    };
    const Case cases[] = {{"12/31/27", "12/31/27", "12/31/27"},
                          {"1/2/27", "01/02/27", "01/02/27"},
                          {"123127", "12/31/27", "12/31/27"},
                          {"13/45/27", "13/45/27", nullptr}}; // left as typed, refused at Done
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString text;
        bool stayed = false;
        const int rows = g.Rows();
        whenShown(screen, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control(4); }));
            screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(false);
            WindowInput::typeInto(control(5), QStringLiteral("H1"));
            auto *date = qobject_cast<QLineEdit *>(control(8));
            WindowInput::typeInto(date, QString::fromLatin1(c.typed));
            WindowInput::key(date, Qt::Key_Tab);
            text = date->text();
            WindowInput::click(button("cmdOK"));
            stayed = screen.isVisible();
            if (stayed)
                WindowInput::click(button("cmdCancel"));
        });
        if (!c.stored)
            prompts.ok();
        const qsizetype promptsBefore = prompts.seen().size();
        WindowInput::click(g.cmdAddRec);
        EXPECT_EQ(text, c.shown);
        EXPECT_EQ(stayed, !c.stored);
        ASSERT_EQ(prompts.seen().size(), promptsBefore + (c.stored ? 0 : 1));
        if (!c.stored) {
            EXPECT_EQ(prompts.seen().back().text,
                      "INSURANCE EXPIRES: \"13/45/27\" is not a date. Type the month, the day and the year: 12/31/27 or "
                      "123127. It is not taken.");
            EXPECT_EQ(g.Rows(), rows);
            continue;
        }
        const int added = g.Rows() - 1;
        EXPECT_EQ(g.TextMatrix(added, colInsurance), c.stored);
        EXPECT_EQ(g.TextMatrix(added, colHauler), "H1");
    }
}

// The screen file's "title: Trucks" stays in the File Maintenance window's caption when the
// record counter comes in, once however often the screen is set up.
TEST_F(RecordValues, TheScreensTitleStaysInTheWindowsCaption)
{
    g.setWindowTitle(QStringLiteral("Trucks File Maintenance"));
    const QString img = QStringLiteral("stiTruck.img");
    g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
    g.SetupChangeScreen(img, QStringLiteral("stdTruck.rlf"));
    // Loaded again for browsing after the screen is set up, as a master-file button does.
    g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
    g.SetupChangeScreen(img, QStringLiteral("stdTruck.rlf"));
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QTableView *view = g.view();
    WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 3)).center());
    const QString expected = "Trucks File Maintenance:  Trucks" + QString(25, ' ') + "[Record: 3 out of " +
                             QString::number(g.Rows() - 1) + "]";
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.windowTitle() == expected; })) << g.windowTitle().toStdString();
}

// Every folder of the six demo screens, at the field font the program picks: no two controls
// overlap, a box holds a control whole or not at all, and no control is smaller than its text
// needs or reaches past its folder. Set DAVUVAVA_SCREENSHOT to a file name prefix to keep a
// picture of each folder (with DAVUVAVA_SCREENSHOT_ROOT set, of the whole display, taken by
// "import -window root", as under Xvfb).
TEST_F(RecordValues, NoControlOfADemoScreenFolderOverlapsAnotherOrIsCut)
{
    const struct {
        const char *dat, *layout;
        int recordLength;
    } screens[] = {{"stfTruck.dat", "stdTruck.rlf", 552}, {"stfcust.dat", "stdcust.rlf", 300},
                   {"stfJob.dat", "stdJob.rlf", 1016},    {"stfpd.dat", "stdpd.rlf", 732},
                   {"stfjpd.dat", "stdjpd.rlf", 856},     {"stfsales.dat", "stdsales.rlf", 1056}};
    const QString prefix = qEnvironmentVariable("DAVUVAVA_SCREENSHOT");
    const auto name = [](QWidget *w) { return w->objectName().toStdString(); };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.dat);
        open(s.dat, s.layout, s.recordLength);
        change(1, [&] {
            auto *strip = screen.findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
            ASSERT_TRUE(strip);
            for (int tab = 1; tab <= strip->Tabs(); ++tab) {
                SCOPED_TRACE(tab);
                showTab(tab);
                QWidget *page = screen.page(tab);
                QList<QWidget *> controls, boxes;
                for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (w->isVisibleTo(page))
                        (w->objectName().startsWith(QLatin1String("shpBox")) ? boxes : controls).append(w);
                EXPECT_GT(controls.size(), 2);
                for (int i = 0; i < controls.size(); ++i) {
                    QWidget *a = controls[i];
                    for (int j = i + 1; j < controls.size(); ++j)
                        EXPECT_FALSE(a->geometry().intersects(controls[j]->geometry()))
                            << name(a) << " and " << name(controls[j]);
                    for (QWidget *box : boxes)
                        EXPECT_TRUE(box->geometry().contains(a->geometry()) || !box->geometry().intersects(a->geometry()))
                            << name(a) << " cut by " << name(box);
                    EXPECT_LE(a->geometry().right(), page->width()) << name(a);
                    // A field is as high as its font needs; a caption, a check box and a list
                    // as wide as their text too.
                    const QSize needs = a->sizeHint();
                    EXPECT_GE(a->height(), qobject_cast<QLineEdit *>(a) ? a->minimumSizeHint().height() : needs.height())
                        << name(a);
                    if (!qobject_cast<QLineEdit *>(a) && !qobject_cast<ScreenListButton *>(a))
                        EXPECT_GE(a->width(), needs.width()) << name(a);
                }
                if (prefix.isEmpty())
                    continue;
                const QString file = prefix + QFileInfo(QLatin1String(s.dat)).baseName() + QString::number(tab) + ".png";
                if (qEnvironmentVariableIsSet("DAVUVAVA_SCREENSHOT_ROOT"))
                    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
                else
                    screen.grab().save(file);
            }
            WindowInput::click(button("cmdCancel"));
        });
        g.hide();
    }
}
