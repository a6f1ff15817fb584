// What the File Maintenance window does with one key, one click and one value: a key press is one
// action wherever the focus is, a click leaves the clicked field current, a deleted record is
// logged as the file keeps it, and a value its field cannot hold is refused, never cut. Judged
// from the data file's bytes and its edit log.
#include "FakeEntryScreen.h"
#include "WindowFixture.h"

#include "grid/core/CReplacement.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {
constexpr int recLen = 42; // CR LF and 40 bytes of data

QList<RlfField> layout()
{
    return {{1, "DELETE FLAG", 1, 1, "", false, 1},
            {2, "CODE", 2, 6, "", false, 6, ' ', 'K'},
            {3, "NAME", 8, 14, "", false, 14},
            {4, "PO", 22, 12, "", false, 12},
            {5, "QTY", 34, 7, "", true, 7}};
}

// Record i: code 00000i, name SAND i, PO P-i, quantity i.
QByteArray record(int i)
{
    return recordData(recLen - 2, {{2, QByteArray::number(i).rightJustified(6, '0')},
                                   {8, "SAND " + QByteArray::number(i)},
                                   {22, "P-" + QByteArray::number(i)},
                                   {34, QByteArray::number(i).rightJustified(7, '0')}});
}

QList<QByteArray> records(int count)
{
    QList<QByteArray> out;
    for (int i = 1; i <= count; ++i)
        out.append(record(i));
    return out;
}

// The lines of an edit log after its count, each split at "|".
QList<QList<QByteArray>> logEntries(const QByteArray &log)
{
    QList<QList<QByteArray>> entries;
    const QList<QByteArray> lines = log.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (QByteArray line = lines[i].trimmed(); !line.isEmpty())
            entries.append(line.split('|'));
    return entries;
}

class EditFidelity : public WindowFixture {
protected:
    EditFidelity() : WindowFixture(layout(), recLen) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        folder.write("stiwin.img", "screen\r\n"); // the record entry screen opens
    }
    // Record n's data, as the data file holds it (128-byte header, CR LF before each record).
    QByteArray storedRecord(int n) const { return folder.read("stfwin.dat").mid(128 + recLen * (n - 1) + 2, recLen - 2); }
    // A click on a cell of the grid, as a user clicks it.
    static void clickCell(TickGridForm &g, int row, int col)
    {
        QTableView *view = g.view();
        view->scrollTo(view->model()->index(row - 1, col));
        WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row - 1, col)).center());
    }
};

} // namespace

// Delete with the focus on the Find button, and on the Change button after the record entry
// screen's Done: one question, one record deleted and logged, each time.
TEST_F(EditFidelity, OneDeleteKeyDeletesOneRecordWhereverTheFocusIs)
{
    TickGridForm g;
    FakeEntryScreen screen;
    ScriptedPrompts prompts;
    whileOpen(g, records(12), [&] {
        clickCell(g, 7, 2);
        WindowInput::click(g.cmdFind);
        ASSERT_TRUE(g.cmdFind->hasFocus());
        prompts.yes();
        WindowInput::key(g.cmdFind, Qt::Key_Delete);
        ASSERT_EQ(prompts.seen().size(), 1);
        EXPECT_EQ(prompts.seen()[0].title, "Delete Record?");

        screen.ok();
        clickCell(g, 3, 2);
        WindowInput::click(g.cmdChange);
        ASSERT_EQ(screen.shown.size(), 1);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        prompts.yes();
        WindowInput::key(focus, Qt::Key_Delete);
        ASSERT_EQ(prompts.seen().size(), 2);
        WindowInput::click(g.cmdExit);
    });
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(storedRecord(n), n == 3 || n == 7 ? "D" + record(n).mid(1) : record(n)) << "record " << n;
    const QList<QList<QByteArray>> entries = logEntries(folder.read("stfwin.log"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].mid(0, 2), QList<QByteArray>({"D", "7"}));
    EXPECT_EQ(entries[1].mid(0, 2), QList<QByteArray>({"D", "3"}));
}

// A click or a double click on a cell leaves its column current: Change and the double click
// open the record entry screen on the clicked field.
TEST_F(EditFidelity, TheEntryScreenOpensOnTheClickedField)
{
    TickGridForm g;
    FakeEntryScreen screen;
    whileOpen(g, records(6), [&] {
        screen.ok().ok();
        clickCell(g, 4, 3); // PO
        EXPECT_EQ(g.Col(), 3);
        WindowInput::click(g.cmdChange);
        QTableView *view = g.view();
        const QModelIndex name = view->model()->index(4, 2); // row 5, NAME
        WindowInput::doubleClick(view->viewport(), view->visualRect(name).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.shown.size() == 2; }));
    });
    ASSERT_EQ(screen.shown.size(), 2);
    EXPECT_EQ(screen.shown[0].row, 4);
    EXPECT_EQ(screen.shown[0].FocusCol, 3);
    EXPECT_EQ(screen.shown[1].row, 5);
    EXPECT_EQ(screen.shown[1].FocusCol, 2);
}

// A record changed and then deleted before a save is deleted as the file holds it: the file
// keeps its stored fields with the mark, and the log's deletion shows those same fields.
TEST_F(EditFidelity, ADeletedRecordIsLoggedAsTheFileKeepsIt)
{
    TickGridForm g;
    FakeEntryScreen screen;
    ScriptedPrompts prompts;
    whileOpen(g, records(5), [&] {
        screen.ok({{2, "CHANGED NAME"}});
        clickCell(g, 2, 2);
        WindowInput::click(g.cmdChange);
        ASSERT_EQ(g.TextMatrix(2, 2), "CHANGED NAME");
        prompts.yes();
        WindowInput::click(g.cmdDelRec);
        WindowInput::click(g.cmdExit);
    });
    EXPECT_EQ(storedRecord(2), "D" + record(2).mid(1));
    const QList<QList<QByteArray>> entries = logEntries(folder.read("stfwin.log"));
    ASSERT_EQ(entries.size(), 1);
    ASSERT_EQ(entries[0].size(), 5);
    EXPECT_EQ(entries[0][0], "D");
    // The mark's empty value, then the fields as stored.
    EXPECT_EQ(entries[0][4].split('\x0b'), QList<QByteArray>({"", "", "000002", "SAND 2", "P-2", "2"}));
}

// Replace All with a text its field cannot hold, too long or with a character the data file's
// code page lacks, is refused before any record changes; the file and the log are untouched.
TEST_F(EditFidelity, AReplacementItsFieldCannotHoldIsRefused)
{
    const struct {
        int col;
        QString text;
        QString message;
    } cases[] = {
        {3, "ABCDEFGHIJKLMNOPQRSTUV",
         "PO: \"ABCDEFGHIJKLMNOPQRSTUV\" is longer than its 12 characters. It is not taken."},
        {2, QStringLiteral(u"ŁÓDŹ LTD"),
         QStringLiteral(u"NAME: \"ŁÓDŹ LTD\" holds \"Ł\", a character the data file cannot store. It is not taken.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TickGridForm g;
        ScriptedPrompts prompts;
        whileOpen(g, records(8), [&] {
            WindowInput::click(g.cmdFind);
            WindowInput::click(g.optAdvSearch);
            WindowInput::click(g.chkMatchAll);
            WindowInput::click(g.optSearchReplace);
            g.PassReps({replacement(c.col, c.text)});
            prompts.ok();
            WindowInput::click(g.cmdRepAll);
            ASSERT_EQ(prompts.seen().size(), 1);
            EXPECT_EQ(prompts.seen()[0].title, "Value Out of Range");
            EXPECT_EQ(prompts.seen()[0].text, c.message);
            EXPECT_EQ(g.EditCount(""), 0);
            WindowInput::click(g.cmdExit);
        });
        EXPECT_EQ(folder.read("stfwin.dat"), datBytes(records(8), recLen));
        EXPECT_FALSE(QFile::exists(folder.file("stfwin.log")));
    }
}

// The letter Alt takes to a menu or a button: its underlined letter, none when it has none.
static QString keyLetter(const QString &caption) { return QKeySequence::mnemonic(caption).toString().remove("Alt+"); }

// Every menu and button the window shows has a key of its own, whichever find panel is open:
// no letter leads to two of them (Undo, Redo, Find, Exit and Close have Ctrl+Z, Ctrl+Y, Ctrl+F,
// Escape and Ctrl+F, and no letter). Alt+R opens Preferences beside Redo, Alt+V opens View beside
// Advanced, Alt+A adds and Alt+L replaces all beside Add, and Alt+X presses Find Next.
TEST_F(EditFidelity, EveryMenuAndButtonHasItsOwnKey)
{
    TickGridForm g;
    ScriptedPrompts prompts;
    whileOpen(g, records(9), [&] {
        // The letters of the menus and buttons shown; the buttons shown without one, sorted.
        const auto expectOwnKeys = [&](const char *state, QStringList withoutLetter) {
            SCOPED_TRACE(state);
            QStringList letters, without;
            for (QAction *menu : g.menuBar->actions())
                if (menu->isVisible())
                    letters << keyLetter(menu->text());
            for (QAbstractButton *button : g.findChildren<QAbstractButton *>()) {
                if (!button->isVisible() || button->text().trimmed().isEmpty())
                    continue;
                if (const QString letter = keyLetter(button->text()); !letter.isEmpty())
                    letters << letter;
                else if (qobject_cast<QPushButton *>(button))
                    without << button->text();
            }
            EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size()) << letters.join(' ').toStdString();
            without.sort();
            withoutLetter.sort();
            EXPECT_EQ(without, withoutLetter);
        };
        const auto menuOpens = [&](QWidget *at, Qt::Key letter, const char *title) {
            WindowInput::key(at, letter, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << title;
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            EXPECT_EQ(menu->title(), title);
            menu->close();
        };

        expectOwnKeys("no find panel", {"Undo", "Redo", "Find", "Exit"});
        menuOpens(g.view(), Qt::Key_R, "P&references");
        menuOpens(g.view(), Qt::Key_F, "&File");

        WindowInput::click(g.cmdFind);
        expectOwnKeys("simple panel", {"Undo", "Redo", "Find", "Exit", "Close"});
        choose(g.cmbFields, 3);     // NAME
        choose(g.cmbSearchType, 2); // Anywhere
        typeFind(g, "SAND 6");
        WindowInput::key(g.cmbFind, Qt::Key_X, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return g.Row() == 6; })) << g.Row();
        menuOpens(g.cmbFind, Qt::Key_V, "&View");
        EXPECT_TRUE(g.frmFind->isVisible());

        WindowInput::click(g.optAdvSearch);
        WindowInput::click(g.optSearchReplace);
        expectOwnKeys("advanced panel", {"Undo", "Redo", "Find", "Exit", "Close"});
        const int rows = g.Rows();
        WindowInput::key(g.cmdAdvFind, Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return g.Rows() == rows + 1; })) << "Alt+A added no record";
        prompts.ok();
        WindowInput::key(g.cmdAdvFind, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !prompts.seen().isEmpty(); }));
        EXPECT_EQ(prompts.texts(), QStringList{"Finished With Search and Replace"});
    });
}
