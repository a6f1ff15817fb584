// The truck file kept as the clerk left it: Trucks opens the File Maintenance window; a click on
// truck 108's tare and Change open the record entry screen on the tare, where a tare typed with a
// slip (14x25), then one with a fraction (14.25), are refused and the whole pounds typed then are
// taken; a click on truck 107's driver and Change open the screen on the driver; a driver with a
// letter the data file cannot store is refused there, and the one typed instead is taken; Delete
// with the focus where Done left it deletes truck 107 alone, and Delete with the focus on the
// Find button deletes truck 110 alone. Judged from outside: the truck file differs from the
// demo's only by truck 108's tare and the two delete marks, and the log holds the tare's change
// and the two deletions, which show the trucks as the file keeps them. A change made while another
// program writes the same truck is logged as written.
#include "ProgramRun.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

// The demo truck file: a 128-byte header, then records of 552 bytes (CR LF and 550 bytes of
// data); byte s (1-based, stdTruck.rlf) of record n is at 130 + 552 (n - 1) + s - 1.
constexpr qsizetype fieldAt(int record, int start) { return 130 + 552 * (record - 1) + start - 1; }
constexpr int DriverColumn = 59; // field 60, DRIVER
constexpr int DriverValue = 60;  // its place in a logged record (after the leading mark)
constexpr int TareColumn = 12;   // field 13, TARE: 6 characters from byte 63
constexpr int TareValue = 13;

void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex cell = grid->model()->index(row - 1, column);
    grid->scrollTo(cell);
    WindowInput::click(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

} // namespace

class TruckFileClerk : public ProgramRun {
protected:
    // Types over the whole field with the focus on a record entry screen and presses Done, which
    // takes what was typed: the screen closes.
    static void typeOverAndDone(QWidget *screen, const QString &text)
    {
        WindowInput::key(screen, Qt::Key_A, Qt::ControlModifier);
        WindowInput::keys(screen, text);
        const QPointer<QWidget> open(screen);
        press(control<QPushButton>(screen, "cmdOK"));
        EXPECT_TRUE(waitClosed(open));
    }
};

TEST_F(TruckFileClerk, OneDeleteKeyDeletesOneTruckAndTheFileHoldsOnlyWhatWasTyped)
{
    const QByteArray demoTrucks = readPlantFile("stfTruck.dat");
    QStringList refusals, tareRefusals;
    QString tareShownAfterRefusal;
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        browse(w, "CmdDoTrucks", "FileMaintenance stftruck.dat", [&](QWidget *fm) {
            auto *grid = control<QTableView>(fm, "grid");
            ASSERT_TRUE(grid);

            // Truck 108's tare clicked, then Change: each slip is refused, the screen stays on
            // the tare, and the whole pounds typed then are taken.
            clickCell(grid, 8, TareColumn);
            bool tareChanged = false;
            whenWindowShows("NewChange", [&](QWidget *screen) {
                tareChanged = true;
                ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
                auto *tare = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_TRUE(tare) << "no text box has the focus";
                for (const char *slip : {"14x25", "14.25"}) {
                    WindowInput::key(screen, Qt::Key_A, Qt::ControlModifier);
                    WindowInput::keys(screen, QLatin1String(slip));
                    prompts->ok();
                    press(control<QPushButton>(screen, "cmdOK"));
                    ASSERT_TRUE(screen->isVisible()) << "the screen closed with the tare " << slip;
                    tareShownAfterRefusal = tare->text().trimmed();
                    ASSERT_EQ(QApplication::focusWidget(), tare);
                }
                tareRefusals = prompts->texts();
                prompts->clear();
                typeOverAndDone(screen, "14250");
            });
            press(control<QPushButton>(fm, "cmdChange"));
            ASSERT_TRUE(tareChanged);
            ASSERT_EQ(grid->model()->index(7, TareColumn).data().toString().trimmed(), "14250");

            // Truck 107's driver clicked, then Change: the screen opens on the driver.
            clickCell(grid, 7, DriverColumn);
            bool changed = false;
            whenWindowShows("NewChange", [&](QWidget *screen) {
                changed = true;
                ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
                auto *driver = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_TRUE(driver) << "no text box has the focus";
                EXPECT_EQ(driver->text().trimmed(), "RAY DIXON");
                WindowInput::key(screen, Qt::Key_A, Qt::ControlModifier);
                WindowInput::keys(screen, QStringLiteral(u"ŁUKASZ NOWAK"));
                prompts->ok();
                press(control<QPushButton>(screen, "cmdOK"));
                refusals = prompts->texts();
                prompts->clear();
                ASSERT_TRUE(screen->isVisible()) << "the screen closed with a driver the file cannot store";
                // Typed again without the letter, the driver is taken.
                WindowInput::click(driver);
                typeOverAndDone(screen, "LUKASZ NOWAK");
            });
            press(control<QPushButton>(fm, "cmdChange"));
            ASSERT_TRUE(changed);
            ASSERT_EQ(grid->model()->index(6, DriverColumn).data().toString().trimmed(), "LUKASZ NOWAK");

            // Delete where Done left the focus: one question, truck 107 alone.
            prompts->yes();
            WindowInput::key(fm, Qt::Key_Delete);
            EXPECT_EQ(prompts->texts(), QStringList{"Are You Sure you want to delete this record?"});
            prompts->clear();

            // Truck 110 clicked, then the Find button, then Delete: one question, truck 110 alone.
            clickCell(grid, 10, 3);
            press(control<QPushButton>(fm, "cmdFind"));
            prompts->yes();
            WindowInput::key(fm, Qt::Key_Delete);
            EXPECT_EQ(prompts->texts(), QStringList{"Are You Sure you want to delete this record?"});
            prompts->clear();
        });
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(tareRefusals,
              QStringList({"TARE: \"14x25\" is not a weight: a weight is typed in whole pounds. It is not taken.",
                           "TARE: \"14.25\" is not a weight: a weight is typed in whole pounds. It is not taken."}));
    EXPECT_EQ(tareShownAfterRefusal, QString::fromLatin1(demoTrucks.mid(fieldAt(8, 63), 6).trimmed())); // the tare it had
    EXPECT_EQ(refusals, QStringList{QStringLiteral(u"DRIVER: \"ŁUKASZ NOWAK\" holds \"Ł\", a character the data "
                                                   u"file cannot store. It is not taken.")});

    // The data file: the demo's bytes but for truck 108's tare and the delete marks of trucks
    // 107 and 110.
    QByteArray expected = demoTrucks;
    expected.replace(fieldAt(8, 63), 6, "14250 ");
    expected[fieldAt(7, 1)] = 'D';
    expected[fieldAt(10, 1)] = 'D';
    const QByteArray trucks = readPlantFile("stfTruck.dat");
    ASSERT_EQ(trucks.size(), expected.size());
    for (qsizetype i = 0; i < trucks.size(); ++i)
        ASSERT_EQ(trucks[i], expected[i]) << "byte " << i;

    // The log: truck 108's tare as typed, then the two deletions, each with the truck as the
    // file keeps it (107's driver as stored: its change went with it).
    const QList<QList<QByteArray>> entries = logEntries(readPlantFile("stfTruck.log"));
    ASSERT_EQ(entries.size(), 3);
    ASSERT_EQ(entries[0].size(), 6); // a change: the values written, then those replaced
    EXPECT_EQ(entries[0][0], "C");
    EXPECT_EQ(entries[0][1], "8");
    EXPECT_EQ(entries[0][4].split('\x0b').value(TareValue), "14250");
    EXPECT_EQ(entries[0][5].split('\x0b').value(TareValue), demoTrucks.mid(fieldAt(8, 63), 6).trimmed());
    const struct {
        QByteArray record, truck, driver;
    } deleted[] = {{"7", "107", "RAY DIXON"}, {"10", "110", "JOE MILLER"}};
    for (int i = 0; i < 2; ++i) {
        const QList<QByteArray> &entry = entries[i + 1];
        ASSERT_EQ(entry.size(), 5);
        EXPECT_EQ(entry[0], "D");
        EXPECT_EQ(entry[1], deleted[i].record);
        const QList<QByteArray> values = entry[4].split('\x0b');
        ASSERT_EQ(values.size(), 80);
        EXPECT_EQ(values[4], deleted[i].truck);
        EXPECT_EQ(values[DriverValue], deleted[i].driver);
    }
}

// Truck 111's hauler typed on its screen (the HAULER cell double-clicked) while another program
// writes truck 111's unit name into the file: the file holds both, and the edit log, read back
// through its viewer, shows the change as it was written, the unit name as the file keeps it on
// both sides.
TEST_F(TruckFileClerk, TheEditLogShowsTheChangeAsWrittenWhenAnotherProgramChangedTheTruck)
{
    constexpr int HaulerColumn = 4;
    QStringList viewer;
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        browse(w, "CmdDoTrucks", "FileMaintenance stftruck.dat", [&](QWidget *fm) {
            auto *grid = control<QTableView>(fm, "grid");
            ASSERT_TRUE(grid);
            bool changed = false;
            whenWindowShows("NewChange", [&](QWidget *screen) {
                changed = true;
                ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
                ASSERT_TRUE(qobject_cast<QLineEdit *>(QApplication::focusWidget())) << "no text box has the focus";
                WindowInput::key(screen, Qt::Key_A, Qt::ControlModifier);
                WindowInput::keys(screen, "HAUL11");
                const QPointer<QWidget> open(screen);
                press(control<QPushButton>(screen, "cmdOK"));
                EXPECT_TRUE(waitClosed(open));
            });
            const QModelIndex hauler = grid->model()->index(10, HaulerColumn);
            grid->scrollTo(hauler);
            WindowInput::doubleClick(grid->viewport(), grid->visualRect(hauler).center());
            ASSERT_TRUE(changed) << "the double click did not open the record entry screen";

            // The other program, while the window is open.
            QFile trucks(plantFile("stfTruck.dat"));
            ASSERT_TRUE(trucks.open(QIODevice::ReadWrite));
            ASSERT_TRUE(trucks.seek(fieldAt(11, 32))); // UNIT NAME
            ASSERT_EQ(trucks.write("EXT11     "), 10);
        });
        // The entry, what the row is, TRUCK CODE, HAULER and UNIT NAME (fields 4, 5 and 7).
        browse(w, "CmdDoTrucks", "FileMaintenance stftruck.dat",
               [&](QWidget *fm) { viewer = viewEditLog(fm, {0, 2, 6, 7, 9}); });
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
    const QByteArray trucks = readPlantFile("stfTruck.dat");
    EXPECT_EQ(trucks.mid(fieldAt(11, 18), 10), "HAUL11    ");
    EXPECT_EQ(trucks.mid(fieldAt(11, 32), 10), "EXT11     ");
    EXPECT_EQ(viewer, QStringList({"1 | Changed From | 111 |  | EXT11", "1 | Changed To | 111 | HAUL11 | EXT11"}));
}
