// A date is typed the same way into every box that takes one: the same keys give the same date,
// or the same refusal, on the record entry screen, in the search set-up's date value and its
// box of multiple values, in the replacement editor and in the replace prompt. The demo plant's
// truck file is open in the File Maintenance window, modal, each box opened from it as the
// program opens it; the keys go through the box's window.
#include "DemoScreenFixture.h"

#include "grid/FileMaintTools.h"
#include "grid/ModalWindow.h"
#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "screens/ImgParser.h"
#include "support/TypedEntryCases.h"
#include "support/WhileShown.h"
#include "tools/AdvSearch.h"
#include "tools/ToolEntries.h"
#include "tools/ToolWindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

#include <functional>

namespace {

// The keys typed into an emptied date box ('\b' is Backspace), and what every date box makes of
// them: the text the box shows, then the date taken, or the text the refusal quotes.
const struct TypedDate {
    const char *keys;
    const char *shown;
    const char *taken;  // nullptr: refused
    const char *stored; // taken: the field's six digits in the file after the save
    const char *quoted; // refused: the text the message quotes
} typedDates[] = {
    {"1/2/27", "01/02/27", "01/02/27", "010227", nullptr},
    {"01/02/27", "01/02/27", "01/02/27", "010227", nullptr},
    {"010227", "01/02/27", "01/02/27", "010227", nullptr},
    {"12/31/27", "12/31/27", "12/31/27", "123127", nullptr},
    {"123127", "12/31/27", "12/31/27", "123127", nullptr},
    {"12//31/27", "12/31/27", "12/31/27", "123127", nullptr},   // a slash typed where the mask has one
    {"12\b2/31/27", "12/31/27", "12/31/27", "123127", nullptr}, // Backspace over the slash takes the 2
    {"12\b/31/27", "01/31/27", "01/31/27", "013127", nullptr},  // ... and a slash ends the month "1"
    {"1 31/27", "1 /31/27", "01/31/27", "013127", nullptr},     // the month left "1 " by the mask
    {"12/31/2027", "12/31/2027", nullptr, nullptr, "12/31/2027"},
    {"13/45/26", "13/45/26", nullptr, nullptr, "13/45/26"},
    {"ab", "ab/  /  ", nullptr, nullptr, "ab"},
};

// What a box made of the keys: the text it showed, then the date it took, or the messages it
// gave.
struct Outcome {
    QString shown;
    QString taken;
    QStringList said;
};

// Every box is first emptied as a user empties it (its whole text selected, then Backspace).
// The text the box then shows.
QString typeDate(QLineEdit *box, const char *keys)
{
    WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
    WindowInput::key(box, Qt::Key_Backspace);
    for (const char *k = keys; *k; ++k) {
        if (*k == '\b')
            WindowInput::key(box, Qt::Key_Backspace);
        else
            WindowInput::keys(box, QString(QLatin1Char(*k)));
    }
    return box->text();
}

} // namespace

class DateBoxes : public DemoScreenFixture {
protected:
    void SetUp() override
    {
        DemoScreenFixture::SetUp();
        ToolEntries::Install();
        prompts.acceptAllMessages(); // every message is OK'd; what was said is checked
    }
    void TearDown() override
    {
        FileMaintTools::instance().reset();
        DemoScreenFixture::TearDown();
    }

public:
    // The truck on grid row n (truck 100 + n): its WC EXPIRES cell clicked, Change, the date
    // typed into the field, Done. A screen a refusal kept open is cancelled.
    Outcome recordScreen(int n, const char *keys)
    {
        Outcome out;
        QTableView *view = g.view();
        const QModelIndex cell = view->model()->index(n - 1, wcExpires);
        view->scrollTo(cell);
        WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        whenShown(screen, [&] {
            auto *box = qobject_cast<QLineEdit *>(screen.IRead()->GetField(QString::number(g.ColFieldNumber(wcExpires))));
            ASSERT_TRUE(box);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }));
            screen.findChild<QCheckBox *>(QStringLiteral("chkAutoTab"))->setChecked(false);
            out.shown = typeDate(box, keys);
            WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdOK")));
            if (screen.isVisible())
                WindowInput::click(screen.findChild<QPushButton *>(QStringLiteral("cmdCancel")));
        });
        WindowInput::click(g.cmdChange);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isVisible(); }));
        out.said = takeSaid();
        if (out.said.isEmpty())
            out.taken = g.TextMatrix(n, wcExpires);
        return out;
    }

    // "Search and Replace Setup" opened from the advanced find panel.
    AdvSearch &openSetup()
    {
        if (!g.frmAdvFind->isVisible()) {
            WindowInput::click(g.cmdFind);
            WindowInput::click(g.optAdvSearch);
        }
        WindowInput::click(g.cmdSetupSearch);
        AdvSearch &setup = AdvSearch::instance();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&setup));
        return setup;
    }

    // A search requirement, or a replacement, added on a field (WC EXPIRES unless another is
    // named) in "Search and Replace Setup".
    AdvSearch &addEntry(bool replacement, int field = wcExpires)
    {
        AdvSearch &setup = openSetup();
        clickTab(setup.tabSearchRep, replacement ? 1 : 0);
        WindowInput::click(replacement ? setup.cmdAddRep : setup.cmdAddSearch);
        EXPECT_TRUE((replacement ? setup.frmRepEdit : setup.frmEdit)->isVisible());
        chooseItem(replacement ? setup.cmbRepField : setup.cmbField, g.ColName(field));
        return setup;
    }

    // A date search on WC EXPIRES with a single value, "Equal to" the date typed, then OK: the
    // requirement made holds the date it took.
    Outcome searchValue(int, const char *keys) { return searchFor(QStringLiteral("Search for a Single Value"), keys); }

    // The same with the date typed into the box of multiple values and added by Enter.
    Outcome multipleValue(int, const char *keys) { return searchFor(QStringLiteral("Search for Multiple Values"), keys); }

    Outcome searchFor(const QString &option, const char *keys)
    {
        Outcome out;
        AdvSearch &setup = addEntry(false);
        EXPECT_EQ(setup.cmbType->currentText(), "Date Search");
        chooseItem(setup.cmbOptions, option);
        chooseItem(setup.cmbDate, QStringLiteral("Equal to"));
        const bool multiple = setup.txtMult->isVisible();
        QLineEdit *box = multiple ? setup.txtMult : setup.txtSearch1;
        WindowInput::click(box);
        out.shown = typeDate(box, keys);
        if (multiple)
            WindowInput::key(box, Qt::Key_Return);
        WindowInput::click(setup.cmdSearchOK);
        out.said = takeSaid();
        if (out.said.isEmpty() && setup.Searches->size() == 1) {
            const CSearch &made = *setup.Searches->first();
            out.taken = multiple ? made.List.value(0) : made.txt1;
            EXPECT_EQ(made.List.size(), multiple ? 1 : 0);
        }
        closeSetup(setup, setup.frmEdit, setup.cmdSearchCancel);
        return out;
    }

    // A replacement of WC EXPIRES typed into the replacement editor, then OK: the replacement
    // made holds the date it took.
    Outcome replacementEditor(int, const char *keys)
    {
        Outcome out;
        AdvSearch &setup = addEntry(true);
        WindowInput::click(setup.txtRep);
        out.shown = typeDate(setup.txtRep, keys);
        WindowInput::click(setup.cmdRepOK);
        out.said = takeSaid();
        if (out.said.isEmpty() && setup.Reps->size() == 1)
            out.taken = setup.Reps->first()->RepText;
        closeSetup(setup, setup.frmRepEdit, setup.cmdRepCancel);
        return out;
    }

    // The editor cancelled when a refusal left it open; then the window closed by Cancel
    // Changes, the File Maintenance window keeping no search and no replacement.
    void closeSetup(AdvSearch &setup, QGroupBox *editor, QPushButton *cancel)
    {
        if (editor->isVisible())
            WindowInput::click(cancel);
        WindowInput::click(setup.cmdCancelChanges);
        EXPECT_FALSE(setup.isVisible());
        EXPECT_EQ(g.NumSearches(), 0);
        EXPECT_EQ(g.NumReps(), 0);
    }

    // Truck 100 + n found by its code and its WC EXPIRES replaced, asking first, both set up in
    // "Search and Replace Setup": the date typed over the prompt's text, Replace. A refused date
    // is offered again on the same row, where Do Not Replace leaves it.
    Outcome replacePrompt(int n, const char *keys)
    {
        Outcome out;
        AdvSearch &setup = addEntry(false, truckCode);
        chooseItem(setup.cmbType, QStringLiteral("Word Search"));
        chooseItem(setup.cmbOptions, QStringLiteral("Search for a Single Value"));
        chooseItem(setup.cmbWord, QStringLiteral(" Equal to"));
        WindowInput::typeInto(setup.txtSearch1, QString::number(100 + n));
        WindowInput::click(setup.cmdSearchOK);
        addEntry(true);
        WindowInput::typeInto(setup.txtRep, QStringLiteral("010130"));
        WindowInput::click(setup.cmdRepOK);
        WindowInput::click(setup.cmdDone);
        EXPECT_EQ(g.NumSearches(), 1);
        EXPECT_EQ(g.NumReps(), 1);
        WindowInput::click(g.optSearchReplace);
        if (!g.chkPromptRep->isChecked())
            WindowInput::click(g.chkPromptRep, Qt::LeftButton, {}, QPoint(6, g.chkPromptRep->height() / 2));
        EXPECT_TRUE(g.chkPromptRep->isChecked());
        PromptAnswers answers(g, {[keys, &out](frmReplace &p) {
                                      WindowInput::click(p.txtRep);
                                      out.shown = typeDate(p.txtRep, keys);
                                      return p.cmdReplace;
                                  },
                                  [](frmReplace &p) { return p.cmdNoReplace; }});
        WindowInput::click(g.cmdRepAll);
        out.said = takeSaid();
        // The pass ends saying so; what else was said is the prompt's.
        EXPECT_EQ(out.said.value(out.said.size() - 1), "Finished With Search and Replace");
        out.said.removeAll(QStringLiteral("Finished With Search and Replace"));
        if (out.said.isEmpty())
            out.taken = g.TextMatrix(n, wcExpires);
        g.PassSearches({});
        g.PassReps({});
        return out;
    }

    QStringList takeSaid()
    {
        const QStringList said = prompts.texts();
        prompts.clear();
        return said;
    }

    static constexpr int wcExpires = TypedEntryCases::wcExpires, truckCode = 3;
};

TEST_F(DateBoxes, TheSameKeysGiveTheSameDateInEveryDateBox)
{
    const QByteArray before = folder.read(QStringLiteral("stfTruck.dat"));
    g.LoadProgGrid(QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552);
    g.SetupChangeScreen(g.DatExt(QStringLiteral("img"), QStringLiteral("i")), QStringLiteral("stdTruck.rlf"));
    using Box = Outcome (DateBoxes::*)(int, const char *);
    const std::pair<const char *, Box> boxes[] = {
        {"record entry screen", &DateBoxes::recordScreen},
        {"search value", &DateBoxes::searchValue},
        {"multiple search values", &DateBoxes::multipleValue},
        {"replacement editor", &DateBoxes::replacementEditor},
        {"replace prompt", &DateBoxes::replacePrompt},
    };
    openModal(g, QStringLiteral("stfTruck.dat"), QStringLiteral("stdTruck.rlf"), 552, [&] {
        for (int n = 1; n <= int(std::size(typedDates)); ++n) {
            const TypedDate &d = typedDates[n - 1];
            const QStringList refusal =
                d.taken ? QStringList()
                        : QStringList{"WC EXPIRES: \"" + QLatin1String(d.quoted) + "\" " + TypedEntryCases::notDate +
                                      ". It is not taken."};
            for (const auto &[name, box] : boxes) {
                SCOPED_TRACE(QStringLiteral("%1, keys \"%2\"").arg(QLatin1String(name), QLatin1String(d.keys)).toStdString());
                const QString had = g.TextMatrix(n, wcExpires);
                const Outcome out = (this->*box)(n, d.keys);
                EXPECT_EQ(out.shown, QLatin1String(d.shown));
                EXPECT_EQ(out.said, refusal);
                EXPECT_EQ(out.taken, d.taken ? QLatin1String(d.taken) : QString());
                if (!d.taken)
                    EXPECT_EQ(g.TextMatrix(n, wcExpires), had);
            }
        }
        WindowInput::click(g.cmdExit);
    });
    EXPECT_TRUE(prompts.seen().isEmpty()) << prompts.texts().join(" | ").toStdString();
    // Exit saved the trucks: each taken date is stored as the date it names, a refused one left
    // as the demo has it.
    const QByteArray after = folder.read(QStringLiteral("stfTruck.dat"));
    for (int n = 1; n <= int(std::size(typedDates)); ++n) {
        const TypedDate &d = typedDates[n - 1];
        const QByteArray field = after.mid(TypedEntryCases::fieldAt(552, n, 305), 6);
        if (d.stored)
            EXPECT_EQ(field, QByteArray(d.stored)) << d.keys;
        else
            EXPECT_EQ(field, before.mid(TypedEntryCases::fieldAt(552, n, 305), 6)) << d.keys;
    }
}
