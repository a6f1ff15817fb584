// The tool windows of the File Maintenance window used while it is open, shown modal as the
// program shows it: every click and key reaches them through their windows, where Qt lets a
// user's input through, and they close with the window.
#include "ToolWindowInput.h"
#include "ToolsFixture.h"

#include "grid/FileMaintTools.h"
#include "grid/ModalWindow.h"
#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "support/MenuItems.h"
#include "support/TypedEntryCases.h"
#include "support/WindowInput.h"
#include "tools/AdvSearch.h"
#include "tools/HelpForm.h"
#include "tools/LogForm.h"
#include "tools/ToolEntries.h"
#include "tools/frmAbout.h"
#include "tools/frmReplace.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

class ToolWindows : public ToolWindowsFixture {
protected:
    // A tool window is a window of the File Maintenance window: shown in front of it.
    void expectInFrontOfTheGrid(QWidget *tool)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
        EXPECT_EQ(tool->parentWidget(), &grid);
        EXPECT_EQ(tool->windowHandle()->transientParent(), grid.windowHandle());
    }
};

} // namespace

TEST_F(ToolWindows, HelpTabsNotesAndDoneAnswerWhileTheWindowIsOpen)
{
    folder.write("stftool.hlp", "General words.\r\n*#CODE\r\nThe tool's code.\r\n*#NAME\r\nIts name.\r\n");
    whileOpen([&] {
        choose("&Help", "&Field Explanations");
        QPointer<HelpForm> help = HelpForm::current();
        ASSERT_NE(help, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectInFrontOfTheGrid(help));
        EXPECT_EQ(help->tabHelp->currentIndex(), 1);
        EXPECT_EQ(help->txtDesc->toPlainText(), "The tool's code.\n");

        QTabBar *tabs = help->tabHelp->tabBar();
        clickTab(tabs, 0);
        EXPECT_EQ(help->tabHelp->currentIndex(), 0);
        EXPECT_EQ(help->txtGeneral->toPlainText(), "General words.\n");
        clickTab(tabs, 1);
        EXPECT_EQ(help->tabHelp->currentIndex(), 1);
        clickTab(tabs, 2);
        ASSERT_EQ(help->tabHelp->currentIndex(), 2);

        WindowInput::click(help->cmdUserGen);
        ASSERT_EQ(help->cmdUserGen->text(), "OK");
        WindowInput::typeInto(help->txtUserGen, "Weigh empty first.");
        WindowInput::click(help->cmdUserGen);
        EXPECT_EQ(help->cmdUserGen->text(), "Edit");
        WindowInput::click(help->cmdDone);
        ASSERT_TRUE(QTest::qWaitFor([&] { return help.isNull(); }));
        EXPECT_TRUE(grid.isVisible());
    });
    EXPECT_EQ(folder.read("stftool.usr"), QByteArray("Weigh empty first."));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// The edit log is found whatever the letter case of its name; the viewer's Close and About's OK
// answer while the window is open.
TEST_F(ToolWindows, LogViewerAndAboutAnswerWhileTheWindowIsOpen)
{
    const QChar m(11);
    const QString entry = QStringLiteral("A|0|1/5/2026 8:00:00 AM|0|") + m + "000004" + m + "SHOVEL" + m + "3.00";
    folder.write("STFTOOL.LOG", ("~1\r\n" + entry + "\r\n").toLatin1());
    whileOpen([&] {
        choose("&View", "&Edit Log");
        QPointer<LogForm> log = grid.findChild<LogForm *>();
        ASSERT_NE(log, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectInFrontOfTheGrid(log));
        ASSERT_EQ(log->Rows(), 2); // the title row, then the record added
        EXPECT_EQ(log->TextMatrix(1, 2), "Add");
        EXPECT_EQ(log->TextMatrix(1, 3), "000004");
        EXPECT_EQ(log->TextMatrix(1, 4), "SHOVEL");
        WindowInput::click(log->cmdClose);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.isNull(); }));

        choose("&Help", "&About");
        QPointer<frmAbout> about = grid.findChild<frmAbout *>();
        ASSERT_NE(about, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectInFrontOfTheGrid(about));
        WindowInput::click(about->cmdOK);
        ASSERT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }));
        EXPECT_TRUE(grid.isVisible());
    });
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// A requirement and a replacement set up in "Search and Replace Setup", then Replace All asking
// at each record: Replace, Do Not Replace, then Cancel Search, which ends the pass quietly.
TEST_F(ToolWindows, SearchSetupAndTheReplacePromptAnswerWhileTheWindowIsOpen)
{
    whileOpen([&] {
        WindowInput::click(grid.cmdFind);
        WindowInput::click(grid.optAdvSearch);
        ASSERT_TRUE(grid.frmAdvFind->isVisible());
        WindowInput::click(grid.optSearchReplace);
        WindowInput::click(grid.chkPromptRep, Qt::LeftButton, {}, QPoint(6, grid.chkPromptRep->height() / 2));
        ASSERT_TRUE(grid.chkPromptRep->isChecked());

        WindowInput::click(grid.cmdSetupSearch);
        AdvSearch &setup = AdvSearch::instance();
        ASSERT_NO_FATAL_FAILURE(expectInFrontOfTheGrid(&setup));
        WindowInput::click(setup.cmdAddSearch);
        ASSERT_TRUE(setup.frmEdit->isVisible());
        ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbField, "RATE"));
        ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbType, "Numeric Comparison"));
        ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbOptions, "Search for a Single Value"));
        ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbNumeric, "Greater Than"));
        WindowInput::typeInto(setup.txtSearch1, "1");
        WindowInput::click(setup.cmdSearchOK);
        ASSERT_EQ(setup.lstSearches->count(), 1);
        EXPECT_EQ(setup.lstSearches->item(0)->text(), "In Field RATE: The value must be Greater Than 1");

        clickTab(setup.tabSearchRep, 1);
        ASSERT_TRUE(setup.frmReplace->isVisible());
        WindowInput::click(setup.cmdAddRep);
        ASSERT_TRUE(setup.frmRepEdit->isVisible());
        ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbRepField, "NAME"));
        WindowInput::typeInto(setup.txtRep, "ROCK");
        WindowInput::click(setup.cmdRepOK);
        ASSERT_EQ(setup.lstReps->count(), 1);
        WindowInput::click(setup.cmdDone);
        EXPECT_FALSE(setup.isVisible());
        ASSERT_EQ(grid.NumSearches(), 1);
        ASSERT_EQ(grid.NumReps(), 1);

        // 12.50, 9.75 and 20.00 are all greater than 1.
        PromptAnswers answers(grid, {[](frmReplace &p) { return p.cmdReplace; }, [](frmReplace &p) { return p.cmdNoReplace; },
                                     [](frmReplace &p) { return p.cmdCancel; }});
        WindowInput::click(grid.cmdRepAll);
        EXPECT_EQ(answers.shownOld, QStringList({"GRAVEL", "SAND", "STONE"}));
        EXPECT_TRUE(answers.allInFront);
        EXPECT_EQ(frmReplace::Showing(), nullptr);
        EXPECT_EQ(grid.TextMatrix(1, 1), "ROCK");
        EXPECT_EQ(grid.TextMatrix(2, 1), "SAND");
        EXPECT_EQ(grid.TextMatrix(3, 1), "STONE");
        EXPECT_TRUE(grid.isVisible());
    });
    EXPECT_TRUE(prompts.seen().isEmpty()); // a cancelled pass ends without its message
}

// Closing the File Maintenance window closes every tool window it opened, and a replace prompt
// waiting then stops its pass: nothing is replaced and the window's wait ends.
TEST_F(ToolWindows, ClosingTheWindowClosesItsToolWindowsAndStopsAWaitingPrompt)
{
    folder.write("stftool.hlp", "General words.\r\n");
    folder.write("stftool.log", "~0\r\n");
    QPointer<HelpForm> help;
    QPointer<frmAbout> about;
    QPointer<LogForm> log;
    whileOpen([&] {
        choose("&Help", "&User Notes");
        choose("&Help", "&About");
        choose("&View", "&Edit Log");
        help = HelpForm::current();
        about = grid.findChild<frmAbout *>();
        log = grid.findChild<LogForm *>();
        WindowInput::click(grid.cmdFind);
        WindowInput::click(grid.optAdvSearch);
        WindowInput::click(grid.cmdSetupSearch);
        for (QWidget *tool : std::initializer_list<QWidget *>{help, about, log, &AdvSearch::instance()}) {
            ASSERT_NE(tool, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
        }
        WindowInput::click(grid.cmdExit);
    });
    EXPECT_FALSE(grid.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return help.isNull() && about.isNull() && log.isNull(); }));
    EXPECT_FALSE(AdvSearch::instance().isVisible());

    auto search = std::make_shared<CSearch>();
    search->SearchType = 0;
    search->Field = 1; // NAME
    search->Info1 = 2; // containing
    search->txt1 = "A";
    auto rep = std::make_shared<CReplacement>();
    rep->Field = 1;
    rep->RepText = "ROCK";
    grid.PassSearches({search});
    grid.PassReps({rep});
    PromptAnswers answers(grid, {[this](frmReplace &) { return grid.cmdExit; }});
    whileOpen([&] {
        WindowInput::click(grid.optSearchReplace);
        ASSERT_TRUE(grid.chkPromptRep->isEnabled());
        WindowInput::click(grid.chkPromptRep, Qt::LeftButton, {}, QPoint(6, grid.chkPromptRep->height() / 2));
        WindowInput::click(grid.cmdRepAll);
    });
    EXPECT_EQ(answers.shownOld, QStringList({"GRAVEL"}));
    EXPECT_EQ(frmReplace::Showing(), nullptr);
    EXPECT_FALSE(grid.isVisible());
    EXPECT_EQ(grid.TextMatrix(1, 1), "GRAVEL");
    EXPECT_EQ(grid.TextMatrix(2, 1), "SAND");
    EXPECT_TRUE(prompts.seen().isEmpty());
}

namespace {

// The demo plant's truck file in the File Maintenance window, with the typed-value table
// (support/TypedEntryCases.h): case n is tried on record n, truck 100 + n.
class TypedReplacements : public ToolWindows {
protected:
    void SetUp() override
    {
        ToolWindows::SetUp();
        for (const char *name : {"stfTruck.dat", "stdTruck.rlf"})
            QFile::copy(QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/") + QLatin1String(name), folder.file(QLatin1String(name)));
        demo = folder.read("stfTruck.dat");
    }
    void whileTrucksOpen(const std::function<void()> &steps) { openModal(grid, "stfTruck.dat", "stdTruck.rlf", 552, steps); }
    // The advanced panel finds truck 100 + n alone and replaces the case's field.
    void replaceOn(int n, const TypedEntryCase &c, const QString &text)
    {
        auto search = std::make_shared<CSearch>();
        search->SearchType = 0;
        search->Field = 3; // TRUCK CODE
        search->Info1 = 3; // equal to
        search->txt1 = QString::number(100 + n);
        auto rep = std::make_shared<CReplacement>();
        rep->Field = static_cast<qint16>(c.column);
        rep->RepText = text;
        grid.PassSearches({search});
        grid.PassReps({rep});
    }
    // The refusal of a case, naming the text as typed (not as a date box's mask shows it).
    QString refusal(const TypedEntryCase &c) const
    {
        return grid.ColName(c.column).trimmed() + ": \"" + QLatin1String(c.typed) +
               "\" " + QLatin1String(c.why) + ". It is not taken.";
    }
    // The truck file open with its advanced panel replacing (asking before each replacement or
    // not): `replace` tries case n on truck 100 + n, which then has either the one message naming
    // the field and the text, and its cell as it was, or no such message; a whole pass that ran
    // says it has finished (a replacement refused before the pass starts none; Find Next, which
    // stops at its record, never). Exit saves; then a
    // refused case's field is as the demo holds it, a taken one's as the table says.
    void replaceEach(bool ask, const std::function<void(int, const TypedEntryCase &, const QString &)> &replace,
                     bool wholePass = true)
    {
        whileTrucksOpen([&] {
            WindowInput::click(grid.cmdFind);
            WindowInput::click(grid.optAdvSearch);
            WindowInput::click(grid.optSearchReplace);
            if (ask)
                WindowInput::click(grid.chkPromptRep, Qt::LeftButton, {}, QPoint(6, grid.chkPromptRep->height() / 2));
            ASSERT_EQ(grid.chkPromptRep->isChecked(), ask);
            for (int n = 1; n <= int(std::size(TypedEntryCases::trucks)); ++n) {
                const TypedEntryCase &c = TypedEntryCases::trucks[n - 1];
                SCOPED_TRACE(QStringLiteral("truck %1, \"%2\"").arg(100 + n).arg(QLatin1String(c.typed)).toStdString());
                const QString had = grid.TextMatrix(n, c.column);
                QStringList said;
                if (c.why)
                    said << refusal(c);
                if (wholePass && (ask || !c.why))
                    said << QStringLiteral("Finished With Search and Replace");
                for (qsizetype i = 0; i < said.size(); ++i)
                    prompts.ok();
                replace(n, c, had);
                EXPECT_EQ(prompts.texts(), said);
                if (c.why)
                    EXPECT_EQ(grid.TextMatrix(n, c.column), had);
                prompts.clear();
            }
            WindowInput::click(grid.cmdExit);
        });
        EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
        const QByteArray after = folder.read("stfTruck.dat");
        for (int n = 1; n <= int(std::size(TypedEntryCases::trucks)); ++n) {
            const TypedEntryCase &c = TypedEntryCases::trucks[n - 1];
            const QByteArray expected = c.why ? TypedEntryCases::storedField(demo, 552, n, c) : QByteArray(c.stored);
            EXPECT_EQ(TypedEntryCases::storedField(after, 552, n, c), expected) << "record " << n << ", \"" << c.typed << "\"";
        }
    }
    // "Search and Replace Setup" opened from the advanced find panel of the open window.
    AdvSearch &openSetup()
    {
        WindowInput::click(grid.cmdFind);
        WindowInput::click(grid.optAdvSearch);
        WindowInput::click(grid.cmdSetupSearch);
        return AdvSearch::instance();
    }
    // After OK in an editor of "Search and Replace Setup": the refusal said (none: nothing said),
    // the editor still open, cancelled with nothing listed; or the entry listed, and the list
    // cleared for the next case, which may use the same field.
    void expectRefusedOrListed(const QString &refusal, QWidget *editor, QPushButton *cancel, QListWidget *list,
                               QPushButton *clear)
    {
        if (!refusal.isEmpty()) {
            EXPECT_EQ(prompts.texts(), QStringList{refusal});
            EXPECT_TRUE(editor->isVisible());
            WindowInput::click(cancel);
            EXPECT_EQ(list->count(), 0);
        } else {
            EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
            EXPECT_EQ(list->count(), 1);
            WindowInput::click(clear);
        }
        EXPECT_FALSE(editor->isVisible());
        prompts.clear();
    }
    QByteArray demo;
};

} // namespace

// Each case typed over the replace prompt's text: taken, or refused with a message and the same
// row offered again, where Do Not Replace then leaves it.
TEST_F(TypedReplacements, TheReplacePromptTakesWhatIsTypedOrOffersTheRowAgain)
{
    replaceEach(true, [&](int n, const TypedEntryCase &c, const QString &had) {
        replaceOn(n, c, QStringLiteral("X"));
        QList<std::function<QPushButton *(frmReplace &)>> answers{[&c](frmReplace &p) {
            WindowInput::retype(p.txtRep, QLatin1String(c.typed));
            return p.cmdReplace;
        }};
        if (c.why)
            answers.append([](frmReplace &p) { return p.cmdNoReplace; });
        PromptAnswers answered(grid, answers);
        WindowInput::click(grid.cmdRepAll);
        EXPECT_EQ(answered.shownOld, c.why ? QStringList({had, had}) : QStringList({had}));
    });
}

// Each case as Replace All's replacement: refused before any record changes, or replaced.
TEST_F(TypedReplacements, ReplaceAllTakesItsReplacementWholeOrRefusesIt)
{
    replaceEach(false, [&](int n, const TypedEntryCase &c, const QString &) {
        replaceOn(n, c, QLatin1String(c.typed));
        WindowInput::click(grid.cmdRepAll);
    });
}

// Each case as the replacement of Find Next, without asking: refused at its record as Replace
// All refuses it, or replaced there.
TEST_F(TypedReplacements, FindNextTakesItsReplacementWholeOrRefusesIt)
{
    replaceEach(
        false,
        [&](int n, const TypedEntryCase &c, const QString &) {
            replaceOn(n, c, QLatin1String(c.typed));
            WindowInput::click(grid.cmdAdvFind);
        },
        false);
}

// A numeric comparison's values are numbers and a date search's dates, typed whole into the
// search requirement box of "Search and Replace Setup" (single values, both ends of a range):
// anything else is refused at OK naming the field and the text as typed, the box staying open;
// a date box keeps a four-digit year to refuse it, never reading 12/31/2027 as 12/31/20.
TEST_F(TypedReplacements, ASearchRequirementTakesItsNumbersAndDatesWhole)
{
    const char *notNumber = TypedEntryCases::notNumber, *notDate = TypedEntryCases::notDate;
    const struct {
        const char *field, *type;
        const char *from, *to; // to: nullptr for a single value ("Equal to")
        const char *quoted;    // the text the refusal quotes; nullptr: taken
        const char *why;
    } cases[] = {
        {"AXLES", "Numeric Comparison", "5b", nullptr, "5b", notNumber},
        {"AXLES", "Numeric Comparison", "ab", nullptr, "ab", notNumber},
        {"AXLES", "Numeric Comparison", "14x25", nullptr, "14x25", notNumber},
        {"AXLES", "Numeric Comparison", "1.2.3", nullptr, "1.2.3", notNumber},
        {"AXLES", "Numeric Comparison", "- 5", nullptr, "- 5", notNumber},
        {"AXLES", "Numeric Comparison", "1", "7b", "7b", notNumber},
        {"AXLES", "Numeric Comparison", "5", nullptr, nullptr, nullptr},
        {"AXLES", "Numeric Comparison", "4.50", nullptr, nullptr, nullptr},
        {"AXLES", "Numeric Comparison", "1", "5", nullptr, nullptr},
        {"WC EXPIRES", "Date Search", "13/45/26", nullptr, "13/45/26", notDate},
        {"WC EXPIRES", "Date Search", "abc", nullptr, "abc", notDate},
        {"WC EXPIRES", "Date Search", "12/31/2027", nullptr, "12/31/2027", notDate},
        {"WC EXPIRES", "Date Search", "00/00/00", "12/31/2027", "12/31/2027", notDate},
        {"WC EXPIRES", "Date Search", "12/31/27", nullptr, nullptr, nullptr},
        {"WC EXPIRES", "Date Search", "00/00/00", "99/99/99", nullptr, nullptr},
    };
    whileTrucksOpen([&] {
        AdvSearch &setup = openSetup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.field), QLatin1String(c.from),
                                                         QLatin1String(c.to ? c.to : "")).toStdString());
            WindowInput::click(setup.cmdAddSearch);
            ASSERT_TRUE(setup.frmEdit->isVisible());
            ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbField, QLatin1String(c.field)));
            ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbType, QLatin1String(c.type)));
            ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbOptions, c.to ? QStringLiteral("Search for a Range of Values")
                                                                      : QStringLiteral("Search for a Single Value")));
            if (!c.to)
                ASSERT_NO_FATAL_FAILURE(chooseItem(QLatin1String(c.type) == QLatin1String("Date Search") ? setup.cmbDate
                                                                                                          : setup.cmbNumeric,
                                                   QStringLiteral("Equal to")));
            WindowInput::typeInto(setup.txtSearch1, QLatin1String(c.from));
            if (c.to)
                WindowInput::typeInto(setup.txtSearch2, QLatin1String(c.to));
            if (c.why)
                prompts.ok();
            WindowInput::click(setup.cmdSearchOK);
            expectRefusedOrListed(c.why ? QLatin1String(c.field) + ": \"" + QLatin1String(c.quoted) + "\" " +
                                              QLatin1String(c.why) + ". It is not taken."
                                        : QString(),
                                  setup.frmEdit, setup.cmdSearchCancel, setup.lstSearches, setup.cmdClearSearches);
        }
        WindowInput::click(grid.cmdExit);
    });
}

// Each case typed into the replacement editor of "Search and Replace Setup": refused there with
// the editor left open on it, or listed (and cleared for the next case).
TEST_F(TypedReplacements, TheReplacementEditorTakesAValueItsFieldCanHold)
{
    whileTrucksOpen([&] {
        AdvSearch &setup = openSetup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&setup));
        clickTab(setup.tabSearchRep, 1);
        for (const TypedEntryCase &c : TypedEntryCases::trucks) {
            SCOPED_TRACE(c.typed);
            WindowInput::click(setup.cmdAddRep);
            ASSERT_TRUE(setup.frmRepEdit->isVisible());
            ASSERT_NO_FATAL_FAILURE(chooseItem(setup.cmbRepField, grid.ColName(c.column)));
            WindowInput::typeInto(setup.txtRep, QLatin1String(c.typed));
            if (c.why)
                prompts.ok();
            WindowInput::click(setup.cmdRepOK);
            expectRefusedOrListed(c.why ? refusal(c) : QString(), setup.frmRepEdit, setup.cmdRepCancel, setup.lstReps,
                                  setup.cmdClearReps);
        }
        WindowInput::click(grid.cmdExit);
    });
    EXPECT_EQ(folder.read("stfTruck.dat"), demo);
}

// The zone file has no record screen: its rates are changed by replacement. A rate is whole
// cents, L after it for a lump, and a discount whole cents or a percent with L; "4.50", which the
// ticket would charge as 4 cents, "4b", "- 5", "2.5" and "5x" are refused naming the field,
// before any zone changes.
TEST_F(TypedReplacements, AZoneRateOrDiscountReplacedIsTakenWhole)
{
    for (const char *name : {"stfzone.dat", "stdzone.rlf"})
        QFile::copy(QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo/") + QLatin1String(name), folder.file(QLatin1String(name)));
    const QByteArray zones = folder.read("stfzone.dat");
    constexpr int rate = 5, haulerRate = 6, discount = 12;
    const struct {
        int column;
        const char *typed, *said;
    } cases[] = {
        {rate, "4.50", "RATE: \"4.50\" is not a whole number. It is not taken."},
        {rate, "4b", "RATE: \"4b\" is not a haul rate: type whole cents, then L for a lump, then I or C when the "
                     "freight is included. It is not taken."},
        {haulerRate, "- 5", "HAULER RATE: \"- 5\" is not a haul rate: type whole cents, then L for a lump, then I or C "
                            "when the freight is included. It is not taken."},
        {discount, "2.5", "DISCOUNT: \"2.5\" is not a whole number. It is not taken."}, // 2.5 cents; 2.5L is 2.5 %
        {discount, "5x", "DISCOUNT: \"5x\" is not a zone discount: type whole cents off the rate, or a percent of the "
                         "rate then L. It is not taken."},
    };
    openModal(grid, "stfzone.dat", "stdzone.rlf", 128, [&] {
        WindowInput::click(grid.cmdFind);
        WindowInput::click(grid.optAdvSearch);
        WindowInput::click(grid.chkMatchAll);
        WindowInput::click(grid.optSearchReplace);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            auto rep = std::make_shared<CReplacement>();
            rep->Field = static_cast<qint16>(c.column);
            rep->RepText = QLatin1String(c.typed);
            grid.PassReps({rep});
            prompts.ok();
            WindowInput::click(grid.cmdRepAll);
            EXPECT_EQ(prompts.texts(), QStringList{QLatin1String(c.said)});
            EXPECT_EQ(grid.EditCount(""), 0);
            prompts.clear();
        }
        WindowInput::click(grid.cmdExit);
    });
    EXPECT_EQ(folder.read("stfzone.dat"), zones);
}
