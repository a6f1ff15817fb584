// Records prepared from edited rows, compared byte for byte; data files the grid must refuse or
// read without failing.
#include "FakeEntryScreen.h"
#include "GridFixture.h"

#include "grid/GridShared.h"
#include "grid/RecordIoBlock.h"
#include "grid/TickGridForm.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {
constexpr int recLen = 48; // 46 bytes of data

// CODE, NAME, AMT (two implied decimals, one shown), BIG (one implied, none shown), WHEN (a
// numeric date) and LONG (a numeric date in eight characters); byte 46 is in no field.
const QList<RlfField> layout = {{1, "CODE", 1, 6, "", false, 6, ' ', 'K'}, {2, "NAME", 7, 8, "", false, 8},
                                {3, "AMT", 15, 7, "D2Z1", true, 8},        {4, "BIG", 22, 10, "D1Z0", true, 10},
                                {5, "WHEN", 32, 6, "DATE", true, 8},       {6, "LONG", 38, 8, "DATE", true, 8}};

class WriteBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        GridShared::instance().reset();
        GridShared::instance().GridLoadMode = 2;
        RecordIoBlock::shared().reset();
        folder.write("stdback.rlf", rlfFile(layout));
        folder.write("stiback.img", "screen\r\n");
        folder.write("stfback.dat", datBytes({"000001"
                                              "name 1  "
                                              "0012345"
                                              "2147483647"
                                              "123199"
                                              "123199  ",
                                              "000002"
                                              "second  "
                                              "0000005"
                                              "0000000010"
                                              "010125"
                                              "010125  "},
                                             recLen));
        GridShared::instance().ShowGridsOnLoad = true; // shown, so that Change can be clicked
        g.LoadProgGrid("stfback.dat", "stdback.rlf", recLen);
        ASSERT_EQ(g.Rows(), 3);
        ASSERT_EQ(g.Cols(), 6);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    }
    void TearDown() override
    {
        GridShared::instance().reset();
        RecordIoBlock::shared().reset();
    }
    // The record entry screen answered OK with these fields.
    void change(int row, const QMap<int, QString> &fields)
    {
        screen.ok(fields);
        g.SetRow(row);
        WindowInput::click(g.cmdChange);
    }
    QString prepared()
    {
        g.SaveEditedRows(g.DatExt("chg", ""), g.datFile);
        return RecordIoBlock::shared().RecordIoRecord;
    }

    ScriptedPrompts prompts;
    TempFolder folder;
    FakeEntryScreen screen;
    TickGridForm g;
};
} // namespace

TEST_F(WriteBack, FieldsWhoseCellsWereNotChangedKeepTheirStoredBytes)
{
    // The cells round what they show and the long date shows its first six digits.
    EXPECT_EQ(g.TextMatrix(1, 2), "123.5");
    EXPECT_EQ(g.TextMatrix(1, 3), "214748365");
    EXPECT_EQ(g.TextMatrix(1, 5), "12/31/99");

    change(1, {{1, "new"}});
    EXPECT_EQ(g.EditCount(""), 1);
    EXPECT_EQ(prepared(), "000001NEW     00123452147483647123199123199   ##.");

    // Changed back to its text, the record is unchanged again.
    change(1, {{1, "name 1"}});
    EXPECT_EQ(g.EditCount(""), 0);
    EXPECT_EQ(g.lblChanges->text(), "Changes: 0");
}

TEST_F(WriteBack, ChangedCellsAreWrittenInTheirFieldsFormat)
{
    // Text upper-cased within the code page at its length, a number scaled, an emptied numeric
    // date as digits, a long numeric date with its six digits first.
    change(1, {{1, QStringLiteral(u"straße µ")}, {2, "7.25"}, {4, ""}, {5, "01/02/25"}});
    EXPECT_EQ(prepared(), QStringLiteral(u"000001STRAßE µ0000725214748364700000001022500 ##."));

    // The last record has no record after it: its last two bytes are blanks.
    change(2, {{2, "-0.5"}});
    EXPECT_EQ(prepared(), "000002second  000005p0000000010010125010125     .");
}

// The row and its log entry hold text as the data file does, in capitals; a stored field in
// small letters that no edit touched keeps them, in the file and in the log.
TEST_F(WriteBack, TextTypedInSmallLettersIsShownAndLoggedAsTheDataFileHoldsIt)
{
    change(2, {{1, "Sand"}});
    change(1, {{2, "7.25"}});
    EXPECT_EQ(g.TextMatrix(2, 1), "SAND");
    EXPECT_EQ(g.TextMatrix(1, 1), "name 1");
    ASSERT_TRUE(g.WriteEditLog(g.DatExt("log", "")));

    // Record n's data starts at byte 128 + 48 (n - 1) + 2; NAME is its bytes 7 to 14.
    const QByteArray dat = folder.read("stfback.dat");
    EXPECT_EQ(dat.mid(136, 8), "name 1  ");
    EXPECT_EQ(dat.mid(184, 8), "SAND    ");
    const QByteArray log = folder.read("stfback.log");
    EXPECT_TRUE(log.contains("\x0b" "000002\x0bSAND\x0b")) << log.toStdString();
    EXPECT_TRUE(log.contains("\x0b" "000001\x0bname 1\x0b")) << log.toStdString();
    EXPECT_FALSE(log.contains("Sand")) << log.toStdString();
}

// A text stored in small letters (as another program may write it) and retyped in capitals is
// a change like any other: written, logged, and read so by the next start.
TEST_F(WriteBack, ATextRetypedInCapitalsOverSmallLettersIsWrittenAndLogged)
{
    change(1, {{1, "NAME 1"}});
    EXPECT_EQ(g.EditCount(""), 1);
    {
        // Carried into the table read again, it is measured against the file as it stands.
        TickGridForm again;
        again.LoadProgGrid("stfback.dat", "stdback.rlf", recLen);
        again.CarryEditsFrom(g);
        EXPECT_EQ(again.EditCount(""), 1);
    }
    ASSERT_TRUE(g.SaveAndLogEdits());
    // NAME is bytes 7 to 14 of record 1, whose data starts at byte 128 + 2.
    EXPECT_EQ(folder.read("stfback.dat").mid(136, 8), "NAME 1  ");
    const QByteArray log = folder.read("stfback.log");
    EXPECT_TRUE(log.contains("\r\nC|1|")) << log.toStdString();
    EXPECT_TRUE(log.contains("\x0b" "000001\x0bNAME 1\x0b")) << log.toStdString();

    TickGridForm next;
    next.LoadProgGrid("stfback.dat", "stdback.rlf", recLen);
    EXPECT_EQ(next.TextMatrix(1, 1), "NAME 1");
}

// After a save the row holds the record as the file gives it: a text saved with a blank before
// or after it and changed again in the same run was changed by nobody else.
TEST_F(WriteBack, ARecordSavedAndChangedAgainIsMeasuredAgainstTheRecordAsWritten)
{
    const struct {
        const char *typed;
        QByteArray stored; // NAME's eight bytes
    } cases[] = {{"NORTH X ", "NORTH X "}, {" NORTH X", " NORTH X"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        change(1, {{1, c.typed}});
        ASSERT_TRUE(g.SaveAndLogEdits());
        EXPECT_EQ(folder.read("stfback.dat").mid(136, 8), c.stored);
        EXPECT_EQ(g.TextMatrix(1, 1), "NORTH X");

        change(1, {{1, "SOUTH"}});
        ASSERT_TRUE(g.SaveAndLogEdits());
        EXPECT_EQ(prompts.texts(), QStringList()); // no "Changed by Another Program"
        EXPECT_EQ(folder.read("stfback.dat").mid(136, 8), "SOUTH   ");
    }
}

TEST_F(WriteBack, AValueItsFieldCannotHoldIsRefusedAndNeverWritten)
{
    // 214748366 with one implied decimal is 2147483660, beyond 32 bits.
    change(1, {{3, "214748366"}});
    EXPECT_EQ(g.EditCount(""), 1);
    prompts.ok();
    EXPECT_EQ(prepared(), "");
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Value Out of Range");
    EXPECT_EQ(prompts.seen()[0].text, "These values do not fit their fields in stfback.dat, so their records "
                                      "are not written:\nRecord 1 (BIG: \"214748366\" is too large for its field)");

    // The other records are written.
    change(2, {{1, "other"}});
    prompts.ok();
    EXPECT_EQ(prepared(), "000002OTHER   00000050000000010010125010125     .");
}

TEST(WideFields, ANumericFieldOfZerosAfterThePointLoads)
{
    GridShared::instance().reset();
    GridShared::instance().GridLoadMode = 2;
    ScriptedPrompts prompts;
    TempFolder folder;
    // 45 and 131 characters: "." and zeros, the second ending in 1.
    folder.write("stdwide.rlf", rlfFile({{1, "CODE", 1, 6, "", false, 6}, {2, "WIDE", 7, 45, "", true, 10},
                                         {3, "WIDER", 52, 131, "Z2", true, 10}}));
    const QByteArray wide = "." + QByteArray(44, '0');
    const QByteArray wider = "." + QByteArray(129, '0') + "1";
    folder.write("stfwide.dat", datBytes({"000001" + wide + wider}, 184));
    TickGridForm g;
    g.LoadProgGrid("stfwide.dat", "stdwide.rlf", 184);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "0");
    EXPECT_EQ(g.TextMatrix(1, 2), "0.00");
    GridShared::instance().reset();
}

TEST(HugeFiles, ADataFileOfMoreRecordsThan32BitsCountIsRefused)
{
    GridShared::instance().reset();
    GridShared::instance().GridLoadMode = 2;
    ScriptedPrompts prompts;
    TempFolder folder;
    folder.write("stdhuge.rlf", rlfFile({{1, "C", 1, 1, "", false, 1}}));
    // Three-byte records, 2^31 of them after the header: a sparse file of 6 GB that takes no room.
    QFile dat(folder.file("stfhuge.dat"));
    ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
    ASSERT_TRUE(dat.resize(128 + 3 * (qint64(1) << 31)));
    dat.close();
    prompts.ok();
    TickGridForm g;
    g.LoadProgGrid("stfhuge.dat", "stdhuge.rlf", 3);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].text, "This DAT file holds more records than can be loaded (at most 2147483646 "
                                      "records).\nDat File Specified: stfhuge.dat");
    EXPECT_EQ(prompts.seen()[0].title, "Error Reading Data File.");
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 0);
    GridShared::instance().reset();
}

TEST(QuickLoad, RowsTheQuickFormCannotTakeAreConvertedInFull)
{
    GridShared::instance().reset();
    GridShared::instance().GridLoadMode = 2;
    ScriptedPrompts prompts; // any prompt fails the test
    TempFolder folder;
    folder.write("stdmix.rlf", rlfFile({{1, "NAME", 1, 6, "", false, 6}, {2, "QTY", 7, 6, "D1", true, 6},
                                        {3, "ON", 13, 6, "RDATE", false, 8}}));
    // Rows 2 and 3 hold a character of the code page beyond Latin-1, a point in a number and a
    // date with a blank; rows 1 and 4 are plain.
    folder.write("stfmix.dat", datBytes({"ab    00012p991231", "\x80 5   000100250101", "c     12.5  991231",
                                         "d     000000 50101"},
                                        20));
    TickGridForm g;
    g.LoadProgGrid("stfmix.dat", "stdmix.rlf", 20);
    ASSERT_EQ(g.Rows(), 5);
    const QStringList expected[] = {{"ab", "-12", "12/31/99"},
                                    {QStringLiteral(u"€ 5"), "10", "01/01/25"},
                                    {"c", "1.2", "12/31/99"}, // 12.5 stored: 12, halves to even
                                    {"d", "0", "00/00/00"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(g.TextMatrix(r, c), expected[r - 1][c]) << r << " " << c;
    GridShared::instance().reset();
}
