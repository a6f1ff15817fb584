/*
 * Checks how the text of an edit log is read into entries, and that an entry written as a line
 * reads back the same. Literal logs go through Parse, and the header count, the row counts and the
 * fields are taken from its result. The round trip sends awkward values through EntryLine and then
 * Parse. Lines written without escapes are read too, so that older logs keep their meaning.
 */
#include "tools/core/EditLogText.h"

#include <gtest/gtest.h>

namespace {
// Stands before each value in these logs, so a list split at it begins with an empty piece.
const QChar m(11);
}

TEST(EditLogText, HeaderCountsAndEntries)
{
    // An A or D line needs one row and a C line two, so A with C needs 3. The grid has one row
    // more than the larger of header and needed (6 gives 7), but the huge header is held to 10002
    // rows. That header does not fit in 32 bits, hence qint64.
    struct Case {
        QString text;
        qint64 header, needed, gridRows;
    } cases[] = {
        {QStringLiteral("~3                  \r\nA|0|d|0|\r\nC|1|d|0||\r\n"), 3, 3, 4},
        {QStringLiteral("3\r\nA|0|d|0|\r\nC|1|d|0||\r\n"), 3, 3, 4},       // a bare number
        {QStringLiteral("~1\r\nA|0|d|0|\r\nC|1|d|0||\r\n"), 1, 3, 4},      // smaller than needed
        {QStringLiteral("~6\r\nA|0|d|0|\r\nC|1|d|0||\r\n"), 6, 3, 7},      // larger: empty rows
        {QStringLiteral("~x\r\nD|1|d|0|\r\n\r\nA|0|d|0|\r\n"), 0, 1, 2},  // an empty line ends the entries
        {QStringLiteral("~999999999999\r\nA|0|d|0|\r\n"), 999999999999, 1, 10002},
        {QString(), 0, 0, 1},
    };
    for (const Case &c : cases) {
        const EditLogText log = EditLogText::Parse(c.text);
        EXPECT_EQ(log.HeaderCount, c.header) << c.text.toStdString();
        EXPECT_EQ(log.RowsNeeded(), c.needed) << c.text.toStdString();
        EXPECT_EQ(log.GridRows(), c.gridRows) << c.text.toStdString();
    }
}

TEST(EditLogText, FieldsOfAnEntry)
{
    const EditLogText log = EditLogText::Parse(QStringLiteral("~4\r\n") +
        QStringLiteral("C|2|1/2/2026 9:05:00 AM|0|") + m + "2" + m + "NEW|" + m + "2" + m + "OLD\r\n" +
        QStringLiteral("A|0|when|0|") + m + "9" + m + "A|B\r\n" + // a "|" inside a value
        QStringLiteral("D|7\r\n"));                                 // a short line
    // A wrong count ends the test here, because the lines below index the entries.
    ASSERT_EQ(log.Entries.size(), 3);
    const EditLogEntry &c = log.Entries[0];
    EXPECT_TRUE(c.IsChange());
    EXPECT_EQ(c.When, QStringLiteral("1/2/2026 9:05:00 AM"));
    // Value counts from 0 after the empty first piece: of "", "2", "NEW", index 1 is NEW.
    EXPECT_EQ(EditLogEntry::Value(c.Values, 1), QStringLiteral("NEW"));
    EXPECT_EQ(EditLogEntry::Value(c.Before, 1), QStringLiteral("OLD"));
    EXPECT_EQ(EditLogEntry::Value(log.Entries[1].Values, 1), QStringLiteral("A|B"));
    EXPECT_EQ(log.Entries[2].Kind, QStringLiteral("D"));
    EXPECT_EQ(log.Entries[2].When, QString());
    EXPECT_EQ(EditLogEntry::Value(log.Entries[2].Values, 0), QString());
}

// Values holding "|", line breaks or the escape character are written so that the reader gives
// them back whole; a log written before, with a bare "|" in its last values, reads as it did.
TEST(EditLogText, ValuesWithSeparatorsAndLineBreaksReadBackWhole)
{
    const QString esc(QChar(27));
    const QString values[] = {"X|Y", "|", "ends|", "|starts", "two\nlines", "a\r\nb", "cr\ronly",
                              esc + "p", esc, "plain", ""};
    for (const QString &v : values) {
        const QString after = QString(m) + "000002" + m + v + m + "9.75";
        const QString before = QString(m) + "000002" + m + "SAND|" + v + m + "9.75";
        const QString line = EditLogText::EntryLine("C", 2, "1/2/2026 9:05:00 AM", after, before);
        // An entry is one line to Parse, so a raw break inside a value would cut it in two.
        EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << line.toStdString();
        const EditLogText log = EditLogText::Parse("~2\r\n" + line + "\r\n" +
                                                   EditLogText::EntryLine("A", 0, "when", after) + "\r\n");
        ASSERT_EQ(log.Entries.size(), 2) << line.toStdString();
        EXPECT_EQ(log.Entries[0].Values, (QStringList{"", "000002", v, "9.75"})) << line.toStdString();
        EXPECT_EQ(log.Entries[0].Before, (QStringList{"", "000002", "SAND|" + v, "9.75"})) << line.toStdString();
        EXPECT_EQ(log.Entries[1].Values, (QStringList{"", "000002", v, "9.75"})) << line.toStdString();
    }
    // As written before: the line of a change and of an addition without escapes.
    const EditLogText old = EditLogText::Parse(QStringLiteral("~3\r\nC|2|when|0|") + m + "NEW|" + m + "OLD|ER\r\n" +
                                               "A|0|when|0|" + m + "A|B" + esc + "x\r\n");
    ASSERT_EQ(old.Entries.size(), 2);
    EXPECT_EQ(old.Entries[0].Values, (QStringList{"", "NEW"}));
    // The bar after NEW parts the two lists; the later one belongs to the old value.
    EXPECT_EQ(old.Entries[0].Before, (QStringList{"", "OLD|ER"}));
    // An escape character followed by x stays in the value, both characters kept.
    EXPECT_EQ(old.Entries[1].Values, (QStringList{"", "A|B" + esc + "x"}));
}
