/*
 * Checks the platform helpers for text and files: code page 1252 and line splitting, file lookup
 * without regard to case, settings kept per application, and dates as serial numbers and text. The
 * tests do not build on one another. Those for files and settings touch the disk, while the others
 * work on values alone.
 */
#include "platform/ConfigFolder.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/SettingsStore.h"
#include "platform/core/VbDates.h"
#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryDefinedByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1252::decode(all);
    // Byte 0x80 is the euro sign in this code page, while 0xE9 has the same value as in Latin-1.
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_EQ(Cp1252::encode(text), all);
    // A character without a byte in the code page becomes a question mark.
    EXPECT_EQ(Cp1252::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

TEST(Cp1252, SplitsLinesOnAnyEnding)
{
    const auto lines = Cp1252::splitLines("a\r\nb\nc\rd\r\n\r\ne");
    // A carriage return and line feed together end one line, so the two pairs in a row leave one
    // empty line between d and e.
    EXPECT_EQ(lines, (QList<QByteArray>{"a", "b", "c", "d", "", "e"}));
    EXPECT_TRUE(Cp1252::splitLines("").isEmpty());
    // An ending after the last line does not add an empty one.
    EXPECT_EQ(Cp1252::splitLines("x\r\n"), (QList<QByteArray>{"x"}));
}

TEST(FileLookup, FindsNamesIgnoringCaseAndSeparators)
{
    TempFolder dir;
    dir.write("stftruck.dat", "x");
    // This path and the lookups below are relative, so the test relies on TempFolder being the
    // current folder.
    QDir().mkpath("Data/Sub");
    dir.write("Data/Sub/StdJob.RLF", "y");
    dir.write("twin.txt", "1");
    dir.write("TWIN.txt", "2");
    EXPECT_EQ(FileLookup::resolvePath("stfTruck.dat"), "stftruck.dat");
    EXPECT_EQ(FileLookup::resolvePath("data\\sub\\stdjob.rlf"), "Data/Sub/StdJob.RLF");
    EXPECT_EQ(FileLookup::resolvePath(dir.path() + "/STFTRUCK.DAT"), dir.path() + "/stftruck.dat");
    // Two names that differ only in case: no unique match, the name stays as given.
    EXPECT_EQ(FileLookup::resolvePath("Twin.txt"), "Twin.txt");
    EXPECT_EQ(FileLookup::resolvePath("twin.txt"), "twin.txt");
    // Without a matching file the name keeps its case, but the separators are still converted.
    EXPECT_EQ(FileLookup::resolvePath("new\\File.log"), "new/File.log");
}

TEST(Settings, StoredPerApplicationInTheConfigFolder)
{
    EXPECT_TRUE(ConfigFolder::path().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_EQ(SettingsStore::get("QUV", "Editor", "Path", "none"), "none");
    SettingsStore::save("QUV", "Editor", "Path", "/usr/bin/ed");
    SettingsStore::save("davuvava", "LastPath", "Open a/b\\c Picture", "/tmp");
    EXPECT_EQ(SettingsStore::get("QUV", "Editor", "Path"), "/usr/bin/ed");
    EXPECT_EQ(SettingsStore::get("davuvava", "LastPath", "Open a/b\\c Picture"), "/tmp");
    // The slash and backslash belong to the key, so its first part alone finds nothing.
    EXPECT_EQ(SettingsStore::get("davuvava", "LastPath", "Open a"), "");
    SettingsStore::remove("QUV", "Editor", "Path");
    EXPECT_EQ(SettingsStore::get("QUV", "Editor", "Path", "gone"), "gone");
    EXPECT_EQ(ConfigFolder::resolve("QUVPaths.cfg"), ConfigFolder::path() + "/QUVPaths.cfg");
    // A name with a folder in it is not moved into the config folder.
    EXPECT_EQ(ConfigFolder::resolve("c\\x.cfg"), "c/x.cfg");
}

TEST(Dates, SerialsAndTwoDigitYears)
{
    // Serial numbers count days from 30 December 1899.
    EXPECT_EQ(VbDates::serial(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(VbDates::serial(QDate(2000, 1, 1)), 36526);
    EXPECT_EQ(VbDates::fromSerial(36526), QDate(2000, 1, 1));
    // Two-digit years run from 1930 to 2029. 02/29/24 exists because 2024 is a leap year.
    const struct { const char *text; QDate date; } cases[] = {
        {"01/02/29", QDate(2029, 1, 2)}, {"1/2/30", QDate(1930, 1, 2)}, {"12-31-1999", QDate(1999, 12, 31)},
        {" 02/29/24 ", QDate(2024, 2, 29)}, {"02/30/24", QDate()}, {"00/00/00", QDate()}, {"abc", QDate()},
        {"1/2", QDate()}, {"", QDate()},
    };
    for (const auto &c : cases) {
        const auto d = VbDates::parse(QString::fromLatin1(c.text));
        // A text that is no date gives no value, which is compared here as a null QDate.
        EXPECT_EQ(d.value_or(QDate()), c.date) << c.text;
    }
    EXPECT_EQ(VbDates::shortText(QDate(2026, 3, 4)), "03/04/26");
}
