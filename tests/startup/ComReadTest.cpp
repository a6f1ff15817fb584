/*
 * Tests reading from and writing to a scale indicator over a serial port, with FakeIndicator
 * playing the device. A reading goes through InitVBCOM, ReadVBCOM and CloseVBCOM; the parameter
 * text holds the port number, the input length and the port settings, separated by single blanks.
 * The port number is turned into a device path through the settings store, which is where mapAs
 * puts the fake in place of a real port. Failures come back as error texts in the caller's string,
 * as messages caught by ScriptedPrompts, or as both.
 */
#include "startup/ComRead.h"

#include "platform/SettingsStore.h"
#include "support/FakeIndicator.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// The hex escape ends before the G, which is no hex digit, so the first character is 0x02. Tests
// that ask for an input length of 12 expect exactly one such frame.
const QByteArray Frame = "\x02G 12340 LB\r";   // 12 characters

// One reading as the scale reader makes it: open, read, close.
QString readOnce(const QString &params, std::chrono::milliseconds wait = 3000ms)
{
    // Each call uses a new reader, so no open port or wait time carries over from one reading to
    // the next.
    ComRead reader;
    reader.setWaitTime(wait);
    reader.InitVBCOM(params);
    QString buffer;
    reader.ReadVBCOM(buffer);
    reader.CloseVBCOM();
    return buffer;
}

// Times the whole call, so a reading made through readOnce includes opening and closing the port.
qint64 elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.elapsed();
}
} // namespace

TEST(ComRead, PortNumberMapsToTheDeviceInTheSettings)
{
    // A saved entry would win over the default, so it is removed first. The default device number
    // is one lower than the port number: port 6 is ttyS5.
    SettingsStore::remove(SettingsStore::executableName(), "ComPorts", "1");
    EXPECT_EQ(ComRead::devicePath(1), "/dev/ttyS0");
    EXPECT_EQ(ComRead::devicePath(6), "/dev/ttyS5");
    SettingsStore::save(SettingsStore::executableName(), "ComPorts", "2", "/dev/ttyUSB0");
    EXPECT_EQ(ComRead::devicePath(2), "/dev/ttyUSB0");
}

TEST(ComRead, ErrorTextsAreKnown)
{
    EXPECT_EQ(ComRead::portNotOpenText(), "Error: Port Not Open");
    EXPECT_EQ(ComRead::noDataText(), "VBCOM ERROR: No Incoming Data.");
    EXPECT_TRUE(ComRead::isErrorText("Error: Port Not Open"));
    EXPECT_TRUE(ComRead::isErrorText("VBCOM ERROR: No Incoming Data."));
    EXPECT_FALSE(ComRead::isErrorText("\x02G 12340 LB\r"));
    // An empty text is not an error text, so a caller has to check for it separately.
    EXPECT_FALSE(ComRead::isErrorText(""));
}

TEST(ComRead, ReadsOneFrameFromAnIndicatorThatKeepsSending)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    scale.sendContinuously(Frame);
    ScriptedPrompts prompts;
    EXPECT_EQ(readOnce("1 12 9600,N,8,1"), QString::fromLatin1(Frame));
    // Settings a pseudo-terminal refuses (7 data bits, even parity) do not stop a reading there.
    EXPECT_EQ(readOnce("1 12 1200,E,7,2 extra parts ignored"), QString::fromLatin1(Frame));
}

TEST(ComRead, StreamJoinedInTheMiddleOfAFrameIsReturnedAsItCame)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    ScriptedPrompts prompts;
    ComRead reader;
    // The port is opened before the sending starts, because what arrives before the opening is not
    // read.
    reader.InitVBCOM("1 24 9600,N,8,1");
    // The indicator is mid-message when the port opens: 4 bytes at a time from "340 LB...".
    scale.sendContinuously(Frame, 5, 4, 5);
    QString buffer;
    reader.ReadVBCOM(buffer);
    // Counting from 0, the "3" is character 5 of the frame. The 24 characters are the 7 left of
    // the first frame, 12 of a whole one and 5 of the next, so the reader does not line up on
    // frame starts.
    EXPECT_EQ(buffer, QString::fromLatin1((Frame + Frame + Frame).mid(5, 24)));
    EXPECT_EQ(buffer.left(8), QString("340 LB\r\x02"));
}

TEST(ComRead, WhatFollowsTheInputLengthIsDiscarded)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    ScriptedPrompts prompts;
    ComRead reader;
    // The second reading below has to run out its wait, so a short one keeps the test quick.
    reader.setWaitTime(300ms);
    reader.InitVBCOM("1 12 9600,N,8,1");
    // Sends 36 characters at once. The first reading takes 12, and the other 24 must not turn up
    // in the second, which would then report an old weight.
    scale.sendOnce(Frame + "\x02G 55555 LB\r" + "\x02G 77777 LB\r");
    QString buffer;
    reader.ReadVBCOM(buffer);
    EXPECT_EQ(buffer, QString::fromLatin1(Frame));
    reader.ReadVBCOM(buffer);
    EXPECT_EQ(buffer, ComRead::noDataText());
}

TEST(ComRead, MessageFromBeforeThePortOpenedIsNotRead)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    scale.sendOnce("\x02G 99999 LB\r");
    // Gives the old message time to reach the port before it is opened.
    QTest::qWait(50);
    ScriptedPrompts prompts;
    ComRead reader;
    reader.InitVBCOM("1 12 9600,N,8,1");
    scale.sendContinuously(Frame);
    QString buffer;
    reader.ReadVBCOM(buffer);
    EXPECT_EQ(buffer, QString::fromLatin1(Frame));
}

TEST(ComRead, SilentIndicatorTimesOutWhileTheWindowKeepsWorking)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    ScriptedPrompts prompts;
    // The window's work, due at the start of the wait and three quarters into it, is done while
    // the reading still waits: the event loop runs all through the wait (a timer falls due no later
    // than one due after it, however slow the machine).
    bool reading = false;
    QStringList worked;
    // Each entry records whether the reading was still going on when the timer fired. If the wait
    // blocked the event loop, both timers would fire late or not at all.
    QTimer::singleShot(0, Qt::PreciseTimer, [&] { worked << (reading ? "start, reading" : "start, read"); });
    QTimer::singleShot(300, Qt::PreciseTimer, [&] { worked << (reading ? "300 ms, reading" : "300 ms, read"); });
    QString buffer;
    const qint64 ms = elapsedMs([&] {
        reading = true;
        buffer = readOnce("1 12 9600,N,8,1", 400ms);
        reading = false;
    });
    EXPECT_EQ(buffer, ComRead::noDataText());
    EXPECT_EQ(worked, QStringList({"start, reading", "300 ms, reading"}));
    // The wait set, not the default of 3 s.
    EXPECT_GE(ms, 380);
    EXPECT_LT(ms, 3000);
}

TEST(ComRead, DefaultWaitIsThreeSeconds)
{
    EXPECT_EQ(ComRead().waitTime(), 3000ms);
}

TEST(ComRead, BlanksOnlyAreNoData)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    // Blanks keep arriving, more than enough to fill the input length of 12, yet the result is the
    // no-data text and not a string of blanks.
    scale.sendContinuously("      ");
    ScriptedPrompts prompts;
    EXPECT_EQ(readOnce("1 12 9600,N,8,1"), ComRead::noDataText());
}

TEST(ComRead, ShortBurstGivesWhatCameWhenTheWaitEnds)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    ScriptedPrompts prompts;
    ComRead reader;
    reader.setWaitTime(300ms);
    // Asks for 20 characters while only 12 will come, so the reading cannot end by being full. The
    // 12 are returned when the wait is over, without a message.
    reader.InitVBCOM("1 20 9600,N,8,1");
    QTimer::singleShot(30, [&] { scale.sendOnce(Frame); });
    QString buffer;
    reader.ReadVBCOM(buffer);
    EXPECT_EQ(buffer, QString::fromLatin1(Frame));
}

TEST(ComRead, InputLengthZeroReadsNothingAndDoesNotWait)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    scale.sendContinuously(Frame);
    ScriptedPrompts prompts;
    QString buffer;
    // A wait of a minute is not waited.
    const qint64 ms = elapsedMs([&] { buffer = readOnce("1 0 9600,N,8,1", 60s); });
    EXPECT_EQ(buffer, ComRead::noDataText());
    EXPECT_LT(ms, 30000);
}

TEST(ComRead, TwoPortsReadTheirOwnIndicators)
{
    FakeIndicator front, back;
    ASSERT_TRUE(front.ok() && back.ok());
    front.mapAs(1);
    back.mapAs(2);
    // Both messages are 12 characters long, line end included, and differ in weight, so a mix-up
    // of the ports would show.
    front.sendContinuously("G 11120 LB\r\n");
    back.sendContinuously("G 22240 LB\r\n");
    ScriptedPrompts prompts;
    EXPECT_EQ(readOnce("1 12 9600,N,8,1"), "G 11120 LB\r\n");
    EXPECT_EQ(readOnce("2 12 9600,N,8,1"), "G 22240 LB\r\n");
    // One reader opened again on the other port closes the first.
    ComRead reader;
    QString buffer;
    reader.InitVBCOM("2 12 9600,N,8,1");
    // No CloseVBCOM in between: opening again is enough, and the reading then comes from port 1.
    reader.InitVBCOM("1 12 9600,N,8,1");
    reader.ReadVBCOM(buffer);
    EXPECT_EQ(buffer, "G 11120 LB\r\n");
}

TEST(ComRead, BusyPortIsReportedWithItsDevice)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    ScriptedPrompts prompts;
    // Two answers are needed: the failed opening raises one message and the reading on the closed
    // port another.
    prompts.ok().ok();
    ComRead first, second;
    first.InitVBCOM("1 12 9600,N,8,1");
    ASSERT_TRUE(first.isOpen());
    second.InitVBCOM("1 12 9600,N,8,1");
    EXPECT_FALSE(second.isOpen());
    QString buffer;
    second.ReadVBCOM(buffer);
    // The buffer carries only the short error text; port, device and cause are in the messages.
    EXPECT_EQ(buffer, "Error: Port Not Open");
    ASSERT_EQ(prompts.seen().size(), 2);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("Error in Sub InitVBCOM.Com Port 1 (" + scale.path() + ") is in use"))
        << prompts.seen()[0].text.toStdString();
    EXPECT_TRUE(prompts.seen()[0].text.endsWith(" Parameters: 1 12 9600,N,8,1"));
    EXPECT_EQ(prompts.seen()[0].title, Prompts::defaultTitle());
    EXPECT_EQ(prompts.seen()[1].text, "Com Port 1 has not been successfully opened yet.");
    EXPECT_EQ(prompts.seen()[1].title, "Cannot Read Com Port.");
    EXPECT_EQ(prompts.seen()[1].icon, PromptIcon::Critical);
}

TEST(ComRead, MissingDeviceIsReportedWithItsPath)
{
    TempFolder folder;
    // Maps port 3 to a file name in the temporary folder at which nothing has been created.
    SettingsStore::save(SettingsStore::executableName(), "ComPorts", "3", folder.file("ttyNOTHERE"));
    ScriptedPrompts prompts;
    prompts.ok().ok();
    EXPECT_EQ(readOnce("3 12 9600,N,8,1"), "Error: Port Not Open");
    EXPECT_EQ(prompts.texts(), (QStringList{"Error in Sub InitVBCOM.Com Port 3 (" + folder.file("ttyNOTHERE")
                                                + ") does not exist. Parameters: 3 12 9600,N,8,1",
                                            "Com Port 3 has not been successfully opened yet."}));
}

TEST(ComRead, BadParametersAreReportedAndLeaveThePortClosed)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    // Both ports used by the cases with a valid number lead to a working device, so a failure can
    // only come from the parameters.
    scale.mapAs(1);
    scale.mapAs(4);
    // Each case pairs a parameter text with the part of the message that must name the fault. Two
    // blanks in a row make an empty second part, hence input length "". The length 32768 is one
    // above the largest 16-bit signed number; 0 is not listed because it is accepted.
    const struct {
        const char *params;
        const char *named;
    } cases[] = {
        {"1 12", "port number, an input length and the port settings"},
        {"1  12 9600,N,8,1", "input length \"\""},
        {"1 twelve 9600,N,8,1", "input length \"twelve\""},
        {"1 32768 9600,N,8,1", "input length 32768"},
        {"1 -1 9600,N,8,1", "input length -1"},
        {"COM1 12 9600,N,8,1", "port number \"COM1\""},
        {"0 12 9600,N,8,1", "port number \"0\""},
        {"4 12 9600,X,8,1", "parity \"X\""},
        {"4 12 9600,N,8,1.5", "1.5 stop bits"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params);
        // Created anew for each case, so the messages and answers of one case do not reach the
        // next.
        ScriptedPrompts prompts;
        prompts.ok().ok();
        ComRead reader;
        reader.InitVBCOM(QString::fromLatin1(c.params));
        EXPECT_FALSE(reader.isOpen());
        QString buffer;
        reader.ReadVBCOM(buffer);
        EXPECT_EQ(buffer, "Error: Port Not Open");
        ASSERT_EQ(prompts.seen().size(), 2);
        const PromptRequest &error = prompts.seen()[0];
        EXPECT_TRUE(error.text.startsWith("Error in Sub InitVBCOM.")) << error.text.toStdString();
        EXPECT_TRUE(error.text.contains(QString::fromLatin1(c.named))) << error.text.toStdString();
        EXPECT_TRUE(error.text.endsWith(" Parameters: " + QString::fromLatin1(c.params))) << error.text.toStdString();
        EXPECT_EQ(error.icon, PromptIcon::None);
    }
}

TEST(ComRead, ClosedPortCannotBeReadOrWritten)
{
    ScriptedPrompts prompts;
    prompts.ok().ok();
    ComRead reader;
    // The old content shows that the error text replaces the buffer and is not added to it.
    QString buffer = "old";
    reader.ReadVBCOM(buffer);
    EXPECT_EQ(buffer, "Error: Port Not Open");
    // WriteVBCOM reports failure through its argument, so the caller's text is overwritten and
    // must be set again before another try.
    QString output = "P\r";
    reader.WriteVBCOM(output);
    EXPECT_EQ(output, "Error: Port Not Open");
    ASSERT_EQ(prompts.seen().size(), 2);
    // InitVBCOM was never called, so the 1 is the port number a new reader starts with.
    EXPECT_EQ(prompts.seen()[1].text, "Com Port 1 has not been successfully opened yet.");
    EXPECT_EQ(prompts.seen()[1].title, "Cannot Write to Com Port.");
    EXPECT_EQ(prompts.seen()[1].icon, PromptIcon::Critical);
}

TEST(ComRead, WriteSendsTheText)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    ScriptedPrompts prompts;
    ComRead reader;
    reader.InitVBCOM("1 12 9600,N,8,1");
    QString output = "P\r";
    reader.WriteVBCOM(output);
    reader.CloseVBCOM();
    // Gives the fake time to take in what was written before it is checked.
    QTest::qWait(20);
    EXPECT_EQ(scale.received(), "P\r");
    // After a successful write the text is left as it was.
    EXPECT_EQ(output, "P\r");
}

TEST(ComRead, IndicatorLostDuringTheWaitIsAReadError)
{
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(1);
    ScriptedPrompts prompts;
    prompts.ok();
    ComRead reader;
    reader.setWaitTime(60s); // the hang-up ends the wait, long before this
    reader.InitVBCOM("1 12 9600,N,8,1");
    // Fires inside ReadVBCOM, whose wait runs the event loop, so the device disappears in the
    // middle of the reading.
    QTimer::singleShot(30, [&] { scale.hangUp(); });
    QString buffer = "kept";
    const qint64 ms = elapsedMs([&] { reader.ReadVBCOM(buffer); });
    EXPECT_LT(ms, 30000);
    // Unlike a timeout or a closed port, a read error leaves the buffer alone, so the caller
    // learns of it only by the message.
    EXPECT_EQ(buffer, "kept");
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("Error in Read.")) << prompts.seen()[0].text.toStdString();
    // The message gives the buffer content as passed in and the input length from the parameters.
    EXPECT_TRUE(prompts.seen()[0].text.endsWith(" Buffer: kept BufferSize: 12"));
    EXPECT_EQ(prompts.seen()[0].title, "ReadVBCOM Error");
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Critical);
}

TEST(ComRead, LogTracesEveryStepOnlyWhenSwitchedOn)
{
    TempFolder folder;
    FakeIndicator scale;
    ASSERT_TRUE(scale.ok());
    scale.mapAs(2);
    scale.sendContinuously(Frame);
    ScriptedPrompts prompts;
    // A complete reading without WriteLog must not create the file.
    readOnce("2 12 9600,N,8,1");
    EXPECT_FALSE(QFile::exists(folder.file("VBCOM.log")));

    {
        // The inner block ends the reader's life before the log is read, since its destructor
        // writes the last closing line.
        ComRead reader;
        // Switched on before InitVBCOM, so that the parameters and the opening are logged too.
        reader.WriteLog();
        reader.setWaitTime(200ms);
        reader.InitVBCOM("2 12 9600,N,8,1");
        QString buffer;
        reader.ReadVBCOM(buffer);
        scale.stop();
        // Lets the last characters sent arrive before the second reading, which is meant to find
        // nothing and to log a failure.
        QTest::qWait(30);
        reader.ReadVBCOM(buffer);
        reader.CloseVBCOM();
    }
    const QList<QByteArray> lines = folder.read("VBCOM.log").split('\n');
    // Eleven pieces: the heading, nine traced lines and the empty piece after the final line feed.
    ASSERT_EQ(lines.size(), 11) << folder.read("VBCOM.log").toStdString();
    EXPECT_TRUE(lines[0].startsWith("Begin COM Log"));
    // "Begin COM Log" is 13 characters long and the time follows directly; chopped(1) drops the
    // carriage return left by the split at the line feed.
    EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(lines[0].mid(13).chopped(1)), "M/d/yyyy h:mm:ss AP").isValid())
        << lines[0].toStdString();
    // The frame is logged with its own carriage return, so that line ends in two. It holds no line
    // feed and is therefore not split.
    const QList<QByteArray> expected = {
        "Parameters: 2 12 9600,N,8,1\r",
        "Opening Com Port 2 with settings = 9600,N,8,1 Inputbuffer: 12\r",
        "Port Opened Successfully.\r",
        "ReadVBCOM called. Using Com 2 PortOpen: True\r",
        "Read Successful: " + Frame + "\r",
        "ReadVBCOM called. Using Com 2 PortOpen: True\r",
        "Read Failed VBCOM ERROR: No Incoming Data.\r",
        "Closing Com Port 2 PortOpen: True\r",
        // the reader closes again when it is dropped
        "Closing Com Port 2 PortOpen: False\r",
        "",
    };
    EXPECT_EQ(lines.mid(1), expected);
}
