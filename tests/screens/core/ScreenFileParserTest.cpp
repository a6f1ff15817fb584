/*
 * Checks how the text of a screen file becomes a ParsedScreen: its objects in file order, the
 * field and tab indexes into them, the key actions and the messages. Most of the rules sit in one
 * table of snippets, where each case gives a text, the exact messages expected and a check of the
 * result. Separate tests cover design mode, the printed form of the messages and adding one object
 * to a screen already parsed. The last test reads the texts of search and loadonly lines, which
 * the parser stores as written, into their definitions.
 */
#include "screens/core/ScreenCommands.h"
#include "screens/core/ScreenFileParser.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each call uses a new parser, so no folder, field or message carries over between cases. The
// result is returned by value because the parser ends with the call.
ParsedScreen parse(const QString &text, bool design = false)
{
    ScreenFileParser p(design);
    p.ParseText(text);
    return p.result();
}

// The objects that are controls or folders, without the commands.
std::vector<ScreenObject> controls(const ParsedScreen &r)
{
    // Folders are kept, so in a snippet that opens with a folder line c[0] is that folder and the
    // first control is c[1].
    std::vector<ScreenObject> out;
    for (const ScreenObject &o : r.objects)
        if (o.isControl() || o.kind == ScreenObjectKind::Folder)
            out.push_back(o);
    return out;
}

// The wording for a fault met while a line is being carried out, as opposed to the "Unknown
// Command" and "Invalid Parameter" messages, which have no such prefix.
QString unknown(const char *description) { return QStringLiteral("Unknown Error. VB Error Message: ") + description; }

// The messages are compared as a whole, in order, so an extra or missing one fails the case. Their
// line numbers count from 0.
struct Case {
    const char *name;
    const char *text;
    QList<ScreenMessage> messages;
    std::function<void(const ParsedScreen &)> check;
};

} // namespace

// Each snippet starts with a folder line where its objects need one, so that only the messages
// the case is about appear.
TEST(ScreenFileParser, SnippetsGiveTheirObjectsAndMessages)
{
    using K = ScreenObjectKind;
    // Blank and comment lines count too: in the first case the bogus line is the fourth, hence 3.
    // Where a snippet opens with a folder line, that folder is objects.at(0) and the object under
    // test is at(1).
    const Case cases[] = {
        {"comment, empty and tab lines count in the line numbers",
         "* a comment\r\n\r\n\t\t\r\nbogus line\r\n",
         {{3, "Unknown Command: bogus"}},
         [](const ParsedScreen &r) { EXPECT_TRUE(r.objects.empty()); }},
        {"text V gives a placed label",
         "folder 1 General\r\ntext V \"Customer Name\" C2 L1",
         {},
         [](const ParsedScreen &r) {
             const ScreenObject &o = r.objects.at(1);
             EXPECT_EQ(o.kind, K::Label);
             EXPECT_EQ(o.arrayName, "lblText");
             EXPECT_EQ(o.value, "Customer Name");
             EXPECT_EQ(o.col, 2.0);
             EXPECT_EQ(o.row, 1.0);
             EXPECT_EQ(o.page, 1);
             EXPECT_TRUE(o.complete);
         }},
        {"a quoted text without V is read as a column and fails the line",
         "folder 1 General\r\ntext \"Customer Name\" C2 L1",
         {{1, unknown("Type mismatch: Customer Name")}},
         [](const ParsedScreen &r) {
             // The object is added before its attributes are read, so a faulty line still leaves
             // one behind; complete tells it from a line read to its end.
             const ScreenObject &o = r.objects.at(1);
             EXPECT_EQ(o.kind, K::Label);
             EXPECT_FALSE(o.complete);
             EXPECT_FALSE(o.col); // the line ended at the fault: C2 was never read
         }},
        {"a plain field with its order number and width",
         "folder 1 a\r\nfield O 5 C10 L3 W20",
         {},
         [](const ParsedScreen &r) {
             const ScreenObject &o = r.objects.at(1);
             EXPECT_EQ(o.arrayName, "txtField");
             EXPECT_EQ(o.order, 5);
             EXPECT_EQ(o.width, 20.0);
             // The fields index leads from an order number to a position in objects: field 5 is
             // the second object, so it gives 1.
             EXPECT_EQ(r.fields.at(5), 1);
             EXPECT_EQ(r.orderCount, 5);
         }},
        {"a scroll word without MultiLine creates nothing",
         "folder 1 a\r\nfield VScroll O 5",
         {{1, unknown("A scroll bar needs MultiLine")}},
         [](const ParsedScreen &r) {
             // Only the folder is left: unlike a bad attribute value, this fault is found before
             // any object is added.
             EXPECT_EQ(r.objects.size(), 1u);
             EXPECT_TRUE(r.fields.empty());
         }},
        {"the scroll words choose the multi-line fields, in any case and inside words",
         "folder 1 a\r\nfield multiline\r\nfield MultiLine VScroll\r\nfilter\r\nfiller MULTILINE hscroll\r\n"
         "field MultiLine VScroll HScroll",
         {{3, "Unknown Command: filter"}},
         [](const ParsedScreen &r) {
             const auto c = controls(r);
             // The folder and four controls: "filter" is refused although it differs from "filler"
             // by one letter, and adds nothing.
             ASSERT_EQ(c.size(), 5u);
             EXPECT_EQ(c[1].arrayName, "txtFieldM");
             EXPECT_EQ(c[2].arrayName, "txtFieldV");
             EXPECT_EQ(c[3].arrayName, "txtFieldH");
             EXPECT_TRUE(c[3].hidden); // a filler
             EXPECT_EQ(c[4].arrayName, "txtFieldHV");
         }},
        {"a check box with its OnOff pair",
         "folder 1 a\r\ncheck V \"Taxable\" O 12 OnOff \"Y;N\" C2 L8",
         {},
         [](const ParsedScreen &r) {
             const ScreenObject &o = r.objects.at(1);
             EXPECT_EQ(o.kind, K::Check);
             EXPECT_EQ(o.value, "Taxable");
             EXPECT_EQ(o.order, 12);
             // The pair is kept as written, unsplit, with the checked value and the unchecked
             // value still joined by the semicolon.
             EXPECT_EQ(o.checkVal, "Y;N");
         }},
        {"list data: underscores are blanks, '*' starts a comment, the entries advance the lines",
         "folder 1 a\r\nlist O 7 S 1\r\n\tA Active\r\n  I\tInactive_Account   * not on file\r\n\r\n"
         "X\r\n  End List  \r\nbogus",
         {{7, "Unknown Command: bogus"}},
         [](const ParsedScreen &r) {
             const ScreenObject &o = r.objects.at(1);
             EXPECT_EQ(o.kind, K::DropDown);
             EXPECT_EQ(o.padWidth, 1);
             // The blank line in the list gives no entry but is still counted, which is why the
             // bogus line after "End List" is number 7. X has no text after its code, so its shown
             // text is empty.
             EXPECT_EQ(o.entries, (QList<ScreenListEntry>{{"A", "Active"}, {"I", "Inactive Account"}, {"X", ""}}));
         }},
        {"outside design mode ListBox is a list box and underscores are blanks",
         "folder 1 a\r\nListBox\r\nI Inactive_Account\r\nend list",
         {},
         [](const ParsedScreen &r) {
             // Compare the design mode test below, where the same lines give a drop-down and the
             // underscore stays.
             EXPECT_EQ(r.objects.at(1).kind, K::ListBox);
             EXPECT_EQ(r.objects.at(1).entries.at(0).shown, "Inactive Account");
         }},
        {"a list without end list takes the rest and fails one past the last line",
         "folder 1 a\r\nlist O 3 C2\r\nA Active\r\ntitle: not a title",
         {{4, unknown("\"end list\" is missing")}},
         [](const ParsedScreen &r) {
             const ScreenObject &o = r.objects.at(1);
             // The entries are read before the attributes, so when the text runs out first, C2 is
             // never reached. The title line became the second entry instead of an object, and the
             // message carries 4, one past the last line's 3.
             EXPECT_FALSE(o.complete);
             EXPECT_EQ(o.entries.size(), 2);
             EXPECT_FALSE(o.col);
             EXPECT_EQ(r.objects.size(), 2u);
         }},
        {"colours: palette codes, hexadecimal and transparent",
         "folder 1 a\r\nbox B Q4\r\nbox B 0000FF\r\nbox B FFFFFFFF\r\ntext color 00FF00 F.col q12 BD Q0\r\nbox B Q16",
         {{5, unknown("Type mismatch: Q16")}},
         [](const ParsedScreen &r) {
             // A ScreenColour is a transparent flag and a value: FFFFFFFF sets the flag and leaves
             // the value 0. Palette codes and hexadecimal digits can give the same colour, as q12
             // and 0000FF do here, while Q16 is refused.
             const auto c = controls(r);
             EXPECT_EQ(c[1].backColour, (ScreenColour{false, 0x000080}));
             EXPECT_TRUE(c[1].opaque);
             EXPECT_EQ(c[2].backColour, (ScreenColour{false, 0x0000FF}));
             EXPECT_EQ(c[3].backColour, (ScreenColour{true, 0}));
             EXPECT_EQ(c[4].foreColour, (ScreenColour{false, 0x0000FF})); // F.col after color
             EXPECT_EQ(c[4].borderColour, (ScreenColour{false, 0}));
         }},
        {"keypress groups and keys; a later definition replaces",
         "keypress Ctrl Code 112 Action Save\r\nkeypress Key F5 Act Refresh\r\nkeypress Shift Key 5 Act X Wobble\r\n"
         "keypress Control Code 1112 Action Store\r\nkeypress Action Nothing",
         {{2, "Invalid Key Parameter: Wobble"}, {4, unknown("A key press needs a key")}},
         [](const ParsedScreen &r) {
             // Ctrl with code 112 and Control with code 1112 both come out as 7112, so Store
             // replaces Save in the first place instead of adding an entry. The unknown word
             // Wobble is reported, yet its line still defines 6005.
             EXPECT_EQ(r.keyActions, (QList<QPair<QString, QString>>{{"7112", "Store"}, {"F5", "Refresh"}, {"6005", "X"}}));
         }},
        {"folder lines with and without quotes; tab is deprecated",
         "folder 1 Customer   Info B Q7\r\nfolder 2 \"Customer Info\" B Q7 C1\r\ntab 3 Extra",
         {{2, "'Tab' has been deprecated. Use 'Folder' instead"}},
         [](const ParsedScreen &r) {
             const auto c = controls(r);
             // Without quotes the rest of the line is the caption, with its runs of blanks reduced
             // to one, so "B Q7" is text and no colour is set. Quotes end the caption and let the
             // attributes after it be read.
             EXPECT_EQ(c[0].text, "Customer Info B Q7");
             EXPECT_FALSE(c[0].backColour);
             EXPECT_EQ(c[1].text, "Customer Info");
             EXPECT_EQ(c[1].backColour, (ScreenColour{false, 0xC0C0C0}));
             EXPECT_EQ(c[1].col, 1.0);
             // The deprecated word still makes its folder; the message is only a notice.
             EXPECT_EQ(c[2].page, 3);
         }},
        {"title: needs its separator",
         "title:Main\r\ntitle: Main\r\ntitle:",
         {{0, "Unknown Command: title:Main"}},
         [](const ParsedScreen &r) {
             // Only the second line gives a title. The first is refused for want of a blank after
             // the colon, and the bare "title:" gives neither an object nor a message.
             ASSERT_EQ(r.objects.size(), 1u);
             EXPECT_EQ(r.objects[0].kind, K::Title);
             EXPECT_EQ(r.objects[0].text, "Main");
         }},
        {"attribute letters and words in any case",
         "FOLDER 1 a\r\nFIELD o 4 c2 l1 w10 h1.5 TAB 3 f.b hide",
         {},
         [](const ParsedScreen &r) {
             // Letters and words are matched without regard to case, and a height may have a
             // fraction.
             const ScreenObject &o = r.objects.at(1);
             EXPECT_EQ(o.col, 2.0);
             EXPECT_EQ(o.row, 1.0);
             EXPECT_EQ(o.width, 10.0);
             EXPECT_EQ(o.height, 1.5);
             EXPECT_EQ(o.tabPlace, 3);
             EXPECT_TRUE(o.bold);
             EXPECT_TRUE(o.hidden);
         }},
        {"an unknown attribute is reported and the line goes on",
         "folder 1 a\r\nfield Zoom O 4 C3",
         {{1, "Invalid Parameter: Zoom"}},
         [](const ParsedScreen &r) { EXPECT_EQ(r.objects.at(1).col, 3.0); }},
        {"an attribute the control cannot take fails the line",
         "folder 1 a\r\nfield I \"Pick\" C3\r\nmlist I \"Pick\" S 2 V \"Products...\"\r\nA one\r\nend list",
         {{1, unknown("Object doesn't support this property or method: I")}},
         [](const ParsedScreen &r) {
             EXPECT_FALSE(r.objects.at(1).complete);
             EXPECT_EQ(r.objects.at(2).info, "Pick");
             EXPECT_EQ(r.objects.at(2).padWidth, 2);
             EXPECT_EQ(r.objects.at(2).line, 2);
         }},
        {"an attribute whose value is missing fails the line",
         "folder 1 a\r\nfield C2 O",
         {{1, unknown("A value is missing after O")}},
         [](const ParsedScreen &r) { EXPECT_FALSE(r.objects.at(1).complete); }},
        {"a value in angle brackets must be quoted: the attribute reading takes them as a pair",
         "folder 1 a\r\nfield V \"<Path>\" C1\r\nfield V <mm/dd/yy> C2",
         {},
         [](const ParsedScreen &r) {
             // Inside quotes the brackets are part of the value; without quotes they only mark its
             // ends and are dropped.
             EXPECT_EQ(r.objects.at(1).value, "<Path>");
             EXPECT_EQ(r.objects.at(2).value, "mm/dd/yy");
         }},
        {"an object before the first folder goes on folder 1 and is reported once",
         "text V \"Hi\" C1\r\nfield O 2\r\nfolder 2 Next\r\nfield O 3",
         {{0, "No folder line before this object: it is put on folder 1."}},
         [](const ParsedScreen &r) {
             // The folder put in for the stray objects is only a page number, not an object, so
             // c[2] is the "folder 2" line and c[3] the field after it.
             const auto c = controls(r);
             EXPECT_EQ(c[0].page, 1);
             EXPECT_EQ(c[1].page, 1);
             EXPECT_EQ(c[3].page, 2);
         }},
        {"the tab order runs up to the highest place, not the last read",
         "folder 1 a\r\nfield O 1 Tab 5\r\nfield O 2 Tab 1\r\nfield O 3 Tab 3\r\nfield O 4 Tab 2\r\n"
         "field O 5 Tab 3",
         {},
         [](const ParsedScreen &r) { EXPECT_EQ(r.tabOrder, (QList<int>{2, 4, 5, 1})); }},
        {"a huge tab place is no loop",
         "folder 1 a\r\nfield O 1 Tab 2147483647\r\nfield O 2 Tab 0",
         {{2, unknown("Type mismatch: 0")}},
         [](const ParsedScreen &r) { EXPECT_EQ(r.tabOrder, (QList<int>{1})); }},
        {"a later field with the same order number replaces the earlier one",
         "folder 1 a\r\nfield O 9\r\nfield O 09\r\nfield O 2",
         {},
         [](const ParsedScreen &r) {
             // "09" is read as the number 9, so the second field takes over the entry. orderCount
             // is the highest order number, 9, not the number of fields.
             EXPECT_EQ(r.fields.at(9), 2);
             EXPECT_EQ(r.orderCount, 9);
         }},
        {"search and loadonly: faults end the line with their message",
         "search F3 S O 5 V \"Find it\" T 2\r\nsearch V \"Find it\r\nloadonly: O 3 O x O 4\r\n"
         "loadonly: O 1 O 2 O 3 O 4\r\nloadonly: I \"Load some T 1",
         {{1, "The text after V has no closing double quote."},
          {2, "Bad field number: O x"},
          {3, "More than three load-only fields: only the first three are used."},
          {4, "The text after I has no closing double quote."}},
         [](const ParsedScreen &r) {
             // A faulty search or loadonly line still gives its object with the text as written.
             // These lines need no folder, so no message about a missing one appears.
             ASSERT_EQ(r.objects.size(), 5u);
             EXPECT_EQ(r.objects[0].kind, K::Search);
             EXPECT_EQ(r.objects[0].text, "F3 S O 5 V \"Find it\" T 2");
             EXPECT_EQ(r.objects[2].kind, K::LoadOnly);
             EXPECT_EQ(r.objects[2].text, "O 3 O x O 4");
         }},
        {"end and a lone CR or LF end lines too",
         "folder 1 a\nbogus\rend\r\nend list",
         {{1, "Unknown Command: bogus"}},
         [](const ParsedScreen &r) { EXPECT_EQ(r.objects.size(), 1u); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedScreen r = parse(QString::fromUtf8(c.text));
        EXPECT_EQ(r.messages, c.messages) << r.messageText().toStdString();
        // The check runs even when the messages differ. An ASSERT in it returns from that check
        // alone, so the cases after it are still tried.
        c.check(r);
    }
}

TEST(ScreenFileParser, DesignModeKeepsUnderscoresShowsHiddenAndMakesListBoxesDropDowns)
{
    // The last argument turns design mode on; the filler, hidden on a running screen, must then be
    // visible.
    const ParsedScreen r = parse(QStringLiteral("folder 1 a\r\nListBox\r\nI Inactive_Account\r\nend list\r\nfiller O 1"), true);
    EXPECT_EQ(r.objects.at(1).kind, ScreenObjectKind::DropDown);
    EXPECT_EQ(r.objects.at(1).arrayName, "cmbList");
    EXPECT_EQ(r.objects.at(1).entries.at(0).shown, "Inactive_Account");
    EXPECT_FALSE(r.objects.at(2).hidden);
}

TEST(ScreenFileParser, MessagesAreNumberedLinesOfTheirOwn)
{
    const ParsedScreen r = parse(QStringLiteral("* one\r\nbogus\r\nfolder 1 a\r\nfield Zoom"));
    EXPECT_EQ(r.messageText(), "Line 1: \tUnknown Command: bogus\r\nLine 3: \tInvalid Parameter: Zoom\r\n");
}

TEST(ScreenFileParser, OneObjectLineWithItsEntriesAddsToTheScreen)
{
    ScreenFileParser p;
    p.ParseText(QStringLiteral("folder 1 a\r\nfield O 3 Tab 2"));
    // The return value is the new object's position, after the folder (0) and the field (1). Only
    // the one object is read: the line after "end list" is ignored.
    const int index = p.ParseObject(QStringLiteral("list O 4 Tab 1\r\nA Active\r\n\r\nend list\r\nI Ignored"));
    ASSERT_EQ(index, 2);
    const ScreenObject &o = p.result().objects.at(2);
    // An object added this way comes from no line of the file, so it has no line number.
    EXPECT_EQ(o.line, -1);
    // A blank line becomes an empty entry here, whereas ParseText passes over it.
    EXPECT_EQ(o.entries, (QList<ScreenListEntry>{{"A", "Active"}, {"", ""}}));
    // The tab order is worked out again with the new object in it. It holds positions in objects,
    // not order numbers: the list at 2 has place 1, the field at 1 has place 2.
    EXPECT_EQ(p.result().tabOrder, (QList<int>{2, 1}));
    // A title is no object that can be added on its own, so -1 is returned.
    EXPECT_EQ(p.ParseObject(QStringLiteral("title: x")), -1);
}

TEST(ScreenCommands, SearchAndLoadOnlyTexts)
{
    const SearchDefinition s = ScreenCommands::ReadSearch(QStringLiteral("F3 S O 5 V \"Find it\" T 2"));
    // F1 is 112, so F3 is 114, and S adds 100 to give 214. S with no function key leaves 100.
    EXPECT_EQ(s.keyCode, 214);
    EXPECT_EQ(s.order, 5);
    EXPECT_EQ(s.caption, "Find it");
    EXPECT_EQ(s.type, 2);
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_EQ(ScreenCommands::ReadSearch(QStringLiteral("S O 5")).keyCode, 100);
    // V needs a blank before its quoted text; without one the caption stays empty.
    EXPECT_EQ(ScreenCommands::ReadSearch(QStringLiteral("V\"Find it\"")).caption, "");
    // A function key beyond F24 (or below F1) is refused and named; nothing overflows.
    for (const QString &key : {"F2147483647", "F2147483537", "F25", "F0", "F-5", "F99999999999"}) {
        // F2147483537 is the telling one: added to 111 it would be 2147483648, one more than a
        // 32-bit int holds. A refused key leaves only the 100 of S.
        const SearchDefinition refused = ScreenCommands::ReadSearch("S " + key + " O 5");
        EXPECT_EQ(refused.keyCode, 100) << key.toStdString();
        EXPECT_EQ(refused.messages, QStringList{"Bad function key: " + key}) << key.toStdString();
    }
    EXPECT_EQ(ScreenCommands::ReadSearch(QStringLiteral("F24")).keyCode, 135);
    EXPECT_EQ(ScreenCommands::ReadSearch(QStringLiteral("F1")).keyCode, 112);

    const LoadOnlyDefinition l =
        ScreenCommands::ReadLoadOnly(QStringLiteral("O 3 O 7 I \"Load only this plant\" T \"Load Trucks\""));
    // Columns count from 0, so field numbers 3 and 7 become 2 and 6.
    EXPECT_EQ(l.columns, (QList<int>{2, 6}));
    // Texts read from a loadonly line end with a blank, unlike the caption of a search.
    EXPECT_EQ(l.info, "Load only this plant ");
    EXPECT_EQ(l.title, "Load Trucks ");
    EXPECT_EQ(ScreenCommands::ReadLoadOnly(QStringLiteral("I\"Load only\"")).info, "");
    // A fault keeps what was read before it.
    const LoadOnlyDefinition four = ScreenCommands::ReadLoadOnly(QStringLiteral("O 1 O 2 O 3 O 4 T \"x\""));
    EXPECT_EQ(four.columns, (QList<int>{0, 1, 2}));
    // The fourth O ends the reading, so the T after it is never reached.
    EXPECT_EQ(four.title, "");
}
