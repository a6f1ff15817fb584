// The real record entry screen opened from the ticketing window on the demo plant: a truck
// typed that is not on file is added on its screen, a customer is changed from its button, and
// a screen file's load-only line narrows the truck file browsed, never the tables of the lists.
#include "TicketingWindowFixture.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "printing/frmTickPrint.h"
#include "screens/ImgParser.h"
#include "screens/NewChange.h"
#include "screens/ScreenControls.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"
#include "support/TypedEntryCases.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"
#include "grid/FileMaintTools.h"
#include "grid/GridTableModel.h"
#include "tools/AdvSearch.h"
#include "tools/ToolEntries.h"
#include "tools/frmLoadOnly.h"
#include "tools/frmReplace.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QComboBox>
#include <QListWidget>
#include <QMap>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {
// The values of the last edit-log line of a kind (element c + 1 is grid column c).
QStringList lastLogged(const QString &logFile, const QString &kind)
{
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QStringList parts = QString::fromLatin1(line).trimmed().split(QLatin1Char('|'));
        if (parts.size() >= 5 && parts[0] == kind)
            values = parts[4].split(QChar(11));
    }
    return values;
}
} // namespace

class EntryFromTicketing : public TicketingWindow {
protected:
    void SetUp() override
    {
        TicketingWindow::SetUp();
        // The demo plant's screen files beside its data files.
        const QString demo = QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/");
        for (const QString &name : QDir(demo).entryList({QStringLiteral("*.img")}, QDir::Files))
            QFile::copy(demo + name, folder.file(name));
        RecordEntryScreen::setCurrent(&screen);
    }
    void TearDown() override
    {
        NewChange::setLoadOnlyWindow({});
        RecordEntryScreen::setCurrent(nullptr);
        TicketingWindow::TearDown();
    }
    // The truck screen asks for the load-only values (the demo keeps that line on the sales
    // screen only).
    void askLoadOnlyForTrucks()
    {
        QByteArray img = folder.read(QStringLiteral("stiTruck.img"));
        ASSERT_FALSE(img.contains("loadonly:"));
        img.replace("title: Trucks\r\n", "title: Trucks\r\nloadonly: O 2 O 5 T \"Load Trucks\"\r\n");
        folder.write(QStringLiteral("stiTruck.img"), img);
        NewChange::setLoadOnlyWindow(&frmLoadOnly::Show);
    }
    void onScreen(std::function<void()> act) { whenShown(screen, std::move(act)); }
    QLineEdit *field(int order) const
    {
        return qobject_cast<QLineEdit *>(screen.IRead()->GetField(QString::number(order)));
    }
    // The folder a field is on (its page "frmTab<n>") brought to the front by a click on its tab;
    // the folder comes over the others once its click is taken.
    void showFolderOf(QWidget *f)
    {
        const auto inFront = [f] { return f->window()->childAt(WindowInput::inWindow(f, f->rect().center())) == f; };
        int folder = 0;
        for (QWidget *p = f->parentWidget(); p && folder == 0; p = p->parentWidget())
            if (p->objectName().startsWith(QLatin1String("frmTab")))
                folder = p->objectName().mid(6).toInt();
        if (folder > 0 && screen.selectedTab() != folder) {
            auto *strip = screen.findChild<ScreenTabStrip *>(QStringLiteral("tabMain"));
            ASSERT_TRUE(strip);
            QTabBar *bar = strip->tabBar();
            WindowInput::click(bar, Qt::LeftButton, {}, bar->tabRect(folder - 1).center());
        }
        ASSERT_TRUE(QTest::qWaitFor(inFront, 30000)) << "the field shows on no folder";
    }
    void type(int order, const QString &text)
    {
        QLineEdit *f = field(order);
        showFolderOf(f);
        WindowInput::click(f);
        WindowInput::key(f, Qt::Key_A, Qt::ControlModifier);
        WindowInput::key(f, Qt::Key_Backspace);
        WindowInput::keys(f, text);
    }
    void done() { WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK"))); }
    // The load-only window, once it shows: the values typed into its boxes shown (none typed
    // keeps those remembered), then OK (Enter in the last box typed in); `then` runs after it
    // closed.
    void onLoadOnly(const QStringList &values, std::function<void()> then = {})
    {
        whenModalShows(*window, [this, values, then](QWidget *modal) {
            auto *loadOnly = qobject_cast<frmLoadOnly *>(modal);
            ASSERT_TRUE(loadOnly) << modal->objectName().toStdString();
            for (int i = 0; i < values.size(); ++i) {
                QLineEdit *box = loadOnly->txtValue[i];
                WindowInput::click(box);
                WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
                WindowInput::key(box, Qt::Key_Backspace);
                WindowInput::keys(box, values[i]);
            }
            if (values.isEmpty())
                WindowInput::click(loadOnly->cmdOKButton);
            else
                WindowInput::key(loadOnly->txtValue[values.size() - 1], Qt::Key_Return);
            EXPECT_FALSE(loadOnly->isVisible());
            if (then)
                then();
        });
    }
    // The codes of the truck rows shown (row 0 is the heading).
    static QStringList shownTrucks(const TickGridForm &trucks)
    {
        QStringList codes;
        for (int r = 1; r < trucks.Rows(); ++r)
            if (!trucks.RowHidden(r))
                codes << (trucks.FileRow(r) ? trucks.FileText(trucks.FileRow(r), 3) : trucks.TextMatrix(r, 3)).trimmed();
        return codes;
    }

    NewChange screen;
};

TEST_F(EntryFromTicketing, ATruckTypedThatIsNotOnFileIsAddedOnItsScreen)
{
    open();
    frmTicketing &w = *window;
    const int rows = w.TruckGrid->Rows();
    QString codeShown;
    onScreen([&] {
        codeShown = field(4)->text();
        type(5, QStringLiteral("SMITHTRK"));
        type(13, QStringLiteral("21000"));
        done();
    });
    choose(w.ComboTrucks, QStringLiteral("NEW9"));
    EXPECT_EQ(codeShown, "NEW9");
    ASSERT_EQ(w.TruckGrid->Rows(), rows + 1);
    const TickGridForm &trucks = *w.TruckGrid;
    EXPECT_EQ(trucks.TextMatrix(rows, 1), "1");
    EXPECT_EQ(trucks.TextMatrix(rows, 2), "1");
    EXPECT_EQ(trucks.TextMatrix(rows, 3), "NEW9");
    EXPECT_EQ(trucks.TextMatrix(rows, 4), "SMITHTRK");
    EXPECT_EQ(trucks.TextMatrix(rows, 12), "21000");
    EXPECT_EQ(TicketInProgress::shared().CurTruck, "NEW9");
    EXPECT_EQ(TicketInProgress::shared().Truck.TruckVendor, "SMITHTRK");
    int found = 0;
    GridScans::shared().FindTruckInGrid(w.TruckGrid, w.Site(), QStringLiteral("new9"), found);
    EXPECT_TRUE(GridScans::shared().FoundFlag);
    EXPECT_EQ(found, rows);

    ASSERT_TRUE(w.TruckGrid->SaveAndLogEdits());
    const QStringList logged = lastLogged(folder.file(QStringLiteral("stfTruck.log")), QStringLiteral("A"));
    ASSERT_GT(logged.size(), 13);
    EXPECT_EQ(logged[4].trimmed(), "NEW9");
    EXPECT_EQ(logged[5].trimmed(), "SMITHTRK");
    EXPECT_EQ(logged[13].trimmed(), "21000");

    // The truck list shows the new truck as the ticket's; its entries, filled for each ticket,
    // hold it from the next ticket on.
    EXPECT_EQ(w.ComboTrucks->currentText(), "NEW9");
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(w.ComboTrucks->count(), 20);
    EXPECT_EQ(w.ComboTrucks->findText(QStringLiteral("NEW9        SMITHTRK    ")), 19);
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// A truck code typed on the ticketing window fills that truck's addition only, and once: the Add
// of the customer and job files browsed afterwards, and a second Add of a truck, show no code.
TEST_F(EntryFromTicketing, ATypedTruckCodeFillsOnlyThatTrucksAddition)
{
    open();
    frmTicketing &w = *window;
    onScreen([&] { done(); });
    choose(w.ComboTrucks, QStringLiteral("NEW7"));
    ASSERT_EQ(TicketInProgress::shared().CurTruck, "NEW7");
    WindowInput::click(w.CmdClearScreen);

    // Each file's code fields as its Add shows them: the customer's code; the job's customer and
    // code; the truck's code.
    const struct {
        const char *button;
        QList<int> fields;
    } files[] = {{"CmdDoCustomers", {4}}, {"CmdDoJobs", {4, 5}}, {"CmdDoTrucks", {4}}};
    for (const auto &file : files) {
        SCOPED_TRACE(file.button);
        QStringList shown;
        bool browsed = false;
        whenModalShows<TickGridForm>(w, [&](TickGridForm *fm) {
            browsed = true;
            onScreen([&] {
                for (int order : file.fields)
                    shown << field(order)->text();
                WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
            });
            WindowInput::click(fm->cmdAddRec);
            WindowInput::key(fm, Qt::Key_Escape);
        });
        WindowInput::click(w.findChild<QPushButton *>(QLatin1String(file.button)));
        EXPECT_TRUE(browsed);
        EXPECT_EQ(shown, QStringList(file.fields.size(), QString()));
    }
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(EntryFromTicketing, ACustomerIsChangedFromItsButton)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("104")); // the customer is chosen after a truck
    choose(w.ComboCustomers, QStringLiteral("ACME"));
    ASSERT_EQ(TicketInProgress::shared().CurCust, "ACME");
    const int row = w.CustRow;
    QStringList before;
    for (int c = 0; c < w.CustGrid->Cols(); ++c)
        before << w.CustGrid->TextMatrix(row, c);
    ASSERT_GT(before.size(), 11);
    bool codeLocked = false;
    onScreen([&] {
        codeLocked = !field(4)->isEnabled();
        type(6, QStringLiteral("ACME AGGREGATE BUYERS"));
        done();
    });
    WindowInput::click(w.CmdDoCustomers);
    EXPECT_TRUE(codeLocked);
    EXPECT_FALSE(screen.IRead()); // opened from the ticket: unloaded at Done
    QStringList after = before;
    after[5] = QStringLiteral("ACME AGGREGATE BUYERS");
    QStringList now;
    for (int c = 0; c < w.CustGrid->Cols(); ++c)
        now << w.CustGrid->TextMatrix(row, c);
    EXPECT_EQ(now, after);
    const QStringList logged = lastLogged(folder.file(QStringLiteral("stfcust.log")), QStringLiteral("C"));
    ASSERT_GT(logged.size(), 6);
    EXPECT_EQ(logged[4].trimmed(), "ACME");
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// A tare corrected on the truck's screen while the truck is on the ticket is the ticket's at once
// and at its weigh-out, and the truck keeps it: the ticket's copy of the truck does not write the
// old tare back (demo scale: 79540 lb loaded).
TEST_F(EntryFromTicketing, ATareCorrectedOnTheTruckScreenIsTheTicketsAndStaysTheTrucks)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("108"));
    ASSERT_EQ(w.txtTareLb->text(), "19110");
    onScreen([&] {
        type(13, QStringLiteral("20000"));
        done();
    });
    WindowInput::click(w.CmdDoTrucks);
    EXPECT_EQ(w.TruckGrid->TextMatrix(w.TruckRow, 12).trimmed(), "20000");
    EXPECT_EQ(w.txtTareLb->text(), "20000");
    choose(w.ComboCustomers, QStringLiteral("CASH"));
    choose(w.ComboJobs, QStringLiteral("J0001"));
    choose(w.ComboProducts, QStringLiteral("CSAND"));
    WindowInput::click(w.cmdWeighOut);
    EXPECT_EQ(w.txtTareLb->text(), "20000");
    EXPECT_EQ(w.txtNetLb->text(), "59540"); // 79540 - 20000
    WindowInput::click(w.cmdCF4);
    EXPECT_EQ(w.lblMessage->text(), "Ticket 10451 is saved; Reprint a Ticket prints it.");
    WindowInput::click(w.CmdClearScreen);
    int row = 0;
    ASSERT_TRUE(GridScans::shared().FindTruckInGrid(w.TruckGrid, w.Site(), QStringLiteral("108"), row));
    EXPECT_EQ(w.TruckGrid->TextMatrix(row, 12).trimmed(), "20000");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

TEST_F(EntryFromTicketing, ATicketIsChangedOnTheDemoPlantsSalesScreen)
{
    open();
    frmTicketing &w = *window;
    QString ticketShown, grossShown;
    onScreen([&] {
        ticketShown = field(5)->text().trimmed();
        grossShown = field(52)->text().trimmed();
        type(10, QStringLiteral("PO 5521"));
        done();
    });
    prompts.type(QStringLiteral("10449"));
    // The sales grid shows while the sales file loads; the ticket's screen follows.
    EXPECT_EQ(closingModalGrids([&] { WindowInput::click(w.CmdChangeTicket); }), 1);
    EXPECT_EQ(ticketShown, "10449");
    EXPECT_EQ(grossShown, "74880");
    EXPECT_EQ(prompts.texts(), QStringList{"Enter Ticket Number to Change"});
    ASSERT_TRUE(w.SalesGrid);
    EXPECT_EQ(w.SalesGrid->TextMatrix(w.SalesRow, 4), "10449");
    EXPECT_EQ(w.SalesGrid->TextMatrix(w.SalesRow, 9).trimmed(), "PO 5521");
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("C")), 1);
}

// A truck screen file that asks for a company and a hauler (the demo's asks nothing: only its
// sales file grows large). Browsing the truck file shows only the trucks of the values typed;
// the table behind the truck list keeps every truck, also when the window asks again as a
// truck is added.
TEST_F(EntryFromTicketing, TheLoadOnlyLineNarrowsTheTruckFileBrowsedOnly)
{
    askLoadOnlyForTrucks();
    open();
    frmTicketing &w = *window;
    const QStringList everyTruck = shownTrucks(*w.TruckGrid);
    ASSERT_EQ(everyTruck.size(), 20); // with one sold off, left out of the list

    // No truck chosen: the Trucks button browses the file, narrowed to the values typed.
    QStringList browsed;
    onLoadOnly({QStringLiteral("1"), QStringLiteral("smithtrk")}, [&] {
        whenModalShows(w, [&](QWidget *modal) {
            auto *grid = qobject_cast<TickGridForm *>(modal);
            ASSERT_TRUE(grid);
            browsed = shownTrucks(*grid);
            grid->close();
        });
    });
    WindowInput::click(w.CmdDoTrucks);
    EXPECT_EQ(browsed, (QStringList{"103", "109", "115"}));
    EXPECT_EQ(shownTrucks(*w.TruckGrid), everyTruck);

    // A truck added: the window asks again (its values remembered); the table stays whole.
    onLoadOnly({}, [&] {
        onScreen([&] {
            type(5, QStringLiteral("SMITHTRK"));
            done();
        });
    });
    choose(w.ComboTrucks, QStringLiteral("NEW9"));
    EXPECT_EQ(TicketInProgress::shared().CurTruck, "NEW9");
    EXPECT_EQ(shownTrucks(*w.TruckGrid), everyTruck + QStringList{"NEW9"});
    int found = 0;
    GridScans::shared().FindTruckInGrid(w.TruckGrid, w.Site(), QStringLiteral("101"), found);
    EXPECT_TRUE(GridScans::shared().FoundFlag);
    WindowInput::click(w.CmdClearScreen);
    EXPECT_EQ(w.ComboTrucks->count(), 20);
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// Every window closed while the load-only window waits (a desktop logout): the screen being set
// up is not freed under its own parser, and the program ends through its event loop with
// nothing running on freed objects.
TEST_F(EntryFromTicketing, EveryWindowClosedWhileTheLoadOnlyWindowAsksFreesNothingStillInUse)
{
    askLoadOnlyForTrucks();
    open();
    showActive();
    QPointer<frmTicketing> w = window.release();
    bool asked = false;
    whenModalShows(*w, [&](QWidget *modal) {
        asked = qobject_cast<frmLoadOnly *>(modal) != nullptr;
        QApplication::closeAllWindows();
    });
    prompts.acceptAllMessages();
    // The program's event loop: the truck typed is chosen from it, as a key press would be.
    QEventLoop program;
    bool returned = false;
    QTimer::singleShot(120000, &program, [&] { program.exit(1); }); // a program that never returns
    QTimer::singleShot(0, &program, [&] {
        WindowInput::click(w->ComboTrucks);
        WindowInput::key(w->ComboTrucks, Qt::Key_A, Qt::ControlModifier);
        WindowInput::keys(w->ComboTrucks, QStringLiteral("NEW9"));
        WindowInput::key(w->ComboTrucks, Qt::Key_Return);
        returned = true;
        program.exit(0); // the program's own loop ends at its quit, which a test never starts
    });
    EXPECT_EQ(program.exec(), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(returned);
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(screen.isVisible()); // no record entry screen is left open
}

// The first ticket change of a run shows the sales window with its screen set up: Add there
// opens the sales screen with its fields, and a cancelled addition leaves no row behind.
TEST_F(EntryFromTicketing, TheSalesWindowOfTheFirstTicketChangeAddsOnTheSalesScreen)
{
    open();
    frmTicketing &w = *window;
    showActive();
    int salesWindows = 0, rowsBefore = -1, rowsAfter = -1;
    QString ticketBox, caption;
    whenModalShows<TickGridForm>(w, [&](QWidget *modal) {
        auto *sales = static_cast<TickGridForm *>(modal);
        ++salesWindows;
        rowsBefore = sales->Rows();
        onScreen([&] {
            caption = screen.windowTitle();
            if (screen.IRead() && field(5))
                ticketBox = field(5)->objectName();
            WindowInput::key(&screen, Qt::Key_Escape);
        });
        WindowInput::click(sales->cmdAddRec);
        rowsAfter = sales->Rows();
        sales->close();
        // A sales window shown again (for browsing) is counted and closed.
        whenModalShows<TickGridForm>(w, [&](QWidget *again) {
            ++salesWindows;
            again->close();
        });
    });
    prompts.type(QStringLiteral("99999")).ok();
    WindowInput::click(w.CmdChangeTicket);
    EXPECT_EQ(salesWindows, 1);
    EXPECT_EQ(caption, "Enter or Change Additional Information");
    EXPECT_FALSE(ticketBox.isEmpty()) << "the screen showed without the sales fields";
    EXPECT_EQ(rowsAfter, rowsBefore);
    EXPECT_EQ(prompts.texts(), (QStringList{"Enter Ticket Number to Change", "Ticket 99999 is not in the sales file."}));
    ASSERT_TRUE(w.SalesGrid);
    EXPECT_EQ(w.SalesGrid->EditCount(QStringLiteral("A")), 0);
}

namespace {
// A column of the sales screen (its field, the number of the sales record), a value typed there
// that differs from what ticket 10446 holds, and whether a saved ticket keeps the column as it
// was priced: the money and what it is worked from are kept, the rest changes.
struct SalesColumnCase {
    int field;
    const char *name;
    const char *typed;
    bool kept;
};
const SalesColumnCase salesColumns[] = {
    {6, "CUSTOMER", "RIVER", true},
    {8, "PRODUCT", "CSAND", true},
    {64, "JOB", "R8001", true},
    {14, "PRICE", "1500", true},
    {45, "DISCOUNT", "25", true},
    {52, "GROSS", "80000", true},
    {54, "NET", "60000", true},
    {55, "TONS QTY", "30", true},
    {57, "TONNES", "27", true},
    {122, "QUANTITY", "30", true},
    {98, "PALLET QTY", "2", true},
    {21, "FREIGHT TOTAL", "9800", true},
    {142, "FREIGHT SURCHARGE", "150", true},
    {35, "TOTAL ALL", "99999", true},
    {10, "PO", "PO 4410", false},
    {67, "RELEASE", "REL 8", false},
    {65, "TRUCK", "110", false},
    {66, "VENDOR", "SMITHTRK", false},
    {99, "RETURN PALLETS", "3", false},
    {125, "SHIP TO 1", "GATE 9", false},
};
const QString keptWords = QStringLiteral(" of a saved ticket is not changed here: its price, weights and amounts stay as it "
                                         "was priced and printed. It is not taken.");
} // namespace

class SalesWindowWrites : public EntryFromTicketing {
protected:
    void SetUp() override
    {
        EntryFromTicketing::SetUp();
        ToolEntries::Install(); // the search and replace set-up window, as the program has it
    }
    void TearDown() override
    {
        AdvSearch::instance().hide();
        FileMaintTools::instance().reset();
        EntryFromTicketing::TearDown();
    }
    // A list's entry chosen by a click in its open list.
    static void pick(QComboBox *list, const QString &text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->showPopup();
        QAbstractItemView *view = list->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        const QModelIndex at = view->model()->index(i, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            view->scrollTo(at);
            return view->viewport()->rect().contains(view->visualRect(at).center());
        }));
        WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        EXPECT_EQ(list->currentIndex(), i);
    }
    // Replacements of columns (name, value) set up in the search and replace set-up window of the
    // sales window's advanced panel (Search and Replace), then Done there, which says that no
    // search fields were made (the test answers it); the columns whose replacement was taken.
    QStringList setUpReplacements(TickGridForm &sales, const QList<std::pair<QString, QString>> &replacements)
    {
        WindowInput::click(sales.cmdFind);
        WindowInput::click(sales.optAdvSearch);
        WindowInput::click(sales.optSearchReplace);
        WindowInput::click(sales.cmdSetupReplace);
        AdvSearch &setup = AdvSearch::instance();
        EXPECT_TRUE(setup.isVisible());
        QStringList taken;
        for (const auto &[column, value] : replacements) {
            WindowInput::click(setup.cmdAddRep);
            pick(setup.cmbRepField, column);
            WindowInput::retype(setup.txtRep, value);
            WindowInput::click(setup.cmdRepOK);
            if (!setup.frmRepEdit->isVisible())
                taken << column;
            else
                WindowInput::click(setup.cmdRepCancel);
        }
        prompts.ok();
        WindowInput::click(setup.cmdDone);
        return taken;
    }
    // Change a Ticket with no number and "Load All Records" at the Load Tickets window: the
    // sales window, modal, is given to `act`, then closed (which saves and logs its edits).
    void inSalesWindow(const std::function<void(TickGridForm &)> &act)
    {
        NewChange::setLoadOnlyWindow(&frmLoadOnly::Show);
        open();
        frmTicketing &w = *window;
        showActive();
        bool acted = false;
        // Every Load Tickets window is answered with Load All Records; the first sales window is
        // the one acted in, any other is closed.
        auto *loadAll = new QTimer(&w);
        loadAll->setInterval(5);
        QObject::connect(loadAll, &QTimer::timeout, &w, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *asks = qobject_cast<frmLoadOnly *>(modal); asks && asks->isVisible()) {
                WindowInput::click(asks->cmdLoadAll);
            } else if (auto *sales = qobject_cast<TickGridForm *>(modal); sales && sales->isVisible()) {
                if (!acted) {
                    acted = true;
                    ASSERT_TRUE(QTest::qWaitFor([&] { return sales->RowLoaded(sales->Rows() - 1); }, 30000));
                    act(*sales);
                    // Then Change a Ticket asks for a number: none, so the whole file is browsed.
                    prompts.cancel();
                }
                sales->close();
            }
        });
        loadAll->start();
        WindowInput::click(w.CmdChangeTicket);
        delete loadAll;
        EXPECT_TRUE(acted) << "no sales window showed";
    }
    // The row of a ticket in the sales window, selected by a click on its ticket cell.
    static int selectTicket(TickGridForm &sales, const QString &ticket)
    {
        for (int r = 1; r < sales.Rows(); ++r)
            if (!sales.RowHidden(r) && sales.TextMatrix(r, 4).trimmed() == ticket) {
                const QModelIndex at = sales.model()->index(r - 1, 4);
                sales.view()->scrollTo(at);
                WindowInput::click(sales.view()->viewport(), Qt::LeftButton, {}, sales.view()->visualRect(at).center());
                EXPECT_EQ(sales.Row(), r);
                return r;
            }
        ADD_FAILURE() << "ticket " << ticket.toStdString() << " is not in the sales window";
        return 0;
    }
    // The saved sales file's live records holding a ticket number (company, plant and number as
    // the file holds them, deleted records left out), by number.
    QMap<QString, int> savedTicketCounts() const
    {
        TickGridForm &sales = *window->SalesGrid;
        QMap<QString, int> counts;
        for (qint32 record = 1; record <= sales.FileRows(); ++record)
            if (sales.FileText(record, 0).trimmed() != "D")
                ++counts[sales.FileText(record, 4).trimmed()];
        return counts;
    }
    // The saved live record of a ticket's number: its cells read from the file, by column.
    QStringList savedTicket(const QString &ticket) const
    {
        TickGridForm &sales = *window->SalesGrid;
        for (qint32 record = 1; record <= sales.FileRows(); ++record)
            if (sales.FileText(record, 4).trimmed() == ticket && sales.FileText(record, 0).trimmed() != "D") {
                QStringList cells;
                for (int c = 0; c < sales.Cols(); ++c)
                    cells << sales.FileText(record, c).trimmed();
                return cells;
            }
        return {};
    }
};

// Change in the sales window on a saved ticket: the boxes of the money and of what it is worked
// from are shown read-only, every other box takes what is typed, and the file keeps the money.
TEST_F(SalesWindowWrites, ChangeShowsTheKeptColumnsReadOnlyAndSavesTheOthers)
{
    QStringList before;
    QList<std::pair<const SalesColumnCase *, bool>> enabled;
    inSalesWindow([&](TickGridForm &sales) {
        const int row = selectTicket(sales, QStringLiteral("10446"));
        ASSERT_GT(row, 0);
        for (int c = 0; c < sales.Cols(); ++c)
            before << sales.CellText(row, c).trimmed();
        onScreen([&] {
            for (const SalesColumnCase &c : salesColumns) {
                QWidget *box = screen.IRead()->GetField(QString::number(c.field));
                enabled.append({&c, box && box->isEnabled()});
                if (!c.kept && box)
                    type(c.field, QLatin1String(c.typed));
            }
            // The FOB or delivered list too.
            QWidget *haul = screen.IRead()->GetField(QStringLiteral("11"));
            EXPECT_TRUE(haul && !haul->isEnabled());
            done();
        });
        WindowInput::click(sales.cmdChange);
    });
    ASSERT_EQ(enabled.size(), int(std::size(salesColumns)));
    const QStringList saved = savedTicket(QStringLiteral("10446"));
    ASSERT_EQ(saved.size(), before.size());
    for (const auto &[c, on] : enabled) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(on, !c->kept);
        EXPECT_EQ(saved[c->field - 1], c->kept ? before[c->field - 1] : QLatin1String(c->typed));
    }
    EXPECT_TRUE(prompts.seen().size() == 1) << prompts.texts().join(" | ").toStdString();
    const QStringList logged = lastLogged(folder.file(QStringLiteral("stfsales.log")), QStringLiteral("C"));
    ASSERT_GT(logged.size(), 125);
    EXPECT_EQ(logged[10].trimmed(), "PO 4410"); // element c + 1 is column c
}

// Add and Duplicate in the sales window, each over the columns: a ticket is added with the value
// typed into a column that changes, and refused, by the column's name, with one typed into a
// kept column (the screen stays until it is cancelled, and nothing is added).
TEST_F(SalesWindowWrites, AddAndDuplicateRefuseAValueTypedIntoAKeptColumnAndTakeTheOthers)
{
    struct Path {
        const char *name;
        QPushButton *TickGridForm::*button;
    };
    const Path paths[] = {{"Add", &TickGridForm::cmdAddRec}, {"Duplicate", &TickGridForm::cmdDupRec}};
    const auto ticketOf = [](int path, int column) { return QStringLiteral("2%1%2").arg(path).arg(column, 2, 10, QChar(u'0')); };
    QStringList expected;
    QStringList stayed;
    QStringList source;
    inSalesWindow([&](TickGridForm &sales) {
        const int row = selectTicket(sales, QStringLiteral("10446"));
        for (int c = 0; c < sales.Cols(); ++c)
            source << sales.CellText(row, c).trimmed();
        for (int p = 0; p < int(std::size(paths)); ++p)
            for (int i = 0; i < int(std::size(salesColumns)); ++i) {
                const SalesColumnCase &c = salesColumns[i];
                SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(paths[p].name), QLatin1String(c.name)).toStdString());
                selectTicket(sales, QStringLiteral("10446"));
                if (c.kept) {
                    prompts.ok();
                    expected << QLatin1String(c.name) + keptWords;
                }
                onScreen([&] {
                    type(5, ticketOf(p, i));
                    type(c.field, QLatin1String(c.typed));
                    done();
                    if (screen.isVisible()) {
                        stayed << QLatin1String(paths[p].name) + u' ' + QLatin1String(c.name);
                        WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
                    }
                });
                WindowInput::click(sales.*(paths[p].button));
            }
    });
    expected << QStringLiteral("Enter Ticket Number to Change"); // asked once the first sales window closed
    EXPECT_EQ(prompts.texts(), expected);
    QStringList keptCases;
    for (const Path &p : paths)
        for (const SalesColumnCase &c : salesColumns)
            if (c.kept)
                keptCases << QLatin1String(p.name) + u' ' + QLatin1String(c.name);
    EXPECT_EQ(stayed, keptCases);
    const QMap<QString, int> counts = savedTicketCounts();
    for (int p = 0; p < int(std::size(paths)); ++p)
        for (int i = 0; i < int(std::size(salesColumns)); ++i) {
            const SalesColumnCase &c = salesColumns[i];
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(paths[p].name), QLatin1String(c.name)).toStdString());
            EXPECT_EQ(counts.value(ticketOf(p, i)), c.kept ? 0 : 1);
            if (c.kept)
                continue;
            const QStringList saved = savedTicket(ticketOf(p, i));
            ASSERT_EQ(saved.size(), source.size());
            EXPECT_EQ(saved[c.field - 1], QLatin1String(c.typed));
            // A copy keeps the money of the ticket it copies; an addition has none.
            EXPECT_EQ(saved[13], p == 1 ? source[13] : QStringLiteral("0")); // PRICE
        }
    EXPECT_EQ(counts.value(QStringLiteral("10446")), 1);
}

// Replace and Replace All in the sales window, set up over the columns (with the FOB or delivered
// code and the zone, which the screen does not show): a kept column is refused at the set-up by
// its name, and Replace All sets the others on every ticket while each keeps its money.
TEST_F(SalesWindowWrites, AReplacementOfAKeptColumnIsRefusedAtItsSetUpAndTheOthersAreReplaced)
{
    QList<SalesColumnCase> cases(std::begin(salesColumns), std::end(salesColumns));
    cases.append({11, "HAUL CODE", "Y", true});
    cases.append({50, "SALES FIELD 50", "NORTH", true}); // the zone
    QStringList expected, taken;
    QMap<QString, QStringList> before;
    inSalesWindow([&](TickGridForm &sales) {
        for (int r = 1; r < sales.Rows(); ++r)
            for (int c = 0; c < sales.Cols(); ++c)
                before[sales.CellText(r, 4).trimmed()] << sales.CellText(r, c).trimmed();
        QList<std::pair<QString, QString>> replacements;
        for (const SalesColumnCase &c : cases) {
            if (c.kept) {
                prompts.ok();
                expected << QLatin1String(c.name) + keptWords;
            }
            replacements.append({QLatin1String(c.name), QLatin1String(c.typed)});
        }
        taken = setUpReplacements(sales, replacements);
        expected << QStringLiteral("No Search Fields were created.");
        WindowInput::click(sales.chkMatchAll);
        prompts.ok();
        expected << QStringLiteral("Finished With Search and Replace");
        WindowInput::click(sales.cmdRepAll);
    });
    expected << QStringLiteral("Enter Ticket Number to Change"); // asked once the first sales window closed
    EXPECT_EQ(prompts.texts(), expected);
    QStringList changing;
    for (const SalesColumnCase &c : cases)
        if (!c.kept)
            changing << QLatin1String(c.name);
    EXPECT_EQ(taken, changing);
    ASSERT_EQ(before.size(), 5);
    for (auto t = before.cbegin(); t != before.cend(); ++t) {
        const QStringList saved = savedTicket(t.key());
        ASSERT_EQ(saved.size(), t.value().size()) << t.key().toStdString();
        for (const SalesColumnCase &c : cases)
            EXPECT_EQ(saved[c.field - 1], c.kept ? t.value()[c.field - 1] : QLatin1String(c.typed))
                << t.key().toStdString() << ' ' << c.name;
    }
}

// A ticket number is on one live ticket of the sales file: a copy that keeps the number, or is
// given another saved ticket's, is refused and stays on its screen until it has a number of its
// own; Replace All that would give a number twice stops before it does, and the replace prompt
// asks again until it has a number of its own.
TEST_F(SalesWindowWrites, ATicketNumberIsOnOneTicketWhateverWritesIt)
{
    const QString taken = QStringLiteral("TICKET %1 is already a ticket of the sales file: a ticket number is on one "
                                         "ticket only. It is not taken.");
    QStringList refusedAt;
    inSalesWindow([&](TickGridForm &sales) {
        selectTicket(sales, QStringLiteral("10446"));
        prompts.ok().ok();
        onScreen([&] {
            done(); // the copy as it is: ticket 10446 again
            refusedAt << field(5)->text().trimmed();
            type(5, QStringLiteral("10447"));
            done();
            refusedAt << field(5)->text().trimmed();
            type(5, QStringLiteral("10460"));
            done();
            EXPECT_FALSE(screen.isVisible());
        });
        WindowInput::click(sales.cmdDupRec);
        // The same again, cancelled: no row is left behind.
        selectTicket(sales, QStringLiteral("10447"));
        prompts.ok();
        onScreen([&] {
            done();
            WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
        });
        WindowInput::click(sales.cmdDupRec);
        // Every ticket numbered 10447: the first row would be a second 10447.
        ASSERT_EQ(setUpReplacements(sales, {{QStringLiteral("TICKET"), QStringLiteral("10447")}}), QStringList{"TICKET"});
        WindowInput::click(sales.chkMatchAll);
        prompts.ok();
        WindowInput::click(sales.cmdRepAll);
        // Asked before each replacement: 10447 is refused and asked again on the same ticket,
        // a number of its own is taken; the next ticket's prompt cancels the pass.
        WindowInput::click(sales.chkPromptRep);
        prompts.ok();
        const QList<std::function<void(frmReplace &)>> answers = {
            [](frmReplace &p) { WindowInput::click(p.cmdReplace); },
            [](frmReplace &p) {
                WindowInput::retype(p.txtRep, QStringLiteral("10470"));
                WindowInput::click(p.cmdReplace);
            },
            [](frmReplace &p) { WindowInput::click(p.cmdCancel); }};
        int answered = 0;
        QTimer asked;
        asked.setInterval(5);
        QObject::connect(&asked, &QTimer::timeout, [&] {
            frmReplace *prompt = frmReplace::Showing();
            if (!prompt || !prompt->isVisible() || answered >= answers.size())
                return;
            // Each answer once, to the prompt showing then.
            const auto answer = answers[answered++];
            answer(*prompt);
        });
        asked.start();
        WindowInput::click(sales.cmdRepAll);
        asked.stop();
        EXPECT_EQ(answered, answers.size());
    });
    EXPECT_EQ(prompts.texts(), (QStringList{taken.arg("10446"), taken.arg("10447"), taken.arg("10447"),
                                            "No Search Fields were created.", taken.arg("10447"), taken.arg("10447"),
                                            "Enter Ticket Number to Change"}));
    EXPECT_EQ(refusedAt, (QStringList{"10446", "10447"}));
    const QMap<QString, int> counts = savedTicketCounts();
    EXPECT_EQ(counts, (QMap<QString, int>{{"10470", 1}, {"10447", 1}, {"10448", 1}, {"10449", 1}, {"10450", 1}, {"10460", 1}}));
    EXPECT_EQ(savedTicket(QStringLiteral("10460"))[13], savedTicket(QStringLiteral("10470"))[13]);
}

// Undo and Redo in the sales window (Ctrl+Z and Ctrl+Y on the table) over ticket 10446 deleted and
// its number then given to a copy of 10447: each step is taken, one way and back, and at no step
// do two live tickets hold one number; the file saved at Exit holds the copy as 10446 once.
TEST_F(SalesWindowWrites, UndoAndRedoOverADeletedNumberGivenOnKeepOneTicketANumber)
{
    struct Step {
        Qt::Key key; // with Ctrl
        QStringList live; // the live tickets' numbers after it, in table order
        bool undo, redo; // whether Undo and Redo are offered after it
    };
    const QStringList others = {"10447", "10448", "10449", "10450"};
    const Step steps[] = {
        {Qt::Key_Z, others, true, true},                          // the copy taken away
        {Qt::Key_Z, QStringList{"10446"} + others, false, true}, // 10446 back
        {Qt::Key_Y, others, true, true},                          // 10446 deleted again
        {Qt::Key_Y, others + QStringList{"10446"}, true, false},  // the copy back
        {Qt::Key_Z, others, true, true},
        {Qt::Key_Y, others + QStringList{"10446"}, true, false},
    };
    const auto liveNumbers = [](TickGridForm &sales) {
        QStringList numbers;
        for (int r = 1; r < sales.Rows(); ++r)
            if (!sales.RowHidden(r))
                numbers << sales.CellText(r, 4).trimmed();
        return numbers;
    };
    QStringList copied;
    inSalesWindow([&](TickGridForm &sales) {
        selectTicket(sales, QStringLiteral("10446"));
        prompts.yes();
        WindowInput::click(sales.cmdDelRec);
        const int row = selectTicket(sales, QStringLiteral("10447"));
        for (int c = 0; c < sales.Cols(); ++c)
            copied << sales.CellText(row, c).trimmed();
        onScreen([&] {
            type(5, QStringLiteral("10446"));
            done();
        });
        WindowInput::click(sales.cmdDupRec);
        ASSERT_EQ(liveNumbers(sales), others + QStringList{"10446"});
        for (const Step &step : steps) {
            SCOPED_TRACE(step.live.join(u' ').toStdString());
            WindowInput::key(sales.view(), step.key, Qt::ControlModifier);
            EXPECT_EQ(liveNumbers(sales), step.live);
            EXPECT_EQ(sales.mnuUndo->isEnabled(), step.undo);
            EXPECT_EQ(sales.mnuRedo->isEnabled(), step.redo);
        }
    });
    EXPECT_EQ(prompts.texts(), (QStringList{"Are You Sure you want to delete this record?", "Enter Ticket Number to Change"}));
    EXPECT_EQ(savedTicketCounts(), (QMap<QString, int>{{"10446", 1}, {"10447", 1}, {"10448", 1}, {"10449", 1}, {"10450", 1}}));
    QStringList expected = copied;
    expected[4] = QStringLiteral("10446");
    EXPECT_EQ(savedTicket(QStringLiteral("10446")), expected);
    const QString log = folder.file(QStringLiteral("stfsales.log"));
    ASSERT_GT(lastLogged(log, QStringLiteral("D")).size(), 5);
    EXPECT_EQ(lastLogged(log, QStringLiteral("D"))[5].trimmed(), "10446"); // element c + 1 is column c
    ASSERT_GT(lastLogged(log, QStringLiteral("A")).size(), 15);
    EXPECT_EQ(lastLogged(log, QStringLiteral("A"))[5].trimmed(), "10446");
    EXPECT_EQ(lastLogged(log, QStringLiteral("A"))[14].trimmed(), copied[13]); // the copy's price
}

// The Price box of a copy of ticket 10446 in the sales window (PRICE, field 14: whole cents) with
// the typed-value table's price cases: a text that is not a whole number is refused with a message
// naming the field and the text; a whole price is refused too, since a saved ticket's money is not
// typed over. Either way the box shows the price it had. The box is left with Tab before Done,
// where it never shows a number it was not given.
TEST_F(SalesWindowWrites, APriceTypedOnACopyIsRefusedAsNoNumberOrAsASavedTicketsMoney)
{
    QStringList expected;
    QString had;
    inSalesWindow([&](TickGridForm &sales) {
        for (const TypedEntryCase &c : TypedEntryCases::prices) {
            SCOPED_TRACE(c.typed);
            QString leftAs, afterDone;
            selectTicket(sales, QStringLiteral("10446"));
            prompts.ok();
            expected << (c.why ? QStringLiteral("PRICE: \"%1\" %2. It is not taken.")
                                     .arg(QLatin1String(c.typed), QLatin1String(c.why))
                               : QStringLiteral("PRICE") + keptWords);
            onScreen([&] {
                had = field(14)->text().trimmed();
                type(5, QStringLiteral("20999"));
                type(14, QLatin1String(c.typed));
                WindowInput::key(field(14), Qt::Key_Tab);
                leftAs = field(14)->text().trimmed();
                done();
                afterDone = field(14)->text().trimmed();
                WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
            });
            WindowInput::click(sales.cmdDupRec);
            if (c.why)
                EXPECT_EQ(leftAs, QLatin1String(c.typed)) << "the box shows what was not typed";
            EXPECT_EQ(afterDone, had);
        }
    });
    expected << QStringLiteral("Enter Ticket Number to Change"); // asked once the first sales window closed
    EXPECT_EQ(prompts.texts(), expected);
    EXPECT_EQ(savedTicketCounts().value(QStringLiteral("20999")), 0);
    EXPECT_EQ(savedTicket(QStringLiteral("10446"))[13], had); // the ticket keeps the price it had
}

// A customer and a job typed on the ticket that are not on file are added on their screens and are
// the ticket's at once: each list holds and shows its new entry, and the ticket is priced with them.
TEST_F(EntryFromTicketing, ACustomerAndAJobAddedOnTheTicketAreTheTicketsChoices)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("108")); // a truck without a customer
    const int customers = w.ComboCustomers->count();
    prompts.ok();
    onScreen([&] {
        type(6, QStringLiteral("NEW PAVING CO"));
        done();
    });
    choose(w.ComboCustomers, QStringLiteral("NEWCO"));
    EXPECT_EQ(prompts.texts(), QStringList{"NEWCO"});
    EXPECT_EQ(w.ComboCustomers->count(), customers + 1);
    EXPECT_TRUE(w.ComboCustomers->currentText().startsWith(QLatin1String("NEWCO")))
        << w.ComboCustomers->currentText().toStdString();
    EXPECT_GE(w.ComboCustomers->findText(w.ComboCustomers->currentText()), 0);

    prompts.clear();
    prompts.ok();
    QStringList codesShown;
    onScreen([&] {
        codesShown << field(4)->text().trimmed() << field(5)->text().trimmed();
        type(6, QStringLiteral("NEW POUR"));
        done();
    });
    choose(w.ComboJobs, QStringLiteral("N0001"));
    EXPECT_EQ(prompts.texts(), QStringList{"N0001"});
    EXPECT_EQ(codesShown, (QStringList{"NEWCO", "N0001"}));
    ASSERT_EQ(w.ComboJobs->count(), 1);
    EXPECT_EQ(w.ComboJobs->currentText(), w.ComboJobs->itemText(0));
    EXPECT_TRUE(w.ComboJobs->currentText().startsWith(QLatin1String("N0001"))) << w.ComboJobs->currentText().toStdString();

    WindowInput::click(w.cmdWeighOut);
    ASSERT_TRUE(w.cmdPricePreview->isEnabled());
    prompts.acceptAllMessages();
    WindowInput::click(w.cmdPricePreview);
    frmTickPrint *review = frmTickPrint::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    EXPECT_EQ(review->txtCust->text().trimmed(), "NEWCO");
    EXPECT_EQ(review->txtJobNo->text().trimmed(), "N0001");
    EXPECT_EQ(review->txtJobDesc->text().trimmed(), "NEW POUR");
    review->hide();
}

// Truck 110 brings ACME, its job A1003 and DRAIN. A master-file button works on the code its list
// shows, not on the ticket's record: a code not on file is named and offered for adding (No: no
// screen opens and nothing changes), and a code on file opens that record.
TEST_F(EntryFromTicketing, AMasterFileButtonWorksOnTheCodeItsListShows)
{
    open();
    frmTicketing &w = *window;
    choose(w.ComboTrucks, QStringLiteral("110"));
    ASSERT_TRUE(w.ComboCustomers->currentText().startsWith(QLatin1String("ACME")));
    const struct {
        QPushButton *button;
        QComboBox *list;
        const char *typed, *question, *title;
        QPointer<TickGridForm> *grid;
    } cases[] = {
        {w.CmdDoTrucks, w.ComboTrucks, "XYZ", "Truck XYZ is not on file. Do you want to add it?", "Truck Not on File",
         &w.TruckGrid},
        {w.CmdDoCustomers, w.ComboCustomers, "ZZZ", "Customer ZZZ is not on file. Do you want to add it?",
         "Customer Not on File", &w.CustGrid},
        {w.CmdDoJobs, w.ComboJobs, "Q9999", "Job Q9999 is not on file. Do you want to add it?", "Job Not on File",
         &w.JobGrid},
    };
    // Each record entry screen shown: the code it shows, then Cancel.
    QStringList codesShown;
    onScreen([&] {
        codesShown << field(4)->text().trimmed();
        WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const int rows = (*c.grid)->Rows();
        WindowInput::click(c.list);
        WindowInput::key(c.list, Qt::Key_A, Qt::ControlModifier);
        WindowInput::keys(c.list, QString::fromLatin1(c.typed));
        prompts.no();
        WindowInput::click(c.button);
        ASSERT_EQ(prompts.seen().size(), 1);
        EXPECT_EQ(prompts.seen()[0].text, c.question);
        EXPECT_EQ(prompts.seen()[0].title, c.title);
        EXPECT_EQ((*c.grid)->Rows(), rows);
        EXPECT_EQ((*c.grid)->EditCount(QStringLiteral("C")), 0);
        prompts.clear();
    }
    ASSERT_EQ(codesShown, QStringList{});
    EXPECT_EQ(TicketInProgress::shared().CurTruck, "110");

    // Truck 104 typed while 110 is on the ticket: 104's record opens.
    WindowInput::click(w.ComboTrucks);
    WindowInput::key(w.ComboTrucks, Qt::Key_A, Qt::ControlModifier);
    WindowInput::keys(w.ComboTrucks, QStringLiteral("104"));
    WindowInput::click(w.CmdDoTrucks);
    EXPECT_EQ(codesShown, QStringList{"104"});
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// Offered a truck that is not on file, Yes adds it on its screen, as the truck list adds one, and
// it is the ticket's truck.
TEST_F(EntryFromTicketing, ATruckNotOnFileIsAddedFromItsButtonWhenTheWeighMasterSaysSo)
{
    open();
    frmTicketing &w = *window;
    const int rows = w.TruckGrid->Rows();
    QString codeShown;
    onScreen([&] {
        codeShown = field(4)->text().trimmed();
        type(13, QStringLiteral("21000"));
        done();
    });
    WindowInput::click(w.ComboTrucks);
    WindowInput::key(w.ComboTrucks, Qt::Key_A, Qt::ControlModifier);
    WindowInput::keys(w.ComboTrucks, QStringLiteral("XYZ"));
    prompts.yes();
    WindowInput::click(w.CmdDoTrucks);
    EXPECT_EQ(prompts.texts(), QStringList{"Truck XYZ is not on file. Do you want to add it?"});
    EXPECT_EQ(codeShown, "XYZ");
    ASSERT_EQ(w.TruckGrid->Rows(), rows + 1);
    EXPECT_EQ(w.TruckGrid->TextMatrix(rows, 3).trimmed(), "XYZ");
    EXPECT_EQ(TicketInProgress::shared().CurTruck, "XYZ");
    EXPECT_EQ(w.ComboTrucks->currentText(), "XYZ");
    EXPECT_EQ(w.txtTareLb->text(), "21000");
}

// A tare corrected on the truck's screen after the truck was weighed out is the truck's from then
// on; the weighed-out ticket keeps the weights it was weighed with (demo scale: 79540 lb loaded,
// truck 108's tare 19110 lb).
TEST_F(EntryFromTicketing, ATareCorrectedAfterTheWeighOutLeavesTheTicketsWeights)
{
    open();
    frmTicketing &w = *window;
    chooseLoad(QStringLiteral("108"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    WindowInput::click(w.cmdWeighOut);
    ASSERT_EQ(w.txtNetLb->text(), "60430"); // 79540 - 19110
    onScreen([&] {
        type(13, QStringLiteral("20000"));
        done();
    });
    WindowInput::click(w.CmdDoTrucks);
    EXPECT_EQ(w.TruckGrid->TextMatrix(w.TruckRow, 12).trimmed(), "20000");
    EXPECT_EQ((QStringList{w.txtGrossLb->text(), w.txtTareLb->text(), w.txtNetLb->text()}),
              (QStringList{"79540", "19110", "60430"}));
    WindowInput::click(w.cmdCF4);
    EXPECT_EQ(w.lblMessage->text(), "Ticket 10451 is saved; Reprint a Ticket prints it.");
    const TickGridForm &sales = *w.SalesGrid;
    const int row = sales.Rows() - 1;
    ASSERT_EQ(sales.TextMatrix(row, 4).trimmed(), "10451");
    EXPECT_EQ((QStringList{sales.TextMatrix(row, 51).trimmed(), sales.TextMatrix(row, 52).trimmed(),
                           sales.TextMatrix(row, 53).trimmed()}),
              (QStringList{"79540", "19110", "60430"}));
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

// A tare typed on a ticket not weighed out yet, then the truck's screen closed with Done: the
// ticket shows the truck's stored tare again and names the typed one it replaced.
TEST_F(EntryFromTicketing, ATypedTareTheTruckScreenReplacesIsNamed)
{
    open();
    frmTicketing &w = *window;
    chooseLoad(QStringLiteral("108"), QStringLiteral("CASH"), QStringLiteral("J0001"), QStringLiteral("CSAND"));
    ASSERT_EQ(w.txtTareLb->text(), "19110");
    WindowInput::retype(w.txtTareLb, QStringLiteral("20000"));
    WindowInput::key(w.txtTareLb, Qt::Key_Tab);
    ASSERT_EQ(w.txtTareLb->text(), "20000");
    onScreen([&] { done(); });
    WindowInput::click(w.CmdDoTrucks);
    EXPECT_EQ(w.txtTareLb->text(), "19110");
    EXPECT_EQ(w.lblMessage->text(), "The tare typed (20000 lb) was not used: truck 108's weights on file, 19110 lb.");
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
}
