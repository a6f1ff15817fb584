// A gross-first plant: the loaded trucks weigh in and keep their ticket numbers, the program is
// ended and started again, then the trucks weigh out empty and are saved under the numbers they
// kept; a weight typed over a wrong one is checked, taken and printed as typed. Judged by the
// ticket numbers the window shows, its messages, the sales table's edit log and the printed PDF.
#include "ProgramRun.h"

#include "screens/ImgParser.h"
#include "screens/NewChange.h"
#include "screens/TabControl.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

namespace {
// The demo truck file: a 128-byte header, then records of 552 bytes (CR LF and 550 bytes of
// data); field f of stdTruck.rlf (its start and length) of truck 101 + n - 1 is read at
// 130 + 552 (n - 1) + start - 1.
QByteArray truckField(const QByteArray &trucks, int truck, int start, int length)
{
    return trucks.mid(130 + 552 * (truck - 101) + start - 1, length).trimmed();
}
// Fields of stdTruck.rlf: start and length.
constexpr int Tare[] = {63, 6}, Gross[] = {104, 6}, WeighMode[] = {130, 1}, Direction[] = {181, 1},
              PreloadRule[] = {186, 1}, KeptNumber[] = {228, 8}, Kept[] = {385, 1};
QByteArray fieldOf(const QByteArray &trucks, int truck, const int (&field)[2])
{
    return truckField(trucks, truck, field[0], field[1]);
}

// The record entry screen's box of a field (its order number in the screen file), its folder
// brought to the front by a click on the folder's tab.
template <typename T> T *screenField(QWidget *screen, const QString &folder, int order)
{
    auto *tabs = screen->findChild<TabControl *>(QStringLiteral("tabMain"));
    EXPECT_TRUE(tabs);
    if (!tabs)
        return nullptr;
    QTabBar *bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i).remove(QLatin1Char('&')) == folder)
            WindowInput::click(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    auto *entry = qobject_cast<NewChange *>(screen);
    EXPECT_TRUE(entry && entry->IRead());
    T *box = entry && entry->IRead() ? qobject_cast<T *>(entry->IRead()->GetField(QString::number(order))) : nullptr;
    EXPECT_TRUE(box) << "no field " << order;
    if (box)
        EXPECT_TRUE(QTest::qWaitFor([box] { return box->isVisible(); })) << "field " << order << " not shown";
    return box;
}
} // namespace

class GrossFirst : public ProgramRun {
protected:
    // The plant weighs gross first and its trucks keep their ticket numbers: the control record's
    // GROSS FIRST (record position 717) "Y"; the program's options record (the second record,
    // after the file's 128-byte heading) TICKET NO ON TRUCK (position 582) "Y". Each record
    // follows its two-byte mark.
    void weighGrossFirstKeepingNumbers()
    {
        setByte(QStringLiteral("stfcf.dat"), 2 + 716, 'N', 'Y');
        setByte(QStringLiteral("pcfscren.dat"), 128 + 2396 + 2 + 581, 'N', 'Y');
    }
    // The tickets added to the sales table, as the edit log holds them.
    QStringList addedTickets() const
    {
        QStringList added;
        for (const QByteArray &line : readPlantFile("stfsales.log").split('\n'))
            if (line.startsWith("A|"))
                added << QString::fromLatin1(line);
        return added;
    }
    // Save to Print Later, and the message naming the ticket saved.
    static void saveForLater(QWidget *w, const QString &ticket)
    {
        press(control<QPushButton>(w, "cmdCF4"));
        EXPECT_EQ(shownText(w, "lblMessage"), QStringLiteral("Ticket %1 is saved; Reprint a Ticket prints it.").arg(ticket));
    }
    // The text a list shows.
    static QString listText(QWidget *w, const char *name) { return control<QComboBox>(w, name)->currentText().trimmed(); }
    // The gross, tare and net boxes.
    static QStringList weights(QWidget *w)
    {
        return {shownText(w, "txtGrossLb"), shownText(w, "txtTareLb"), shownText(w, "txtNetLb")};
    }

    // One byte of a data file set from `was` to `to`, checked first.
    void setByte(const QString &file, qint64 offset, char was, char to)
    {
        QFile data(plantFile(file));
        ASSERT_TRUE(data.open(QIODevice::ReadWrite));
        QByteArray bytes = data.readAll();
        ASSERT_GT(bytes.size(), offset);
        ASSERT_EQ(bytes.at(offset), was);
        bytes[offset] = to;
        data.seek(0);
        data.write(bytes);
    }
};

TEST_F(GrossFirst, LoadedTrucksKeepTheirNumbersOverARestartAndWeighOutEmpty)
{
    weighGrossFirstKeepingNumbers();

    // Yesterday: trucks 103 and 104 came in loaded (the demo scale reads 79540 lb loaded).
    int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(shownText(w, "lblTicketNo"), "10451");
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "103");
        press(control<QPushButton>(w, "CmdWeighIn"));
        EXPECT_EQ(shownText(w, "txtGrossLb"), "79540");
        EXPECT_EQ(shownText(w, "lblTicketNo"), "10452"); // 103 keeps 10451
        press(control<QPushButton>(w, "CmdClearScreen"));
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "104");
        press(control<QPushButton>(w, "CmdWeighIn"));
        EXPECT_EQ(shownText(w, "lblTicketNo"), "10453"); // 104 keeps 10452
        EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
        press(control<QPushButton>(w, "cmdExit"));
    });
    ASSERT_EQ(code, 0);

    // This morning: the numbers the trucks keep are used; each truck weighs out empty (23500 lb).
    QStringList pdfs;
    code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(shownText(w, "lblTicketNo"), "10453");

        typeChoice(control<QComboBox>(w, "ComboTrucks"), "103");
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(shownText(w, "txtGrossLb"), "79540");
        EXPECT_EQ(shownText(w, "txtTareLb"), "23500");
        EXPECT_EQ(shownText(w, "txtNetLb"), "56040"); // 79540 - 23500
        // The gross was wrong: letters are refused, the weight typed is taken.
        auto *gross = control<QLineEdit>(w, "txtGrossLb");
        prompts->ok();
        typeOver(gross, "abc");
        WindowInput::key(gross, Qt::Key_Return);
        EXPECT_EQ(prompts->texts(), QStringList{"Gross \"abc\" is not a weight: a weight is typed in whole pounds, above 0. "
                                                "The weight stays 79540 lb."});
        EXPECT_EQ(shownText(w, "txtGrossLb"), "79540");
        prompts->clear();
        typeOver(gross, "63500");
        WindowInput::key(gross, Qt::Key_Tab);
        EXPECT_EQ(shownText(w, "txtNetLb"), "40000"); // 63500 - 23500
        // Ctrl+F4: saved to print later, under the number the truck kept.
        WindowInput::key(w, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(w, "lblMessage") == "Ticket 10451 is saved; Reprint a Ticket prints it."; }))
            << shownText(w, "lblMessage").toStdString();
        press(control<QPushButton>(w, "CmdClearScreen"));

        typeChoice(control<QComboBox>(w, "ComboTrucks"), "104");
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(shownText(w, "txtNetLb"), "56040");
        press(control<QPushButton>(w, "cmdCF4"));
        EXPECT_EQ(shownText(w, "lblMessage"), "Ticket 10452 is saved; Reprint a Ticket prints it.");
        EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
        press(control<QPushButton>(w, "CmdClearScreen"));
        EXPECT_EQ(shownText(w, "lblTicketNo"), "10453");

        // 10451 printed as it was saved, its gross as typed.
        pdfs = reprintFirstTime(w, "10451");
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);

    const QStringList added = addedTickets();
    ASSERT_EQ(added.size(), 2);
    EXPECT_TRUE(added[0].contains("10451"));
    EXPECT_TRUE(added[0].contains("63500"));
    EXPECT_TRUE(added[1].contains("10452"));
    ASSERT_EQ(pdfs.size(), 1);
    const QString printed = pdfText(pdfs[0]);
    EXPECT_TRUE(printed.contains(QRegularExpression("Ticket No: +10451"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("63,500 .*\\(M\\)"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("40,000 +20.00"))) << printed.toStdString();
}

// A load weighed out twice (the truck put back on the scale), and a load weighed out, cleared
// before it was saved and weighed out again: each finds the gross and the number its truck kept,
// and is saved under that number; the save releases them, and the next screen shows neither the
// last message nor a used number. Judged by the boxes, the sales table's edit log and the truck
// file after Exit.
TEST_F(GrossFirst, AKeptLoadSurvivesASecondWeighOutAndAClearScreenUntilItIsSaved)
{
    weighGrossFirstKeepingNumbers();
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        for (const char *truck : {"103", "104"}) { // 103 keeps 10451, 104 keeps 10452
            typeChoice(control<QComboBox>(w, "ComboTrucks"), QString::fromLatin1(truck));
            press(control<QPushButton>(w, "CmdWeighIn"));
            press(control<QPushButton>(w, "CmdClearScreen"));
        }
        EXPECT_EQ(shownText(w, "lblTicketNo"), "10453");

        // 104 weighed out, then again: the same gross both times (demo scale: 23500 lb empty).
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "104");
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(weights(w), (QStringList{"79540", "23500", "56040"})); // 79540 - 23500
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(weights(w), (QStringList{"79540", "23500", "56040"}));
        saveForLater(w, "10452");
        EXPECT_FALSE(control<QPushButton>(w, "cmdPricePreview")->isEnabled());
        press(control<QPushButton>(w, "CmdClearScreen"));
        EXPECT_EQ(shownText(w, "lblMessage"), "");

        // 103 weighed out and cleared unsaved; chosen again, it is weighed out under its gross.
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "103");
        press(control<QPushButton>(w, "cmdWeighOut"));
        press(control<QPushButton>(w, "CmdClearScreen"));
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "103");
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(weights(w), (QStringList{"79540", "23500", "56040"}));
        saveForLater(w, "10451");
        press(control<QPushButton>(w, "CmdClearScreen"));
        EXPECT_EQ(shownText(w, "lblTicketNo"), "10453");
        EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);

    const QStringList added = addedTickets();
    ASSERT_EQ(added.size(), 2);
    EXPECT_TRUE(added[0].contains("10452"));
    EXPECT_TRUE(added[1].contains("10451"));
    // Both trucks' loads are done: no gross, weigh mode "T", no number kept.
    const QByteArray trucks = readPlantFile("stfTruck.dat");
    for (int truck : {103, 104}) {
        SCOPED_TRACE(truck);
        EXPECT_EQ(fieldOf(trucks, truck, Gross), "000000");
        EXPECT_EQ(fieldOf(trucks, truck, WeighMode), "T");
        EXPECT_EQ(fieldOf(trucks, truck, KeptNumber), "");
        EXPECT_EQ(fieldOf(trucks, truck, Kept), "N");
    }
}

// On the demo's tare-first plant: truck 107 set Inbound on its screen weighs in full at once,
// its tare untouched; truck 108's tare corrected on its screen mid-ticket is the ticket's and stays
// the truck's; truck 104 (customer CITYW, job W3002, zone CITY) swapped for 108 before pricing
// leaves nothing of its own. Judged by the boxes, the review window and the truck file.
TEST_F(GrossFirst, WhatTheTruckScreenChangesAndASwappedTruckLeaveOnTheTicket)
{
    const QByteArray demoTrucks = readPlantFile("stfTruck.dat");
    ASSERT_EQ(fieldOf(demoTrucks, 107, Tare), "18380");
    ASSERT_EQ(fieldOf(demoTrucks, 108, Tare), "19110");
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));

        // 107: Direction Inbound and Preload rule I on its Hauling folder, then Weigh In at once.
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "107");
        whenWindowShows("NewChange", [&](QWidget *screen) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
            pickInDropDown(screenField<QComboBox>(screen, "Hauling", 35), "Inbound");
            typeOver(screenField<QLineEdit>(screen, "Hauling", 37), "I");
            const QPointer<QWidget> open(screen);
            press(control<QPushButton>(screen, "cmdOK"));
            EXPECT_TRUE(waitClosed(open));
        });
        press(control<QPushButton>(w, "CmdDoTrucks"));
        press(control<QPushButton>(w, "CmdWeighIn"));
        EXPECT_EQ(weights(w), (QStringList{"79540", "18380", "61160"})); // 79540 - 18380
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(weights(w), (QStringList{"79540", "23500", "56040"})); // 79540 - 23500
        saveForLater(w, "10451");
        press(control<QPushButton>(w, "CmdClearScreen"));

        // 108: its tare corrected to 20000 on its screen, then priced for CASH's job J0001.
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "108");
        EXPECT_EQ(shownText(w, "txtTareLb"), "19110");
        whenWindowShows("NewChange", [&](QWidget *screen) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
            typeOver(screenField<QLineEdit>(screen, "Tare and Weights", 13), "20000");
            const QPointer<QWidget> open(screen);
            press(control<QPushButton>(screen, "cmdOK"));
            EXPECT_TRUE(waitClosed(open));
        });
        press(control<QPushButton>(w, "CmdDoTrucks"));
        EXPECT_EQ(shownText(w, "txtTareLb"), "20000");
        typeChoice(control<QComboBox>(w, "ComboCustomers"), "CASH");
        typeChoice(control<QComboBox>(w, "ComboJobs"), "J0001");
        typeChoice(control<QComboBox>(w, "ComboProducts"), "CSAND");
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(weights(w), (QStringList{"79540", "20000", "59540"})); // 79540 - 20000
        saveForLater(w, "10452");
        press(control<QPushButton>(w, "CmdClearScreen"));

        // 104 brings CITYW's job W3002 (zone CITY); swapped for 108 with Yes, STATE's job S9001.
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "104");
        EXPECT_TRUE(listText(w, "ComboJobs").startsWith("W3002 ")) << listText(w, "ComboJobs").toStdString();
        prompts->yes();
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "108");
        EXPECT_EQ(prompts->texts(), QStringList{"Do you want to change Customer and Job to new Truck Customer and Job?"});
        prompts->clear();
        EXPECT_EQ(listText(w, "ComboCustomers"), "Please enter a Customer or Select from List");
        EXPECT_EQ(listText(w, "ComboJobs"), "");
        typeChoice(control<QComboBox>(w, "ComboCustomers"), "STATE");
        typeChoice(control<QComboBox>(w, "ComboJobs"), "S9001");
        typeChoice(control<QComboBox>(w, "ComboProducts"), "112CR");
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(weights(w), (QStringList{"79540", "20000", "59540"}));
        press(control<QPushButton>(w, "cmdPricePreview"));
        QWidget *review = waitForWindowWith("txtZone");
        ASSERT_TRUE(review);
        EXPECT_EQ(shownText(review, "txtJobNo"), "S9001");
        EXPECT_NE(shownText(review, "txtZone"), "CITY");
        press(control<QPushButton>(review, "cmdCancel"));
        EXPECT_TRUE(prompts->seen().isEmpty()) << prompts->texts().join(" | ").toStdString();
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);

    const QByteArray trucks = readPlantFile("stfTruck.dat");
    EXPECT_EQ(fieldOf(trucks, 107, Direction), "I");
    EXPECT_EQ(fieldOf(trucks, 107, PreloadRule), "I");
    EXPECT_EQ(fieldOf(trucks, 107, Tare), "18380");
    EXPECT_EQ(fieldOf(trucks, 107, Gross), "000000"); // its load was saved
    EXPECT_EQ(fieldOf(trucks, 108, Tare), "20000");
    EXPECT_EQ(addedTickets().size(), 2);
}
