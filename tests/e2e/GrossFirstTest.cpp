// A gross-first plant: the loaded trucks weigh in and keep their ticket numbers, the program is
// ended and started again, then the trucks weigh out empty and are saved under the numbers they
// kept; a weight typed over a wrong one is checked, taken and printed as typed. Judged by the
// ticket numbers the window shows, its messages, the sales table's edit log and the printed PDF.
#include "ProgramRun.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

class GrossFirst : public ProgramRun {
protected:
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
    // The control record's GROSS FIRST (record position 717) "Y"; the program's options record
    // (the second record, after the file's 128-byte heading) TICKET NO ON TRUCK (position 582) "Y".
    // Each record follows its two-byte mark.
    setByte(QStringLiteral("stfcf.dat"), 2 + 716, 'N', 'Y');
    setByte(QStringLiteral("pcfscren.dat"), 128 + 2396 + 2 + 581, 'N', 'Y');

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
        EXPECT_EQ(prompts->texts(), QStringList{"\"abc\" is not a weight: a weight is typed in whole pounds, above 0. "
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

    QStringList added;
    for (const QByteArray &line : readPlantFile("stfsales.log").split('\n'))
        if (line.startsWith("A|"))
            added << QString::fromLatin1(line);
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
