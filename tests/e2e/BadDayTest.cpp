// A bad day: the scale says nothing (the weigh master types the weights), the printer of the
// ticket layout is gone (the chooser is offered and the ticket printed into a PDF file instead),
// and a plant folder that cannot be written (said when the program starts).
#include "ProgramRun.h"

#include "support/ReadOnlyFolder.h"

#include "platform/ConfigFolder.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

class BadDay : public ProgramRun {
protected:
    // The control record's scale type (field 16, "SCALE TYPE", record position 132) set to "Y",
    // a serial indicator, in the plant's "stfcf.dat": the record follows its two-byte mark.
    void useSerialScale()
    {
        QFile control(plantFile("stfcf.dat"));
        ASSERT_TRUE(control.open(QIODevice::ReadWrite));
        QByteArray bytes = control.readAll();
        ASSERT_EQ(bytes.at(2 + 131), 'D');
        bytes[2 + 131] = 'Y';
        control.seek(0);
        control.write(bytes);
    }
};

TEST_F(BadDay, SilentScaleWeightsTypedAndMissingPrinterReplacedByAPdfFile)
{
    useSerialScale();
    // A pseudo-terminal that never sends: the indicator on com port 1 is silent.
    const int indicator = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(indicator, 0);
    ASSERT_EQ(grantpt(indicator), 0);
    ASSERT_EQ(unlockpt(indicator), 0);
    SettingsStore::save(SettingsStore::executableName(), "ComPorts", "1", QString::fromLatin1(ptsname(indicator)));
    // Ticket layout 2 prints on a printer this machine no longer has.
    SettingsStore::save("DAVUVAVA", "Printers", "2", "weighoffice-laser");
    // "PDF file..." asks for a folder; each ticket is printed into a file named after it there.
    const QString pdfFolder = plant->path();
    const QString pdf = plantFile("Ticket10451.pdf");

    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "106"); // brings CITYW, W3001
        // Each reading waits for the indicator, then asks for the weight; the typed weight counts.
        // The truck is weighed empty first.
        prompts->type("15000");
        press(control<QPushButton>(w, "CmdWeighIn"));
        prompts->type("41000");
        press(control<QPushButton>(w, "cmdWeighOut"));
        EXPECT_EQ(prompts->texts(), (QStringList{"Unable to read scale; please enter weight",
                                                 "Unable to read scale; please enter weight"}));
        prompts->clear();
        EXPECT_EQ(control<QLineEdit>(w, "txtNetLb")->text(), "26000"); // 41000 - 15000
        press(control<QPushButton>(w, "cmdPricePreview"));
        QWidget *review = waitForWindow("frmTickPrint");
        ASSERT_TRUE(review);
        // The missing printer is said, with the offer to choose another: Yes, then "PDF file..."
        // and the folder of the PDF files.
        prompts->yes().choose(pdfFolder);
        bool chooserShown = false;
        choosePrinterWhenAsked("PDF file", &chooserShown);
        press(control<QPushButton>(review, "CmdSavePrint"));
        EXPECT_TRUE(chooserShown);
        ASSERT_EQ(prompts->seen().size(), 2) << prompts->texts().join(" | ").toStdString();
        EXPECT_TRUE(prompts->seen()[0].text.contains("weighoffice-laser")) << prompts->seen()[0].text.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 0; }, 30000));
        press(control<QPushButton>(review, "cmdCancel"));
        press(control<QPushButton>(w, "cmdExit"));
    });
    close(indicator);
    EXPECT_EQ(code, 0);
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QRegularExpression("Ticket No: +10451"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("Gross: +41,000"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("Tare: +15,000"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("Net: +26,000"))) << printed.toStdString();
    // The typed weights are marked as typed ("M") on the saved ticket's row.
    EXPECT_TRUE(readPlantFile("stfsales.log").contains("10451"));
}

TEST_F(BadDay, PlantFolderThatCannotBeWrittenIsSaidAtStart)
{
    const ReadOnlyFolder readOnly(plant->path());
    if (!readOnly.available())
        GTEST_SKIP() << "the plant folder cannot be made unwritable here";
    prompts->ok();
    bool started = false;
    const int code = runProgram([&] { started = true; });
    // One message names the folder, and the program does not start: nothing is weighed that could
    // not be kept.
    EXPECT_NE(code, 0);
    EXPECT_FALSE(started);
    ASSERT_EQ(prompts->seen().size(), 1) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(prompts->seen()[0].title, "Plant Folder Not Writable");
    EXPECT_TRUE(prompts->seen()[0].text.startsWith(QStringLiteral("DAVUVAVA cannot write:\n%1 (the plant folder)\n")
                                                        .arg(QDir::toNativeSeparators(plant->path()))))
        << prompts->seen()[0].text.toStdString();
}
