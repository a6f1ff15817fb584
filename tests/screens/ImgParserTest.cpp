/*
 * Feeds screen definition text to the parser and checks the Qt controls it builds, the values
 * passed in and out of them, and the faults it reports. A folder line opens a page, the control
 * lines after it put their controls on that page, and the number after O is the key by which later
 * calls find a control. A field has a data value, read by default, and a shown value, asked for
 * with false. The parser sends its signals while it is parsing, so spies and handlers are
 * connected before the text goes in.
 */
#include "screens/ImgParser.h"
#include "screens/ScreenControls.h"
#include "screens/frmListDlg.h"

#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The host is declared before the parser, so the parser is destroyed first, while the controls it
// built still exist.
struct Screen {
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    ImgParser parser;
    Screen()
    {
        // The tests work out expected places from the metrics of this same font, so the host has
        // to carry it before anything is parsed.
        host->setFont(ScreenFieldFont());
        host->resize(900, 700);
    }
    void parse(const QString &text) { parser.ParseString(text, host.get(), false); }
    // Shows the screen, so that a user's clicks and keys reach its controls.
    void show()
    {
        // The folders fill the screen, as the record entry screen sizes them.
        for (QWidget *page : host->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^frmTab[1-9]"))))
            page->resize(host->size());
        host->show();
        host->activateWindow();
        // A failed ASSERT leaves only this function, so callers wrap show() in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }
    // Gives null both when the number is unknown and when the control is of another type, so an
    // assertion on the result checks the control's class too.
    template <class T>
    T *field(int order) const
    {
        return qobject_cast<T *>(parser.GetField(QString::number(order)));
    }
};

} // namespace

TEST(ImgParser, ALabelAndAFieldArePlacedInCharacterCells)
{
    Screen s;
    s.parse(QStringLiteral("folder 1 General\r\ntext V \"Customer Name\" C2 L1\r\nfield O 5 C10 L3 W20"));
    auto *label = s.host->findChild<QLabel *>(QStringLiteral("lblText0"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Customer Name");
    // The host is never shown here, so isVisible() would be false for any control; isVisibleTo()
    // asks whether the label would appear along with its host.
    EXPECT_TRUE(label->isVisibleTo(s.host.get()));
    const QFontMetricsF cell(ScreenFieldFont());
    // C2 puts the label two widths of an X from the left, and L1 puts it one cell height down, so
    // columns and lines count from zero.
    EXPECT_NEAR(label->x(), 2 * cell.horizontalAdvance(u'X'), 1.0);
    EXPECT_NEAR(label->y(), cell.height(), 1.0);

    auto *edit = s.field<QLineEdit>(5);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->objectName(), "txtField0");
    EXPECT_EQ(edit->parentWidget()->objectName(), "frmTab1");
    // 20 cells and 100 twips (at 96 dpi, 100 twips are 6.7 pixels)
    EXPECT_NEAR(edit->width(), 20 * cell.horizontalAdvance(u'X') + 100.0 * edit->logicalDpiX() / 1440, 1.0);
    EXPECT_EQ(s.parser.GetFieldPadLength(5), 20);
    // The only field has number 5 and the count is 5: it follows the highest order number, not how
    // many fields there are.
    EXPECT_EQ(s.parser.OrderCount(), 5);
}

TEST(ImgParser, AFailedLineLeavesItsControlUnplacedAndHidden)
{
    Screen s;
    QSignalSpy errors(&s.parser, &ImgParser::IMGError);
    s.parse(QStringLiteral("folder 1 a\r\ntext \"Customer Name\" C2 L1"));
    auto *label = s.host->findChild<QLabel *>(QStringLiteral("lblText0"));
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->isVisibleTo(s.host.get()));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0].toString(), "Line 1: \tUnknown Error. VB Error Message: Type mismatch: Customer Name\r\n");
}

// The number is compared by its value, not its spelling, so "05" and "5.0" both find field 5. An
// empty string finds nothing rather than counting as zero.
TEST(ImgParser, GetFieldNormalisesTheOrderNumber)
{
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\nfield O 5"));
    QWidget *five = s.parser.GetField(QStringLiteral("5"));
    ASSERT_TRUE(five);
    EXPECT_EQ(s.parser.GetField(QStringLiteral("05")), five);
    EXPECT_EQ(s.parser.GetField(QStringLiteral("5.0")), five);
    EXPECT_EQ(s.parser.GetField(QString()), nullptr);
    EXPECT_EQ(s.parser.GetField(QStringLiteral("6")), nullptr);
    EXPECT_TRUE(s.parser.OrderExists(5));
    s.parser.RemField(5);
    EXPECT_FALSE(s.parser.OrderExists(5));
}

// OnOff holds the data values for checked and unchecked, split at the semicolon. The data value is
// the matching half, while the shown value is the caption whatever the state.
TEST(ImgParser, CheckBoxValuesGoThroughItsPair)
{
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\ncheck V \"Taxable\" O 12 OnOff \"Yes;No\" C2 L8"));
    auto *box = s.field<QCheckBox>(12);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Taxable");
    box->setChecked(true);
    EXPECT_EQ(s.parser.GetFieldValue(12), "Yes");
    EXPECT_EQ(s.parser.GetFieldValue(12, false), "Taxable");

    // Only the first half of the pair, in upper or lower case, checks the box. Any other data
    // clears it, even "1", because this pair's checked value is "Yes".
    const struct {
        const char *value;
        bool checked;
    } sets[] = {{"yes", true}, {"no", false}, {"0", false}, {"1", false}, {"Maybe", false}};
    for (const auto &c : sets) {
        // Starts from the opposite state, so a SetFieldValue that did nothing would be caught.
        box->setChecked(!c.checked);
        s.parser.SetFieldValue(12, QString::fromLatin1(c.value), true);
        EXPECT_EQ(box->isChecked(), c.checked) << c.value;
    }
}

// In an entry line the first word is the data value and the rest is the shown text, with
// underscores turned into blanks. S 3 is the data width: "I" is read as "I" and two blanks. When a
// value is set, blanks around it and its case are ignored, so " i " finds the second entry.
TEST(ImgParser, ListValuesArePaddedToTheirWidthAndFoundTrimmed)
{
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\nlist O 7 S 3 C2 L1 W20\r\nA Active\r\nI Inactive_Account\r\nend list"));
    auto *combo = s.field<QComboBox>(7);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(1), "Inactive Account");
    combo->setCurrentIndex(1);
    EXPECT_EQ(s.parser.GetFieldValue(7), "I  ");
    EXPECT_EQ(s.parser.GetFieldValue(7, false), "Inactive Account");
    combo->setCurrentIndex(0);
    s.parser.SetFieldValue(7, QStringLiteral(" i "), true);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(s.parser.GetFieldPadLength(7), 3);
    EXPECT_EQ(s.parser.ListDataValue(combo, 1), "I");
    // The combo has two entries, yet a data value may be stored for row 3. The skipped row 2 then
    // reads as empty instead of failing.
    s.parser.SetListDataValue(combo, 3, QStringLiteral("Z"));
    EXPECT_EQ(s.parser.ListDataValue(combo, 2), "");
    EXPECT_EQ(s.parser.ListDataValue(combo, 3), "Z");
}

TEST(ImgParser, AListWithoutAWidthGivesTheChosenEntrysValueAsItIs)
{
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\nlist O 7 C2 L1 W20\r\nDMP Dump\r\nTRN Transfer\r\nend list"));
    auto *combo = s.field<QComboBox>(7);
    ASSERT_TRUE(combo);
    ASSERT_NO_FATAL_FAILURE(s.show());
    // The key goes through the real focus, which is why the screen had to be shown and active
    // first. Down moves from Dump to Transfer.
    combo->setFocus();
    WindowInput::key(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(s.parser.GetFieldValue(7), "TRN");
}

// Saving compares every field's data value with its cell: a control must give back exactly
// what it was given while nobody touched it, or an untouched record is rewritten.
TEST(ImgParser, UntouchedControlsGiveBackTheDataTheyWereGiven)
{
    TempFolder tmp;
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\n"
                           "list O 1 S 1\r\nA Active\r\nI Inactive\r\nend list\r\n"
                           "list O 2\r\nA Active\r\nend list\r\n"
                           "check O 3 OnOff \"Y;N\" C40 L12\r\n" // the check and the list clear of the others
                           "image O 4 W10 H5\r\n"
                           "mlist O 5 S 2 C2 L12\r\n01 Sand\r\n02 Gravel\r\nend list\r\n"
                           "field O 6 W10"));
    // Several of these values cannot be expressed by the control itself: Z names no entry, ? is
    // neither half of "Y;N", and no gone.bmp was written. They can only come back if the parser
    // keeps the text it was given.
    const struct {
        int order;
        const char *data;
    } given[] = {{1, "Z"}, {2, "A"}, {3, "?"}, {4, "gone.bmp"}, {5, "0201"}, {6, "<2 TON>"}};
    for (const auto &g : given) {
        s.parser.SetFieldValue(g.order, QString::fromLatin1(g.data), true);
        EXPECT_EQ(s.parser.GetFieldValue(g.order), g.data) << "field " << g.order;
    }
    // A list with no "S" pads to nothing: what it read back would be "" without the kept text.
    EXPECT_EQ(s.parser.GetFieldPadLength(2), 0);

    // Once the user changes a control, its value is read from the control again.
    ASSERT_NO_FATAL_FAILURE(s.show());
    auto *box = s.field<QCheckBox>(3);
    // The box has no caption, so the click aims at the indicator near the left edge; a click in
    // the middle of a wide check box may miss its active area.
    WindowInput::click(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    EXPECT_EQ(s.parser.GetFieldValue(3), "Y");
    // The chooser opens on the record's choices (Gravel, Sand); the user adds Gravel twice.
    auto *list = s.field<ScreenListButton>(5);
    // The click on the button further down does not return until the chooser closes, so the user's
    // part is queued from PreShow and runs inside the chooser's own event loop. It has to end by
    // pressing OK, or the test would hang there.
    QObject::connect(list, &ScreenListButton::PreShow, [] {
        QTimer::singleShot(0, [] {
            auto *chooser = qobject_cast<frmListDlg *>(QApplication::activeModalWidget());
            ASSERT_TRUE(chooser);
            ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
            for (int i = 0; i < 2; ++i) {
                QListWidget *choices = chooser->List1;
                WindowInput::click(choices->viewport(), Qt::LeftButton, {}, choices->visualItemRect(choices->item(1)).center());
                WindowInput::click(chooser->cmdAdd);
            }
            WindowInput::click(chooser->cmdOK);
        });
    });
    WindowInput::click(list->cmdButton);
    // Entries are numbered from one, so Gravel at row 1 is number 2. The record's 0201 gave 2, 1,
    // and the two additions go behind them. With S 2 the data value strings the two-character
    // codes together: 02, 01, 02, 02.
    EXPECT_EQ(list->Selection(), (QList<int>{2, 1, 2, 2}));
    EXPECT_EQ(s.parser.GetFieldValue(5), "02010202");
    auto *combo = s.field<QComboBox>(1);
    // A change made through the combo itself drops the kept Z, just as a user's choice would.
    combo->setCurrentIndex(1);
    EXPECT_EQ(s.parser.GetFieldValue(1), "I");
    // A display value set by the host counts as a change too.
    s.parser.SetFieldValue(6, QStringLiteral("shown"), false);
    EXPECT_EQ(s.parser.GetFieldValue(6), "shown");
}

TEST(ImgParser, MacrosAreExpandedOnlyInTheScreenFilesShownValues)
{
    Screen s;
    // Has to be set before the parse, because macros are expanded while the screen text is read.
    // Values set afterwards keep their angle brackets, whether given as data or as shown text, so
    // a product called <2 TON> survives.
    s.parser.ProgramFolder = QStringLiteral("/plant");
    s.parse(QStringLiteral("folder 1 a\r\ntext V \"In <path> on <yyyy>\" O 1\r\nfield O 2"));
    EXPECT_EQ(s.parser.GetFieldValue(1, false),
              QStringLiteral("In /plant on %1").arg(QDate::currentDate().year()));
    s.parser.SetFieldValue(2, QStringLiteral("<2 TON> <Path>"), true);
    EXPECT_EQ(s.field<QLineEdit>(2)->text(), "<2 TON> <Path>");
    s.parser.SetFieldValue(1, QStringLiteral("<Path>"), false);
    EXPECT_EQ(s.parser.GetFieldValue(1, false), "<Path>");
}

// Folder 2 is never defined, yet the strip has three tabs, because the highest folder number
// decides. A caption may stand bare or in quotes; quotes are needed once it contains blanks.
TEST(ImgParser, FoldersMakePagesAndCaptionTheirTabs)
{
    Screen s;
    QStringList titles;
    QObject::connect(&s.parser, &ImgParser::AddTitle, [&](const QString &t) { titles << t; });
    s.parse(QStringLiteral("title: Trucks\r\nfoldersettings: B Q7\r\nfolder 1 General\r\nfield O 1\r\n"
                           "folder 3 \"Tare and Limits\" B Q4\r\nfield O 2"));
    EXPECT_EQ(titles, QStringList{"Trucks"});
    // The folder's own B Q4 wins over the Q7 that foldersettings gives to all folders.
    EXPECT_EQ(s.parser.Page(3)->palette().color(QPalette::Window), QColor(0x80, 0, 0));
    auto *strip = qobject_cast<ScreenTabStrip *>(s.parser.TabStrip());
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisibleTo(s.host.get()));
    EXPECT_EQ(strip->Tabs(), 3);
    EXPECT_EQ(strip->TabCaption(1), "General");
    EXPECT_EQ(strip->TabCaption(3), "Tare and Limits");
    EXPECT_EQ(s.parser.GetField(QStringLiteral("2"))->parentWidget()->objectName(), "frmTab3");
    EXPECT_EQ(s.parser.GetFieldValue(2, false), "");
    EXPECT_EQ(s.parser.GetValue(s.parser.Page(3), true), "3");
}

// Fields 1 to 4 ask for places 5, 1, 3 and 2, which gives the order 2, 4, 3, 1. Nobody has place
// 4, and the gap is closed up rather than left as a null entry.
TEST(ImgParser, TheTabOrderFollowsThePlacesUpToTheHighest)
{
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\nfield O 1 Tab 5\r\nfield O 2 Tab 1\r\nfield O 3 Tab 3\r\nfield O 4 Tab 2"));
    const QList<QWidget *> order = s.parser.TabOrder();
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order, (QList<QWidget *>{s.parser.GetField("2"), s.parser.GetField("4"), s.parser.GetField("3"),
                                       s.parser.GetField("1")}));
    // The list alone would not move the focus; this checks that Qt's own focus chain was set to
    // match.
    EXPECT_EQ(order[0]->nextInFocusChain(), order[1]);
    EXPECT_EQ(order[2]->nextInFocusChain(), order[3]);
}

// The handler runs during the parse, at the search line itself, so field 9 on the next line is
// still missing when it looks. A handler that needs later controls must wait until the parse has
// finished. The parameters arrive as raw text, and the line starting with an asterisk produces
// nothing.
TEST(ImgParser, SearchIsHandedOverBeforeTheNextLinesObjectsExist)
{
    Screen s;
    QStringList seen;
    QObject::connect(&s.parser, &ImgParser::AddSearch, [&](const QString &params) {
        seen << params << (s.parser.GetField(QStringLiteral("9")) ? "field exists" : "no field");
    });
    QObject::connect(&s.parser, &ImgParser::AddLoadOnly, [&](const QString &param) { seen << param; });
    s.parse(QStringLiteral("folder 1 a\r\n* find\r\nsearch F3 O 9 V \"Find it\"\r\nfield O 9\r\nloadonly: O 2 T \"x\""));
    EXPECT_EQ(seen, (QStringList{"F3 O 9 V \"Find it\"", "no field", "O 2 T \"x\""}));
}

TEST(ImgParser, AScreenFileOpensWithAllItsFaultsInOneMessage)
{
    TempFolder tmp;
    tmp.write(QStringLiteral("stiTest.img"), "* test\r\nfolder 1 a\r\nbogus\r\nfield O 2 P nowhere.bmp\r\n"
                                             "loadonly: O 1 O x\r\nfield Zoom\r\n");
    ScriptedPrompts prompts;
    // The answer is scripted before ParseFile, which opens the message box before it returns.
    prompts.ok();
    Screen s;
    QSignalSpy errors(&s.parser, &ImgParser::IMGError);
    s.parser.ParseFile(tmp.file(QStringLiteral("stiTest.img")), s.host.get(), false);
    EXPECT_EQ(errors.count(), 1);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Screen Definition File");
    EXPECT_EQ(prompts.seen()[0].text, "The screen definition file stiTest.img has these faults:\r\n\r\n"
                                      "Line 2: \tUnknown Command: bogus\r\n"
                                      "Line 3: \tPicture (nowhere.bmp) was not found.\r\n"
                                      "Line 4: \tBad field number: O x\r\n"
                                      "Line 5: \tInvalid Parameter: Zoom\r\n");
}

// For a picture view the data value is the file name as written in the definition, without a
// folder, and the shown value is the caption of its check box. The word nochange switches off the
// change menu.
TEST(ImgParser, APictureViewShowsItsFileAndKeepsTheFileItCouldNotLoad)
{
    TempFolder tmp;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(tmp.file(QStringLiteral("truck.png"))));
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\nimage O 11 C40 L1 W20 H10 Check V \"Photo\" P truck.png nochange"));
    auto *pic = s.field<ScreenPicView>(11);
    ASSERT_TRUE(pic);
    EXPECT_TRUE(pic->HasCheck());
    EXPECT_FALSE(pic->ChangeMenu());
    EXPECT_EQ(pic->FileName(), "truck.png");
    EXPECT_EQ(s.parser.GetFieldValue(11, false), "Photo");
    EXPECT_EQ(s.parser.GetAddedInfo(pic, QStringLiteral("Picture")), "truck.png");
    EXPECT_EQ(s.parser.GetFieldValue(11), "truck.png");
}

TEST(ImgParser, CreateObjectAddsAControlWithItsEntries)
{
    Screen s;
    s.parse(QStringLiteral("folder 1 a\r\nfield O 1 Tab 1"));
    // Takes the same syntax as a screen file, entry lines included. The new list can be found by
    // its number and joins the tab order behind field 1.
    QWidget *w = s.parser.CreateObject(QStringLiteral("list O 2 S 1 Tab 2\r\nA Active\r\nB Busy\r\nend list\r\n"));
    auto *combo = qobject_cast<QComboBox *>(w);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(s.parser.GetField(QStringLiteral("2")), w);
    EXPECT_EQ(s.parser.TabOrder().size(), 2);
    s.parser.UnloadField(2);
    EXPECT_EQ(s.parser.GetField(QStringLiteral("2")), nullptr);
}

TEST(ImgParser, KeyActionsAndColours)
{
    Screen s;
    s.parse(QStringLiteral("keypress Ctrl Code 112 Action Save\r\nkeypress Key F5 Act Refresh"));
    EXPECT_EQ(s.parser.KeyPressCount(), 2);
    // A key given by Code is looked up under its number with the Ctrl part in front, here 7112,
    // whereas one given by Key keeps its name. KeyPressCode counts from one.
    EXPECT_EQ(s.parser.GetKeyAction(QStringLiteral("7112")), "Save");
    EXPECT_EQ(s.parser.KeyPressCode(2), "F5");
    s.parser.RemKeyPress(QStringLiteral("7112"));
    EXPECT_EQ(s.parser.GetKeyAction(QStringLiteral("7112")), "");
    // Colours are numbers in blue, green, red order, so 000080 is dark red. One that matches a Q
    // colour gets that name; others come back as hex without leading zeros, as 00ABCD does.
    EXPECT_EQ(ImgParser::UnTranslateColor(0x000080), "Q4");
    EXPECT_EQ(ImgParser::UnTranslateColor(0x12AB34), "12AB34");
    EXPECT_EQ(ImgParser::UnTranslateColor(0x00ABCD), "ABCD");

    s.parse(QStringLiteral("folder 1 a\r\nfield O 1 B Q4\r\nfield O 2 B 0000FF"));
    EXPECT_EQ(s.parser.GetField("1")->palette().color(QPalette::Base), QColor(0x80, 0, 0));
    EXPECT_EQ(s.parser.GetField("2")->palette().color(QPalette::Base), QColor(0xFF, 0, 0));
}

TEST(ImgParser, AScreenFileThatCannotBeReadIsReportedAndBuildsNothing)
{
    TempFolder tmp;
    ScriptedPrompts prompts;
    prompts.ok();
    Screen s;
    QSignalSpy errors(&s.parser, &ImgParser::IMGError);
    // No such file was written to the folder. This is reported in a message of its own and not
    // through IMGError, which carries the faults found inside a file.
    s.parser.ParseFile(tmp.file(QStringLiteral("stiNone.img")), s.host.get(), false);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, "Error Opening IMG File.");
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Critical);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith("Error: "));
    // Only the start and end of the text are compared, so the reason given between them is left
    // open.
    EXPECT_TRUE(prompts.seen()[0].text.endsWith("\r\nAttempting to load " + tmp.file(QStringLiteral("stiNone.img"))));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(s.parser.OrderCount(), 0);
}
