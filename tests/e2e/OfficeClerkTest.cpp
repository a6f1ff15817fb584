// The office clerk: Trucks opens the truck file in the File Maintenance window, over the ticketing
// window, which it blocks while it is open. The clerk finds truck 101 with the find panel, changes
// its driver on the record entry screen, writes a note on the driver field in Help, replaces the
// hauler RIVERTRK in the advanced panel (answering each replace prompt), and reads those edits in
// the edit-log viewer; Escape closes the window and Exit ends the program. Judged from outside:
// the truck file's edit log holds exactly those edits, the data file agrees with it byte for byte
// and the note is kept in the notes file.
#include "ProgramRun.h"

#include "support/MenuItems.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// The demo truck file: a 128-byte header, then records of 552 bytes (CR LF and 550 bytes of
// data); a field at start s (1-based, stdTruck.rlf) of record n is at byte 130 + 552 (n - 1) + s - 1.
constexpr qsizetype fieldAt(int record, int start) { return 130 + 552 * (record - 1) + start - 1; }
constexpr int HaulerStart = 18, HaulerLength = 10; // field 5, HAULER
constexpr int DriverStart = 311, DriverLength = 20; // field 60, DRIVER
constexpr int HaulerValue = 5, DriverValue = 60;    // their places in a logged record (after the leading mark)

// A check box clicked on its box, at its left end.
void clickBox(QCheckBox *box) { WindowInput::click(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

void clickTab(QTabBar *tabs, int index) { WindowInput::click(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center()); }

// Answers the replace prompts as they show, each with a click on the next of `buttons`, and notes
// the field and the old value each prompt showed.
class ReplacePrompts : public QObject {
public:
    explicit ReplacePrompts(QStringList buttons) : m_buttons(std::move(buttons))
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { step(); });
        m_poll.start();
    }
    QStringList shown; // "FIELD: old value" of each prompt

private:
    void step()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "frmReplace" || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed() ||
                w->property("answered").toBool())
                continue;
            if (m_buttons.isEmpty()) {
                ADD_FAILURE() << "a replace prompt more than expected";
                m_poll.stop();
                return;
            }
            w->setProperty("answered", true);
            shown << ProgramRun::control<QLabel>(w, "lblField")->text() + ": " +
                         ProgramRun::control<QLineEdit>(w, "txtOld")->text();
            ProgramRun::press(ProgramRun::control<QPushButton>(w, m_buttons.takeFirst()));
            // A prompt that does not take the click is closed, so that the pass waiting for it ends.
            QTimer::singleShot(60000, w, [w] {
                if (w->isVisible()) {
                    ADD_FAILURE() << "the replace prompt did not take the click";
                    w->close();
                }
            });
        }
    }
    QStringList m_buttons;
    QTimer m_poll;
};

// The values of a logged record, one per column (the leading mark's empty value first).
QList<QByteArray> values(const QByteArray &field) { return field.split('\x0b'); }

} // namespace

class OfficeClerk : public ProgramRun {};

TEST_F(OfficeClerk, ChangesATruckWritesANoteReplacesAHaulerAndTheLogAndDataFileAgree)
{
    const QByteArray demoTrucks = readPlantFile("stfTruck.dat");
    QStringList viewer;
    QStringList replacePrompts;
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        browse(w, "CmdDoTrucks", "FileMaintenance stftruck.dat", [&](QWidget *fm) {
            EXPECT_TRUE(fm->windowTitle().contains("File Maintenance")) << fm->windowTitle().toStdString();
            // The ticketing window takes no click while the File Maintenance window is open.
            EXPECT_TRUE(QGuiApplication::modalWindow() != nullptr);
            auto *grid = control<QTableView>(fm, "grid");
            ASSERT_TRUE(grid);

            // Find truck 101: the simple find panel, field TRUCK CODE, "101", Find Next.
            press(control<QPushButton>(fm, "cmdFind"));
            WindowInput::click(control<QRadioButton>(fm, "optSimSearch"));
            pickInDropDown(control<QComboBox>(fm, "cmbFields"), "TRUCK CODE");
            typeOver(control<QComboBox>(fm, "cmbFind"), "101");
            press(control<QPushButton>(fm, "cmdFindNext"));
            ASSERT_EQ(grid->currentIndex().data().toString().trimmed(), "101");
            ASSERT_EQ(grid->model()->headerData(grid->currentIndex().column(), Qt::Horizontal).toString().trimmed(),
                      "TRUCK CODE");

            // Change: the record entry screen opens in the first field it lets the clerk change,
            // Hauler (the truck's code is its key); Tab goes on to Unit name and Driver, whose box
            // shows BOB HANSEN. The new driver is typed in small
            // letters: the truck file holds text in capitals.
            bool changed = false;
            whenWindowShows("NewChange", [&](QWidget *screen) {
                changed = true;
                ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
                auto *hauler = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_TRUE(hauler) << "no text box has the focus";
                EXPECT_EQ(hauler->text().trimmed(), "OWN");
                for (int i = 0; i < 2; ++i)
                    WindowInput::key(screen, Qt::Key_Tab);
                auto *driver = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_TRUE(driver) << "no text box has the focus";
                EXPECT_EQ(driver->text().trimmed(), "BOB HANSEN");
                WindowInput::key(screen, Qt::Key_A, Qt::ControlModifier);
                WindowInput::keys(screen, "Bob Hanson");
                const QPointer<QWidget> open(screen);
                press(control<QPushButton>(screen, "cmdOK"));
                EXPECT_TRUE(waitClosed(open));
            });
            press(control<QPushButton>(fm, "cmdChange"));
            ASSERT_TRUE(changed);

            // Help, User Notes: a note on the DRIVER field, then Done.
            chooseMenu(fm, "&Help", "&User Notes");
            QWidget *help = waitForWindow("HelpForm");
            ASSERT_TRUE(help);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
            ASSERT_EQ(control<QTabWidget>(help, "tabHelp")->currentWidget()->objectName(), "frmUser");
            pickInDropDown(control<QComboBox>(help, "cmbUserFields"), "DRIVER");
            press(control<QPushButton>(help, "cmdUserField"));
            WindowInput::typeInto(control<QPlainTextEdit>(help, "txtUserField"), "Ask for the new driver's card.");
            press(control<QPushButton>(help, "cmdUserField"));
            const QPointer<QWidget> helpOpen(help);
            press(control<QPushButton>(help, "cmdDone"));
            ASSERT_TRUE(waitClosed(helpOpen));
            EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();

            // The advanced panel: HAULER equal to RIVERTRK (in demo/stfTruck.dat the trucks 106, 112
            // and 118) replaced by RIVERHAUL, asking at each record: Replace, Do Not Replace, Replace.
            WindowInput::click(control<QRadioButton>(fm, "optAdvSearch"));
            WindowInput::click(control<QRadioButton>(fm, "optSearchReplace"));
            clickBox(control<QCheckBox>(fm, "chkPromptRep"));
            ASSERT_TRUE(control<QCheckBox>(fm, "chkPromptRep")->isChecked());
            press(control<QPushButton>(fm, "cmdSetupSearch"));
            QWidget *setup = waitForWindow("AdvSearch");
            ASSERT_TRUE(setup);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(setup));
            press(control<QPushButton>(setup, "cmdAddSearch"));
            pickInDropDown(control<QComboBox>(setup, "cmbField"), "HAULER");
            pickInDropDown(control<QComboBox>(setup, "cmbType"), "Word Search");
            pickInDropDown(control<QComboBox>(setup, "cmbOptions"), "Search for a Single Value");
            pickInDropDown(control<QComboBox>(setup, "cmbWord"), " Equal to");
            WindowInput::typeInto(control<QLineEdit>(setup, "txtSearch1"), "RIVERTRK");
            press(control<QPushButton>(setup, "cmdSearchOK"));
            auto *searches = control<QListWidget>(setup, "lstSearches");
            ASSERT_EQ(searches->count(), 1);
            clickTab(control<QTabBar>(setup, "tabSearchRep"), 1);
            press(control<QPushButton>(setup, "cmdAddRep"));
            pickInDropDown(control<QComboBox>(setup, "cmbRepField"), "HAULER");
            WindowInput::typeInto(control<QLineEdit>(setup, "txtRep"), "RIVERHAUL");
            press(control<QPushButton>(setup, "cmdRepOK"));
            ASSERT_EQ(control<QListWidget>(setup, "lstReps")->count(), 1);
            press(control<QPushButton>(setup, "cmdDone"));
            EXPECT_TRUE(waitClosed(setup));

            prompts->ok(); // "Finished With Search and Replace"
            ReplacePrompts answers({"cmdReplace", "cmdNoReplace", "cmdReplace"});
            press(control<QPushButton>(fm, "cmdRepAll"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->pending() == 0; }, 10000));
            replacePrompts = answers.shown;
            EXPECT_EQ(prompts->texts(), QStringList{"Finished With Search and Replace"});
            prompts->clear();

            // View, Edit Log: the edits not logged yet, as the viewer shows them. Its columns: the
            // entry, the time, what the row is, then the record's fields (TRUCK CODE, field 4, in
            // column 6; HAULER in column 7; DRIVER, field 60, in column 62).
            viewer = viewEditLog(fm, {0, 2, 6, 7, 62});
        });
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();

    EXPECT_EQ(viewer, QStringList({"1 | Changed From | 101 | OWN | BOB HANSEN", "1 | Changed To | 101 | OWN | BOB HANSON",
                                   "2 | Changed From | 106 | RIVERTRK | KIM NGUYEN",
                                   "2 | Changed To | 106 | RIVERHAUL | KIM NGUYEN",
                                   "3 | Changed From | 118 | RIVERTRK | ANA SILVA",
                                   "3 | Changed To | 118 | RIVERHAUL | ANA SILVA"}));
    EXPECT_EQ(replacePrompts, QStringList({"HAULER: RIVERTRK", "HAULER: RIVERTRK", "HAULER: RIVERTRK"}));
    // The notes file: the demo's notes and, after them, the driver field's block.
    EXPECT_EQ(readPlantFile("stfTruck.usr"), QByteArray("Trucks of RIVERTRK are re-tared every spring.\r\n"
                                                        "*#TARE\r\n"
                                                        "Truck 105 was re-tared after its new box was fitted.\r\n"
                                                        "*#DRIVER\r\n"
                                                        "Ask for the new driver's card."));
    const QByteArray log = readPlantFile("stfTruck.log");

    // The data file: the demo's bytes but for the driver of truck 101 (record 1) and the hauler of
    // trucks 106 and 118 (records 6 and 18), in capitals and blank-filled to their fields.
    QByteArray expected = demoTrucks;
    expected.replace(fieldAt(1, DriverStart), DriverLength, "BOB HANSON          ");
    expected.replace(fieldAt(6, HaulerStart), HaulerLength, "RIVERHAUL ");
    expected.replace(fieldAt(18, HaulerStart), HaulerLength, "RIVERHAUL ");
    const QByteArray trucks = readPlantFile("stfTruck.dat");
    ASSERT_EQ(trucks.size(), expected.size());
    for (qsizetype i = 0; i < trucks.size(); ++i)
        ASSERT_EQ(trucks[i], expected[i]) << "byte " << i;

    // The edit log: three changes, in the order made, each of one value, as the data file holds it.
    const QList<QList<QByteArray>> entries = logEntries(log);
    ASSERT_EQ(entries.size(), 3) << log.toStdString();
    const struct {
        QByteArray record;
        int value;
        QByteArray before, after;
    } changes[] = {{"1", DriverValue, "BOB HANSEN", "BOB HANSON"},
                   {"6", HaulerValue, "RIVERTRK", "RIVERHAUL"},
                   {"18", HaulerValue, "RIVERTRK", "RIVERHAUL"}};
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> &e = entries[i];
        ASSERT_EQ(e.size(), 6) << e.join('|').toStdString();
        EXPECT_EQ(e[0], "C");
        EXPECT_EQ(e[1], changes[i].record);
        const QList<QByteArray> after = values(e[4]), before = values(e[5]);
        ASSERT_EQ(after.size(), 80); // the mark, then the 79 fields of stdTruck.rlf
        ASSERT_EQ(before.size(), 80);
        EXPECT_EQ(before[changes[i].value], changes[i].before);
        EXPECT_EQ(after[changes[i].value], changes[i].after);
        for (int v = 0; v < 80; ++v)
            if (v != changes[i].value)
                EXPECT_EQ(after[v], before[v]) << "record " << changes[i].record.constData() << ", value " << v;
    }
}
