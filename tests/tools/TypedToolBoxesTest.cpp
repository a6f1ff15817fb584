// A walk over the File Maintenance window and the tool windows it opens, each opened as the
// program opens it: the boxes that take typing are found in each window, each must have a kind
// here, and each is tried with the one table of typed texts (support/TypedEntryCases.h) through
// its window: a text is taken whole, or refused by a message that names the box and quotes the
// text. The detailed rules of each box are tried in its own tests; this walk makes sure no box is
// left out.
#include "ToolWindowInput.h"
#include "ToolsFixture.h"

#include "grid/FMMisc.h"
#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "platform/core/TypedValue.h"
#include "support/TypedBoxWalk.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"
#include "tools/AdvSearch.h"
#include "tools/HelpForm.h"
#include "tools/LogForm.h"
#include "tools/OptForm.h"
#include "tools/frmAbout.h"
#include "tools/frmReplace.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

namespace {

using namespace TypedEntryCases;
using TypedValue::Kind;
// A font size is a number of points above 4: no blank, and no width of its own.
constexpr const char *notFontSize = "is not a font size: type a number of points above 4";
constexpr BoxKindCase fontSize = {
    "font size", {Kind::Number, 4}, "99", "9",
    {notFontSize, notFontSize, notFontSize, notFontSize, notFontSize, nullptr, nullptr, nullptr, notFontSize}};

// Free text kept whole: a note has no width.
constexpr BoxKindCase note = {
    "note", {Kind::Text}, "PO1234567890X", "PO-7781", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}};

class TypedToolBoxes : public ToolWindowsFixture {
protected:
    void SetUp() override
    {
        ToolWindowsFixture::SetUp();
        QFile::remove(FMMisc::GetFileMntOpts().INIFilePath());
        prompts.acceptAllMessages(); // a value taken may find nothing; a refusal is read from what was said
    }
    void TearDown() override
    {
        QFile::remove(FMMisc::GetFileMntOpts().INIFilePath());
        ToolWindowsFixture::TearDown();
    }
    // The window's boxes are those named: true, the box takes typing; false, it only shows.
    static void expectBoxes(const QWidget &window, const std::map<QString, bool> &known)
    {
        const auto found = TypedBoxWalk::boxesOf(window);
        QStringList expected;
        for (const auto &[name, typed] : known)
            expected << name;
        ASSERT_EQ(TypedBoxWalk::namesOf(found), expected)
            << window.objectName().toStdString() << ": a box here has no kind in the walk";
        for (const auto &[name, typed] : known)
            if (!typed)
                EXPECT_TRUE(TypedBoxWalk::readOnly(found.at(name))) << name.toStdString() << " takes typing";
    }
    // Each text of the table typed and taken by `typeAndTake`: refused as the kind says (the box
    // named `box`), or said nothing against.
    // A box with a date mask quotes the text as its mask holds it: without the blanks typed.
    void walk(const QString &box, const BoxKindCase &kind, bool kindWidth,
              const std::function<void(const QString &, bool refused)> &typeAndTake, bool masked = false)
    {
        for (int n = 0; n < typedTextCount; ++n) {
            const QString typed = typedText(kind, n);
            QString expected = TypedBoxWalk::expectedRefusal(box, kind, n, kindWidth);
            if (masked)
                expected.replace("\"" + typed + "\"", "\"" + QString(typed).remove(u' ') + "\"");
            SCOPED_TRACE((box + " (" + QLatin1String(kind.kind) + ") \"" + typed + "\"").toStdString());
            prompts.clear();
            typeAndTake(typed, !expected.isEmpty());
            EXPECT_EQ(TypedBoxWalk::refusalOf(prompts.texts(), masked ? QString(typed).remove(u' ') : typed), expected)
                << prompts.texts().join(" | ").toStdString();
        }
    }
    // "Search and Replace Setup" opened from the advanced find panel.
    AdvSearch &openSetup()
    {
        WindowInput::click(grid.cmdFind);
        WindowInput::click(grid.optAdvSearch);
        WindowInput::click(grid.cmdSetupSearch);
        AdvSearch &setup = AdvSearch::instance();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
        return setup;
    }
};

// A drop-down list set by the arrow keys typed into it.
void chooseByKeys(QComboBox *list, int index)
{
    list->setFocus();
    while (list->currentIndex() < index)
        WindowInput::key(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        WindowInput::key(list, Qt::Key_Up);
}

} // namespace

// The File Maintenance window: the Find box, under the search types that compare numbers, dates
// and words.
TEST_F(TypedToolBoxes, TheFindBox)
{
    whileOpen([&] {
        ASSERT_NO_FATAL_FAILURE(expectBoxes(grid, {{"cmbFind", true}}));
        WindowInput::click(grid.cmdFind);
        const struct {
            int type; // in the search type list
            const char *kind;
        } types[] = {{3, "number"}, {4, "date"}, {0, "text"}, {1, "text"}, {2, "text"}};
        for (const auto &t : types) {
            chooseByKeys(grid.cmbSearchType, t.type);
            walk("Find", *boxKind(t.kind), QLatin1String(t.kind) != QLatin1String("text"), [&](const QString &typed, bool refused) {
                WindowInput::click(grid.cmdGoToTop);
                QLineEdit *find = grid.cmbFind->lineEdit();
                WindowInput::retype(find, typed);
                WindowInput::click(grid.cmdFindNext);
                if (refused)
                    EXPECT_EQ(grid.Row(), 1);
            });
        }
        WindowInput::click(grid.cmdExit);
    });
}

// Grid Options, opened modal from the Preferences menu: the font size, refused at OK with the
// window left open, or stored as typed.
TEST_F(TypedToolBoxes, GridOptions)
{
    whileOpen([&] {
        walk("Font Size", fontSize, true, [&](const QString &typed, bool refused) {
            bool shown = false;
            whenModalShows<OptForm>(grid, [&](OptForm *options) {
                shown = true;
                ASSERT_NO_FATAL_FAILURE(expectBoxes(*options, {{"txtFontSize", true}}));
                WindowInput::retype(options->txtFontSize, typed);
                WindowInput::click(options->cmdOK);
                EXPECT_EQ(options->isVisible(), refused);
                if (options->isVisible())
                    WindowInput::click(options->cmdCancel);
            });
            choose("P&references", "&Grid Options...");
            EXPECT_TRUE(shown);
            if (!refused)
                EXPECT_EQ(FMMisc::GetFileMntOpts().GetOpt("GridOpts", "FontSize", "missing").toDouble(), typed.toDouble());
        });
        WindowInput::click(grid.cmdExit);
    });
}

// "Search and Replace Setup": a search requirement's values (one, both ends of a range, each of
// a list) under a numeric comparison and a date search, and a replacement's text.
TEST_F(TypedToolBoxes, SearchAndReplaceSetup)
{
    whileOpen([&] {
        AdvSearch &setup = openSetup();
        ASSERT_NO_FATAL_FAILURE(expectBoxes(setup, {{"txtMult", true}, {"txtRep", true}, {"txtSearch1", true}, {"txtSearch2", true}}));
        // The editor set up for the search type and option; OK then either lists the requirement
        // (cleared for the next) or is refused, the editor kept open (cancelled for the next).
        // `type_` answers whether the value was refused as it was typed (OK is then not pressed).
        const auto requirement = [&](const char *type, const char *option, const std::function<bool(bool)> &type_) {
            return [&setup, type, option, type_](const QString &, bool refused) {
                WindowInput::click(setup.cmdAddSearch);
                ASSERT_TRUE(setup.frmEdit->isVisible());
                ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbField, "RATE"));
                ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbType, QLatin1String(type)));
                ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbOptions, QLatin1String(option)));
                if (!type_(refused))
                    WindowInput::click(setup.cmdSearchOK);
                EXPECT_EQ(setup.frmEdit->isVisible(), refused);
                if (setup.frmEdit->isVisible())
                    WindowInput::click(setup.cmdSearchCancel);
                WindowInput::click(setup.cmdClearSearches);
                EXPECT_EQ(setup.lstSearches->count(), 0);
            };
        };
        for (const auto &[type, kind] : {std::pair{"Numeric Comparison", "number"}, std::pair{"Date Search", "date"}}) {
            QString typed;
            const auto single = requirement(type, "Search for a Single Value", [&](bool) {
                WindowInput::retype(setup.txtSearch1, typed);
                return false;
            });
            const bool masked = QLatin1String(kind) == QLatin1String("date");
            walk("RATE", *boxKind(kind), true, [&](const QString &text, bool refused) {
                typed = text;
                single(text, refused);
            }, masked);
            const char *low = QLatin1String(kind) == QLatin1String("date") ? "00/00/00" : "1";
            const auto range = requirement(type, "Search for a Range of Values", [&](bool) {
                WindowInput::retype(setup.txtSearch1, QLatin1String(low));
                WindowInput::retype(setup.txtSearch2, typed);
                return false;
            });
            walk("RATE", *boxKind(kind), true, [&](const QString &text, bool refused) {
                typed = text;
                range(text, refused);
            }, masked);
            // A value of a list is refused as it is added, and stays in its box to be corrected.
            const auto list = requirement(type, "Search for Multiple Values", [&](bool refused) {
                WindowInput::retype(setup.txtMult, typed);
                WindowInput::key(setup.txtMult, Qt::Key_Return);
                EXPECT_EQ(setup.lstMultiple->count(), refused ? 0 : 1);
                // A date box shows what was typed in its mask (the blanks typed dropped).
                const QString kept = masked ? TypedValue::DateTyped(setup.txtMult->text()) : setup.txtMult->text();
                EXPECT_EQ(kept, !refused ? QString() : masked ? QString(typed).remove(u' ') : typed);
                return refused;
            });
            walk("RATE", *boxKind(kind), true, [&](const QString &text, bool refused) {
                typed = text;
                list(text, refused);
            }, masked);
        }

        // A replacement of NAME (14 characters) is its field's text.
        clickTab(setup.tabSearchRep, 1);
        walk("NAME", *boxKind("text"), false, [&](const QString &typed, bool refused) {
            WindowInput::click(setup.cmdAddRep);
            ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbRepField, "NAME"));
            WindowInput::retype(setup.txtRep, typed);
            WindowInput::click(setup.cmdRepOK);
            EXPECT_EQ(setup.frmRepEdit->isVisible(), refused);
            if (setup.frmRepEdit->isVisible())
                WindowInput::click(setup.cmdRepCancel);
            WindowInput::click(setup.cmdClearReps);
        });
        WindowInput::click(grid.cmdExit);
    });
}

// The replace prompt of Find Next, asking before each replacement: its replacement is the field's
// text; the cell it shows is not typed into.
TEST_F(TypedToolBoxes, TheReplacePrompt)
{
    auto search = std::make_shared<CSearch>();
    search->SearchType = 0;
    search->Field = 0; // CODE
    search->Info1 = 3; // equal to
    search->txt1 = "000001";
    auto rep = std::make_shared<CReplacement>();
    rep->Field = 1; // NAME
    rep->RepText = "ROCK";
    grid.PassSearches({search});
    grid.PassReps({rep});
    whileOpen([&] {
        WindowInput::click(grid.cmdFind);
        WindowInput::click(grid.optAdvSearch);
        WindowInput::click(grid.optSearchReplace);
        WindowInput::click(grid.chkPromptRep, Qt::LeftButton, {}, QPoint(6, grid.chkPromptRep->height() / 2));
        ASSERT_TRUE(grid.chkPromptRep->isChecked());
        walk("NAME", *boxKind("text"), false, [&](const QString &typed, bool refused) {
            QList<std::function<QPushButton *(frmReplace &)>> answers{[&](frmReplace &p) {
                EXPECT_NO_FATAL_FAILURE(expectBoxes(p, {{"txtOld", false}, {"txtRep", true}}));
                WindowInput::retype(p.txtRep, typed);
                return p.cmdReplace;
            }};
            if (refused)
                answers.append([](frmReplace &p) { return p.cmdNoReplace; });
            const QString had = grid.TextMatrix(1, 1);
            PromptAnswers answered(grid, answers);
            WindowInput::click(grid.cmdAdvGoToTop);
            WindowInput::click(grid.cmdAdvFind);
            EXPECT_EQ(answered.shownOld.size(), refused ? 2 : 1) << prompts.texts().join(" | ").toStdString() << " row " << grid.Row();
            EXPECT_EQ(grid.TextMatrix(1, 1), refused ? had : typed.toUpper());
        });
        WindowInput::click(grid.cmdExit);
    });
}

// Field help and notes: the help boxes only show; a note is free text, kept whole through OK,
// Done and the notes file, read back as typed.
TEST_F(TypedToolBoxes, FieldHelpAndNotes)
{
    folder.write("stftool.hlp", "General words.\r\n*#CODE\r\nThe tool's code.\r\n");
    const auto noteOf = [&](QPlainTextEdit *HelpForm::*box, QPushButton *HelpForm::*edit) {
        walk(box == &HelpForm::txtUserGen ? "General Notes" : "Field Specific Notes", note, true,
             [&](const QString &typed, bool) {
                 whileOpen([&] {
                     choose("&Help", "&User Notes");
                     QPointer<HelpForm> help = HelpForm::current();
                     ASSERT_NE(help, nullptr);
                     ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
                     ASSERT_NO_FATAL_FAILURE(expectBoxes(*help, {{"txtDesc", false}, {"txtGeneral", false},
                                                                 {"txtUserField", false}, {"txtUserGen", false}}));
                     WindowInput::click(help->*edit);
                     WindowInput::retype(help->*box, typed);
                     WindowInput::click(help->*edit);
                     EXPECT_EQ((help->*box)->toPlainText(), typed);
                     WindowInput::click(help->cmdDone);
                     ASSERT_TRUE(QTest::qWaitFor([&] { return help.isNull(); }));
                     WindowInput::click(grid.cmdExit);
                 });
                 // Opened again, the note reads as typed; an emptied note shows the words that
                 // say there is none.
                 whileOpen([&] {
                     choose("&Help", "&User Notes");
                     QPointer<HelpForm> help = HelpForm::current();
                     ASSERT_NE(help, nullptr);
                     if (!typed.isEmpty())
                         EXPECT_EQ((help->*box)->toPlainText(), typed);
                     WindowInput::click(help->cmdDone);
                     ASSERT_TRUE(QTest::qWaitFor([&] { return help.isNull(); }));
                     WindowInput::click(grid.cmdExit);
                 });
             });
    };
    noteOf(&HelpForm::txtUserGen, &HelpForm::cmdUserGen);
    noteOf(&HelpForm::txtUserField, &HelpForm::cmdUserField);
}

// The edit-log viewer and About take no typing.
TEST_F(TypedToolBoxes, TheLogViewerAndAboutTakeNoTyping)
{
    folder.write("stftool.log", "~0\r\n");
    whileOpen([&] {
        choose("&View", "&Edit Log");
        QPointer<LogForm> log = grid.findChild<LogForm *>();
        ASSERT_NE(log, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectBoxes(*log, {}));
        WindowInput::click(log->cmdClose);
        choose("&Help", "&About");
        QPointer<frmAbout> about = grid.findChild<frmAbout *>();
        ASSERT_NE(about, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectBoxes(*about, {}));
        WindowInput::click(about->cmdOK);
        WindowInput::click(grid.cmdExit);
    });
}
