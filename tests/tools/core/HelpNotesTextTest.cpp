#include "tools/core/HelpText.h"
#include "tools/core/UserNotes.h"

#include <gtest/gtest.h>

namespace {
const QString helpFile = QStringLiteral("*comment before the help\r\n"
                                        "Trucks that haul for the plant.\r\n"
                                        "*a comment inside the general help\r\n"
                                        "Each has a code.\r\n"
                                        "*#TRUCK CODE\r\n"
                                        "Up to ten letters.\r\n"
                                        "*#Hauler\r\n"
                                        "The hauling firm.\r\n"
                                        "*hidden\r\n"
                                        "Ten letters.\r\n");
} // namespace

TEST(HelpText, GeneralHelpIsTheShownLinesBeforeTheFirstFieldBlock)
{
    struct Case {
        const char *file, *general;
    } cases[] = {
        {"*#TRUCK CODE\r\nCode help\r\n", ""},                 // a file starting with a field block
        {"", ""},
        {"One\nTwo\r*#X\nx\n", "One\nTwo\n"},                  // LF and CR line ends
        {"*only comments\r\n*more\r\n", ""},
        {"Last line without a break", "Last line without a break\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HelpText::GeneralHelp(QString::fromLatin1(c.file)), QString::fromLatin1(c.general)) << c.file;
    EXPECT_EQ(HelpText::GeneralHelp(helpFile), QStringLiteral("Trucks that haul for the plant.\nEach has a code.\n"));
}

TEST(HelpText, AFieldsHelpIsTheBlockAfterItsNameLine)
{
    EXPECT_EQ(HelpText::FieldHelp(helpFile, QStringLiteral("TRUCK CODE")), QStringLiteral("Up to ten letters.\n"));
    // The name as the layout gives it, found without regard to case or blanks around it.
    EXPECT_EQ(HelpText::FieldHelp(helpFile, QStringLiteral(" HAULER ")), QStringLiteral("The hauling firm.\nTen letters.\n"));
    EXPECT_FALSE(HelpText::FieldHelp(helpFile, QStringLiteral("TRUCK")));
    EXPECT_FALSE(HelpText::FieldHelp(QString(), QStringLiteral("TRUCK CODE")));
    EXPECT_EQ(HelpText::FieldHelp(QStringLiteral("*#A\r\n*#B\r\nb\r\n"), QStringLiteral("A")), QString());
}

TEST(UserNotes, FileTextRoundTripsGeneralAndFieldNotes)
{
    UserNotes notes = UserNotes::FromFileText(QStringLiteral("General one\r\nGeneral two\r\n*#NAME\r\nName note"));
    EXPECT_EQ(notes.General(), QStringLiteral("General one\nGeneral two"));
    EXPECT_EQ(notes.FieldNote(QStringLiteral("name")), QStringLiteral("Name note"));
    EXPECT_FALSE(notes.FieldNote(QStringLiteral("CODE")));
    EXPECT_FALSE(notes.Changed());

    notes.SetFieldNote(QStringLiteral("NAME"), QStringLiteral("Name note"));
    EXPECT_FALSE(notes.Changed()); // the same text is no change
    notes.SetFieldNote(QStringLiteral("CODE"), QStringLiteral("Code note"));
    EXPECT_TRUE(notes.Changed());
    // A field's first note is a new block at the end.
    EXPECT_EQ(notes.FileText(),
              QStringLiteral("General one\r\nGeneral two\r\n*#NAME\r\nName note\r\n*#CODE\r\nCode note"));
}

TEST(UserNotes, ALineBeginningWithAStarStaysInItsNote)
{
    UserNotes notes;
    notes.SetGeneral(QStringLiteral("*starts with a star\n\\starts with a backslash"));
    notes.SetFieldNote(QStringLiteral("NAME"), QStringLiteral("first\n*#CODE\n*second"));
    const QString stored = notes.FileText();
    EXPECT_EQ(stored, QStringLiteral("\\*starts with a star\r\n\\\\starts with a backslash\r\n*#NAME\r\n"
                                     "first\r\n\\*#CODE\r\n\\*second"));

    const UserNotes read = UserNotes::FromFileText(stored);
    EXPECT_EQ(read.General(), QStringLiteral("*starts with a star\n\\starts with a backslash"));
    EXPECT_EQ(read.FieldNote(QStringLiteral("NAME")), QStringLiteral("first\n*#CODE\n*second"));
    EXPECT_FALSE(read.FieldNote(QStringLiteral("CODE")));
}

// Help and notes files find a field's block by one rule: a line that begins with "*#", the
// field's name after it with blanks or tabs around it, on any line (the first one too). Any
// other line beginning with "*" is a remark that neither shows.
TEST(HelpAndNotes, FindAFieldsBlockByTheSameRule)
{
    struct Case {
        const char *file;
        bool found;   // a block for TARE
        const char *help;  // the help shown: each line with its break
        const char *note;  // the note: its lines joined by breaks (the file's last break stays)
    };
    const Case cases[] = {
        {"*#TARE\r\nempty weight\r\n", true, "empty weight\n", "empty weight\n"},
        {"general\r\n*#TARE\r\nempty weight\r\n", true, "empty weight\n", "empty weight\n"},
        {"general\r\n*#\tTARE\t\r\nempty weight\r\n", true, "empty weight\n", "empty weight\n"},
        {"general\r\n*#  tare \r\nempty weight\r\n*#NAME\r\nname\r\n", true, "empty weight\n", "empty weight"},
        {"general\r\n* #TARE\r\nempty weight\r\n", false, "", ""},
        {"general\r\n*TARE\r\nempty weight\r\n", false, "", ""},
        {"general\r\n#TARE\r\nempty weight\r\n", false, "", ""},
        {"general\r\n*#TARE\r\nempty\r\n*a remark\r\nweight\r\n", true, "empty\nweight\n", "empty\nweight\n"},
        {"general\r\n*#TARES\r\nother\r\n", false, "", ""},
    };
    for (const Case &c : cases) {
        const QString file = QString::fromLatin1(c.file);
        const std::optional<QString> help = HelpText::FieldHelp(file, QStringLiteral("TARE"));
        const std::optional<QString> note = UserNotes::FromFileText(file).FieldNote(QStringLiteral("TARE"));
        EXPECT_EQ(help.has_value(), c.found) << c.file;
        EXPECT_EQ(note.has_value(), c.found) << c.file;
        if (!c.found)
            continue;
        EXPECT_EQ(*help, QString::fromLatin1(c.help)) << c.file;
        EXPECT_EQ(*note, QString::fromLatin1(c.note)) << c.file;
    }
    // The general notes, as the general help, are what comes before the first block.
    EXPECT_EQ(UserNotes::FromFileText("*#TARE\r\nempty weight\r\n").General(), "");
    EXPECT_EQ(UserNotes::FromFileText("general\r\n*a remark\r\n* #TARE\r\nmore\r\n*#TARE\r\nx").General(), "general\nmore");
    EXPECT_EQ(HelpText::GeneralHelp("general\r\n*a remark\r\n* #TARE\r\nmore\r\n*#TARE\r\nx"), "general\nmore\n");
}
