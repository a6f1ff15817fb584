/*
 * Checks the text form of a ticket layout: that reading it into a TicketLayoutModel and writing it
 * again gives the same text, and that damaged or unfitting input does limited harm. In this form
 * "||" parts the fields of a record and "|*|" ends it; the first record is the form, and later
 * ones are known by their first letter. The helpers build single records, readText() turns text
 * into a fresh model, and the tests look at the model or write it back. Before a write,
 * TicketLayoutFile::unwritable names a text that would break these marks.
 */
#include "printing/core/TicketLayoutFile.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString Form = QStringLiteral("FORM||1200||900||12480||8640||Ticket 2||16777215|*|");
const QString Picture = QStringLiteral("I||240||240||2160||720||1||1||logo.bmp|*|");
// Index 0 marks the template, the pattern kept at key 0 of the label map. It therefore adds one to
// the size of that map.
const QString Template = QStringLiteral(
    "L||0||495||10935||0||1095||255||DejaVu Sans||8.25||0||0||0||0||x||16777215||0||1|*|\r\n");

QString labelRecord(int index, const QString &caption, const QString &left = QStringLiteral("720"))
{
    // The fields after the index are left, top, alignment, width, height, font name and size,
    // three font switches, one more number, caption, back colour, fore colour and back style. The
    // tests below count on these positions.
    return QStringLiteral("L||%1||%2||1200||0||2160||315||DejaVu Sans||12||1||0||0||0||%3||16777215||0||0|*|\r\n")
        .arg(index)
        .arg(left, caption);
}

QString boxRecord(int index, const QString &field, const QString &format = QString())
{
    // Unlike a label, a data box has one colour, followed by its format and then its field number
    // as the last field.
    return QStringLiteral("T||%1||3000||1600||1||1500||285||DejaVu Sans Mono||10||0||0||0||0||16777215||%2||%3|*|\r\n")
        .arg(index)
        .arg(format, field);
}

TicketLayoutModel readText(const QString &text)
{
    TicketLayoutModel m;
    TicketLayoutFile::read(text, m);
    return m;
}

} // namespace

TEST(TicketLayoutFile, WrittenLayoutReadsBackByteForByte)
{
    // The line breaks are part of the expected text: none after the form and picture records, one
    // after each label and box, and one more at the end. The caption "Net\r\ntons:" shows that a
    // record ends at its mark and not at a line break.
    const QString file = Form + Picture + Template + labelRecord(1, QStringLiteral("Ticket No:"))
                         + labelRecord(2, QStringLiteral("Net\r\ntons:"), QStringLiteral("720.5"))
                         + boxRecord(1, QStringLiteral("7")) + boxRecord(2, QStringLiteral("129"), QStringLiteral("0.00"))
                         + QStringLiteral("\r\n");
    TicketLayoutModel m = readText(file);
    EXPECT_EQ(TicketLayoutFile::write(m), file);

    // The template record sets the template: no "x" label is added, however often it goes round.
    for (int round = 0; round < 3; ++round)
        m = readText(TicketLayoutFile::write(m));
    // The template at key 0 and the two labels. A template read as an ordinary label would make
    // this number grow with each round.
    EXPECT_EQ(m.labels.size(), 3u);
    EXPECT_EQ(m.labels.at(2).caption, QStringLiteral("Net\r\ntons:"));
    EXPECT_EQ(m.labels.at(2).left, 720.5f);
    EXPECT_EQ(TicketLayoutFile::write(m), file);
}

TEST(TicketLayoutFile, DemoLayoutIsWhatTheWriterWrites)
{
    // Opened without text mode, so line ends are not translated, and read as Latin-1, which turns
    // each byte into one character. The comparison is thus one of bytes.
    QFile f(QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/tickform2.frm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_EQ(TicketLayoutFile::write(readText(text)), text);
}

TEST(TicketLayoutFile, ReaderAppliesEachRecordAndPassesOverWhatItCannotUse)
{
    const TicketLayoutModel m = readText(
        Form + Picture + QStringLiteral("\r\nQ||1||2|*|") + labelRecord(7, QStringLiteral("A")) + boxRecord(9, "5")
        + labelRecord(3, QStringLiteral("B")) + boxRecord(4, QStringLiteral("6")) + QStringLiteral("\r\nl||1|*|\r\n"));
    EXPECT_EQ(m.form.left, 1200.f);
    EXPECT_EQ(m.form.width, 12480.f);
    EXPECT_EQ(m.form.caption, QStringLiteral("Ticket 2"));
    EXPECT_EQ(m.picture.width, 2160.f);
    EXPECT_TRUE(m.picture.stretch);
    EXPECT_EQ(m.picture.file, QStringLiteral("logo.bmp"));
    // Indices are given in file order from 1; unknown kinds ("Q", lower-case "l") are passed over.
    ASSERT_EQ(m.labels.size(), 3u);
    EXPECT_EQ(m.labels.at(1).caption, QStringLiteral("A"));
    EXPECT_EQ(m.labels.at(2).caption, QStringLiteral("B"));
    EXPECT_TRUE(m.labels.at(1).font.bold);
    EXPECT_EQ(m.labels.at(0).caption, QStringLiteral("x"));
    ASSERT_EQ(m.textBoxes.size(), 3u);
    EXPECT_EQ(m.textBoxes.at(1).fieldNumber, QStringLiteral("5"));
    EXPECT_EQ(m.textBoxes.at(2).fieldNumber, QStringLiteral("6"));
    EXPECT_EQ(m.textBoxes.at(2).alignment, AlignRight);
}

TEST(TicketLayoutFile, RecordsWithoutTheirEndAreNotRead)
{
    // No "|*|" at all: not even the form record.
    TicketLayoutModel m = readText(QStringLiteral("FORM||1||2||3000||4000||Lost||255"));
    EXPECT_EQ(m.form.caption, TicketLayoutModel().form.caption);
    // The last record without its "|*|" is lost.
    m = readText(Form + labelRecord(1, QStringLiteral("kept")) + QStringLiteral("L||2||0||0||0||9||9||F||8||0||0||0||0||lost"));
    ASSERT_EQ(m.labels.size(), 2u);
    EXPECT_EQ(m.labels.at(1).caption, QStringLiteral("kept"));
    // The first record is the form, whatever it says.
    m = readText(labelRecord(1, QStringLiteral("first")));
    // The label's fields are read at the form's places: its index 1 becomes the left edge, its
    // left 720 the top and its top 1200 the width. Nothing is left to make a label from, so only
    // the template remains.
    EXPECT_EQ(m.form.left, 1.f);
    EXPECT_EQ(m.form.top, 720.f);
    EXPECT_EQ(m.form.width, 1200.f);
    EXPECT_EQ(m.labels.size(), 1u);
}

TEST(TicketLayoutFile, FieldValueForms)
{
    const TicketLayoutModel m = readText(
        Form
        + QStringLiteral("L||1||10,5||20||2||300||200||Serif||8,25||-1||True||1||0||c||-2147483633||255||1|*|")
        + QStringLiteral("T||1||10||20||0||300||200||Serif||9||1||0||0||0||65535||  #,##0  ||0|*|")
        + QStringLiteral("T||2||10||20||0||300||200||Serif||9||1||0||0||0||65535||||501|*|"));
    const LayoutLabel &l = m.labels.at(1);
    // A decimal comma is read like a point: "10,5" gives 10.5. Of the switches, only "1" counts as
    // on.
    EXPECT_EQ(l.left, 10.5f);
    EXPECT_EQ(l.font.size, 8.25f);
    EXPECT_FALSE(l.font.bold);   // "-1"
    EXPECT_FALSE(l.font.italic); // "True"
    EXPECT_TRUE(l.font.underline);
    EXPECT_EQ(l.alignment, AlignCentre);
    // The text -2147483633 is the signed form of 0x8000000F, a system colour number, and must be
    // kept as it is, not rejected for being negative.
    EXPECT_EQ(l.backColor, qint32(0x8000000F));
    EXPECT_EQ(l.foreColor, 255);
    EXPECT_EQ(m.textBoxes.at(1).format, QStringLiteral("#,##0"));
    // Field numbers are kept as text and not checked against the range of ticket fields, so "0"
    // and "501" both stay.
    EXPECT_EQ(m.textBoxes.at(1).fieldNumber, QStringLiteral("0"));
    EXPECT_EQ(m.textBoxes.at(2).fieldNumber, QStringLiteral("501"));
    EXPECT_EQ(m.textBoxes.at(1).backColor, 65535);
}

TEST(TicketLayoutFile, AbsurdValuesArePassedOver)
{
    struct Case {
        const char *field;
        int position; // field of the L record
    };
    // Covers numbers too large, not finite, negative where a size is needed, or outside a fixed
    // choice. 16777216 is one more than the largest plain colour, 0xFFFFFF, and 99999999999 does
    // not fit 32 bits. -2147483000 looks like a system colour, but its number, 648, is too high.
    const Case cases[] = {{"1e30", 2},  {"-1e30", 3}, {"nan", 2},     {"inf", 3},       {"-5", 5},
                          {"1e9", 6},   {"7", 4},     {"0", 8},       {"-3", 8},        {"1e30", 8},
                          {"2", 16},    {"99999999999", 14}, {"16777216", 15}, {"-2147483000", 14}};
    const LayoutLabel before;
    for (const Case &c : cases) {
        QStringList f = QStringLiteral("L||1||100||200||1||300||400||Serif||9||0||0||0||0||c||255||65280||0").split("||");
        f[c.position] = QString::fromLatin1(c.field);
        const TicketLayoutModel m = readText(Form + f.join("||") + "|*|");
        const LayoutLabel &l = m.labels.at(1);
        const LayoutLabel good = readText(Form + QStringLiteral("L||1||100||200||1||300||400||Serif||9||0||0||0||0||c||255||65280||0|*|")).labels.at(1);
        // Only the bad field keeps the template's value; every other field is read.
        const float geometry[] = {l.left, l.top, 0, l.width, l.height};
        const float goodGeometry[] = {good.left, good.top, 0, good.width, good.height};
        const float templateGeometry[] = {before.left, before.top, 0, before.width, before.height};
        // Entry g stands for record field g + 2. Field 4 is the alignment, not a measure, so entry
        // 2 is only a place holder and is skipped; the alignment has its own check below.
        for (int g = 0; g < 5; ++g)
            if (g != 2)
                EXPECT_EQ(geometry[g], c.position == g + 2 ? templateGeometry[g] : goodGeometry[g]) << c.field;
        EXPECT_EQ(l.alignment, c.position == 4 ? before.alignment : 1) << c.field;
        EXPECT_EQ(l.font.size, c.position == 8 ? before.font.size : 9.f) << c.field;
        EXPECT_EQ(l.backColor, c.position == 14 ? before.backColor : 255) << c.field;
        EXPECT_EQ(l.foreColor, c.position == 15 ? before.foreColor : 65280) << c.field;
        EXPECT_EQ(l.backStyle, c.position == 16 ? before.backStyle : 0) << c.field;
    }
}

TEST(TicketLayoutFile, The501stDataBoxIsRefused)
{
    QString text = Form;
    // Field numbers run round within 1 to 300, so the number of boxes is what stops the reader and
    // not a field out of range.
    for (int i = 1; i <= 502; ++i)
        text += boxRecord(i, QString::number(i % 300 + 1));
    TicketLayoutModel m;
    const TicketLayoutFile::ReadResult r = TicketLayoutFile::read(text, m);
    // The limit of 500 does not count the template. Of 502 records the last two are refused and
    // counted, and the read still keeps the others.
    EXPECT_EQ(m.textBoxCount(), 500);
    EXPECT_EQ(r.refusedTextBoxes, 2);
    EXPECT_FALSE(m.addTextBox().has_value());
    // A deleted box's index is given again, with no format of its own.
    m.textBoxes.at(17).format = QStringLiteral("0.00");
    m.textBoxes.erase(17);
    EXPECT_EQ(m.addTextBox(), 17);
    EXPECT_EQ(m.textBoxes.at(17).format, QString());
}

TEST(TicketLayoutFile, TextsTheFileCannotHoldAreNamed)
{
    struct Case {
        const char *caption;
        bool fits;
    };
    // A text is judged together with the "||" on both sides of it. "*" becomes "||*||", which
    // contains the end mark, and "ends|" becomes "ends|||", which is split one character too
    // early. "|starts" becomes "|||starts", where the first two bars are the separator and the
    // rest is read back whole.
    const Case cases[] = {{"Net: | tons", true}, {"a||b", false}, {"a|*|b", false}, {"ends|", false},
                          {"ends|*", false},     {"*|starts", false}, {"|starts", true},
                          {"*", false},          {"**", true},        {"* ", true},     {"x*", true}};
    for (const Case &c : cases) {
        TicketLayoutModel m;
        m.labels[m.addLabel()].caption = QString::fromLatin1(c.caption);
        const QString why = TicketLayoutFile::unwritable(m, QStringLiteral("tickform2.frm"));
        EXPECT_EQ(why.isEmpty(), c.fits) << c.caption;
        if (!c.fits)
            EXPECT_TRUE(why.startsWith(QStringLiteral("Label 1's caption"))) << why.toStdString();
    }
    // A format is written without the blanks around it, so blanks around "*|" or "|*" do not make
    // it fit: "|| *|0" would be written "||*|0", which ends the record.
    for (const char *format : {"0.00||", " *|0", "\r\n*|*", "0.00|* "}) {
        TicketLayoutModel m;
        m.textBoxes[*m.addTextBox()].format = QString::fromLatin1(format);
        EXPECT_TRUE(TicketLayoutFile::unwritable(m, QStringLiteral("t.frm")).startsWith(QStringLiteral("Data box 1's format")))
            << format;
    }
    EXPECT_TRUE(TicketLayoutFile::unwritable(TicketLayoutModel(), QStringLiteral("tick|*|.frm"))
                    .startsWith(QStringLiteral("The file name")));
}

// Every text a layout keeps that the file can hold is read back as it was, in each place a text
// stands; one it cannot hold is refused by name, never written.
TEST(TicketLayoutFile, EachTextTheFileTakesReadsBackAndTheOthersAreRefusedByName)
{
    const QString texts[] = {"*", "**", "*x", "x*", "* *", "|", "|x", "x|", "*|", "|*", "a||b", "a|*|b", "a | * | b", ""};
    struct Place {
        const char *name;
        std::function<void(TicketLayoutModel &, const QString &)> set;
        std::function<QString(const TicketLayoutModel &)> get;
    };
    const Place places[] = {
        {"The form's caption", [](TicketLayoutModel &m, const QString &t) { m.form.caption = t; },
         [](const TicketLayoutModel &m) { return m.form.caption; }},
        {"The picture's file name", [](TicketLayoutModel &m, const QString &t) { m.picture.file = t; },
         [](const TicketLayoutModel &m) { return m.picture.file; }},
        {"Label 1's caption", [](TicketLayoutModel &m, const QString &t) { m.labels.at(1).caption = t; },
         [](const TicketLayoutModel &m) { return m.labels.at(1).caption; }},
        {"Data box 1's format", [](TicketLayoutModel &m, const QString &t) { m.textBoxes.at(1).format = t; },
         [](const TicketLayoutModel &m) { return m.textBoxes.at(1).format; }},
    };
    for (const Place &place : places) {
        for (const QString &text : texts) {
            TicketLayoutModel m;
            m.addLabel();
            m.addTextBox();
            // The colour stands after the caption in the record, so it shows whether the reader
            // got past the caption.
            m.labels.at(1).foreColor = 255; // red: lost when a record ends early
            place.set(m, text);
            const QString why = TicketLayoutFile::unwritable(m, QStringLiteral("tickform2.frm"));
            // Either outcome is accepted here, refused by name or read back unchanged. Which
            // captions must fit is fixed by the test before.
            if (!why.isEmpty()) {
                EXPECT_TRUE(why.startsWith(QString::fromLatin1(place.name) + " holds \"" + text + "\""))
                    << why.toStdString();
                continue;
            }
            TicketLayoutModel again;
            TicketLayoutFile::read(TicketLayoutFile::write(m), again);
            EXPECT_EQ(place.get(again), text) << place.name << ": " << text.toStdString();
            // A text that ended its record early could leave a remainder that is read as a further
            // record, or lose one; the number of labels would then differ.
            EXPECT_EQ(again.labels.size(), m.labels.size()) << place.name << ": " << text.toStdString();
            EXPECT_EQ(again.labels.at(1).foreColor, 255) << text.toStdString();
        }
    }
}
