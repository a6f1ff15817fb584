/*
 * Saves settings and reads them back, first with keys and values full of special characters, then
 * on a disk without room. The second test compares the bytes of the settings file before and after
 * a save that fails. Scripted prompts take the place of the user who would see the message.
 */
#include "platform/ConfigFolder.h"
#include "platform/SettingsStore.h"
#include "support/FullDisk.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// A file that cannot be opened gives the same empty result as an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Every key and value comes back as it was saved, whatever characters it holds, and a value
// saved again at once (same length, same moment) is read as the new one.
TEST(SettingsStore, KeysAndValuesOfAnyTextReadBackAsSaved)
{
    // The texts hold what an ini file could take for its own syntax: separators in keys, and
    // quotes, line ends, semicolons and @Variant( in values.
    const QList<QPair<QString, QString>> entries = {
        {"Printers/2", "Office, upstairs"},
        {"a\\b%c d", "  blanks around  "},
        {"Editor Path", "\"quoted\" and \\back\\slashes\\"},
        {"Lines", "one\r\ntwo\nthree\tfour" + QString(QChar(11)) + "#CRLF#"},
        {"At", "@Variant(not one)"},
        {"Hex", QString(QChar(1)) + "abc" + QString(QChar(0x7F)) + "F0"},
        {QString::fromUtf8("Ünïcode €"), QString::fromUtf8("Größe 20 € – ok")},
        {"Empty", ""},
        {"Semi", "a;b=c#d"},
    };
    // All entries are saved before the first is read, so one that overwrote another would show.
    for (const auto &[key, value] : entries)
        SettingsStore::save("storetest", "Section/One", key, value);
    SettingsStore::save("storetest", "General", "Plain", "yes");
    // The default differs from each saved value, so the entry saved as empty must come back empty
    // and not as missing.
    for (const auto &[key, value] : entries)
        EXPECT_EQ(SettingsStore::get("storetest", "Section/One", key, "missing"), value) << key.toStdString();
    EXPECT_EQ(SettingsStore::get("storetest", "General", "Plain"), "yes");

    for (int i = 0; i < 5; ++i) {
        SettingsStore::save("storetest", "ComPorts", "1", QStringLiteral("/dev/ttyUSB%1").arg(i));
        EXPECT_EQ(SettingsStore::get("storetest", "ComPorts", "1"), QStringLiteral("/dev/ttyUSB%1").arg(i));
    }
    SettingsStore::remove("storetest", "ComPorts", "1");
    EXPECT_EQ(SettingsStore::get("storetest", "ComPorts", "1", "gone"), "gone");
    EXPECT_EQ(SettingsStore::get("storetest", "Section/One", "Printers/2"), "Office, upstairs");
}

TEST(SettingsStore, OnAFullDiskTheOldFileStaysWholeAndTheUserIsTold)
{
    SettingsStore::save("davuvava", "ComPorts", "1", "/dev/ttyUSB0");
    const QString path = ConfigFolder::path() + "/davuvava.ini";
    // Taken before FullDisk mounts its small file system over the folder, because the file is
    // written there again from these bytes.
    const QByteArray kept = fileBytes(path);
    FullDisk disk(ConfigFolder::path());
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(kept) == kept.size());
    copy.close();
    // This save still has room, which gives the later, failing one an older value to preserve.
    SettingsStore::save("davuvava", "Printers", "2", "Office");
    const QByteArray before = fileBytes(path);
    ASSERT_TRUE(disk.fill());

    ScriptedPrompts prompts;
    // The answer must be queued before the save that brings up the message.
    prompts.ok();
    SettingsStore::save("davuvava", "Printers", "2", "Yard office");
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("The settings could not be saved in " + path));
    EXPECT_TRUE(prompts.seen()[0].text.contains("No space left on device"));
    EXPECT_EQ(fileBytes(path), before);
    // The value that could not be written must not be reported as if it had been stored.
    EXPECT_EQ(SettingsStore::get("davuvava", "Printers", "2"), "Office");
    EXPECT_EQ(SettingsStore::get("davuvava", "ComPorts", "1"), "/dev/ttyUSB0");
}
