// The File Maintenance window's menus open the tool windows once the tools are installed, as
// the program does at start-up; the window is shown modal, as the program shows it.
#include "ToolsFixture.h"

#include "grid/FileMaintTools.h"
#include "grid/GridShared.h"
#include "grid/ModalWindow.h"
#include "support/MenuItems.h"
#include "support/WhileShown.h"
#include "support/WindowInput.h"
#include "tools/HelpForm.h"
#include "tools/LogForm.h"
#include "tools/OptForm.h"
#include "tools/ToolEntries.h"
#include "tools/frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

template <typename Window> Window *shownWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

class ToolEntries : public ToolsFixture {
protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        ::ToolEntries::Install();
    }
    void TearDown() override
    {
        delete HelpForm::current();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAbout *>(w) || qobject_cast<LogForm *>(w))
                delete w;
        FileMaintTools::instance().reset();
        ToolsFixture::TearDown();
    }
    void choose(const QString &menu, const QString &caption) { choose(grid, menu, caption); }
    static void choose(TickGridForm &window, const QString &menu, const QString &caption)
    {
        QAction *item = menuItem(window.menuBar, menu, caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        item->trigger();
    }
    // The fixture's file opened in the File Maintenance window; the steps run while it is open.
    void whileOpen(const std::function<void()> &steps) { openModal(grid, "stftool.dat", "stdtool.rlf", 32, steps); }
};

TEST_F(ToolEntries, HelpMenuOpensTheHelpWindowOnItsTabs)
{
    folder.write("stftool.hlp", "General words.\r\n*#CODE\r\nThe tool's code.\r\n*#NAME\r\nIts name.\r\n");
    const struct {
        const char *caption;
        int tab;
    } cases[] = {{"&General Program Help", 0}, {"&Field Explanations", 1}, {"&User Notes", 2}};
    whileOpen([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.caption);
            choose("&Help", c.caption);
            HelpForm *help = HelpForm::current();
            ASSERT_NE(help, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }));
            EXPECT_EQ(help->tabHelp->currentIndex(), c.tab);
        }
        EXPECT_EQ(HelpForm::current()->cmbFields->currentText(), "CODE");
    });
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(ToolEntries, AboutAndTheEditLogOpenTheirWindows)
{
    whileOpen([&] {
        choose("&Help", "&About");
        ASSERT_TRUE(QTest::qWaitFor([] { return shownWindow<frmAbout>() != nullptr; }));

        // The history shows the change not logged yet; the change is still owed to the log, which
        // receives it when the window closes.
        change(2, 1, "SAND FINE");
        choose("&View", "&Edit Log");
        ASSERT_TRUE(QTest::qWaitFor([] { return shownWindow<LogForm>() != nullptr; }));
        LogForm *log = shownWindow<LogForm>();
        ASSERT_EQ(log->Rows(), 3); // the title row, then the record as it was and as it is
        EXPECT_EQ(log->TextMatrix(1, 2), "Changed From");
        EXPECT_EQ(log->TextMatrix(1, 4), "SAND");
        EXPECT_EQ(log->TextMatrix(2, 2), "Changed To");
        EXPECT_EQ(log->TextMatrix(2, 4), "SAND FINE");
        WindowInput::click(log->cmdClose);
        EXPECT_FALSE(QFileInfo::exists(folder.file("stftool.log")));
        WindowInput::click(grid.cmdExit);
    });
    const QByteArray logged = folder.read("stftool.log");
    EXPECT_EQ(logged.count("\r\nC|2|"), 1) << logged.constData();
    EXPECT_TRUE(logged.contains("SAND FINE"));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(ToolEntries, GridOptionsAreShownModalAndOkAppliesThemToTheGrid)
{
    bool shown = false;
    whileOpen([&] {
        // Modal over the modal File Maintenance window.
        whenModalShows<OptForm>(grid, [&](OptForm *options) {
            shown = true;
            WindowInput::retype(options->txtFontSize, "14");
            WindowInput::click(options->cmdBigger);
            WindowInput::click(options->cmdOK);
        });
        choose("P&references", "&Grid Options...");
        EXPECT_TRUE(shown);
        EXPECT_EQ(grid.view()->font().pointSizeF(), 15);
    });
}

namespace {
// The colour painted in a table's cell (row, col), right of its text.
QColor cellColour(QTableView *table, int row, int col)
{
    const QRect cell = table->visualRect(table->model()->index(row, col));
    return table->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
}
} // namespace

// A swatch chosen in Grid Options paints the grid's cells as it painted the sample's; the
// window's menus and panels keep their colours. Reset to Defaults gives the cells the desktop's.
TEST_F(ToolEntries, GridOptionsColourIsTheColourOfTheGridsCells)
{
    whileOpen([&] {
        const QColor panelsBefore = grid.palette().color(QPalette::Window);
        const struct {
            const char *name;
            int swatch; // -1: Reset to Defaults
        } cases[] = {{"red", 1}, {"cyan", 3}, {"defaults", -1}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            QColor sample;
            whenModalShows<OptForm>(grid, [&](OptForm *options) {
                WindowInput::click(c.swatch >= 0 ? static_cast<QWidget *>(options->lblColor[c.swatch])
                                                 : options->cmdDefaults);
                sample = cellColour(options->grdSample, 1, 0);
                WindowInput::click(options->cmdOK);
            });
            choose("P&references", "&Grid Options...");
            ASSERT_TRUE(sample.isValid()) << "Grid Options did not show";
            EXPECT_EQ(cellColour(grid.view(), 1, 1), sample); // a row that is not the current one
            EXPECT_EQ(grid.palette().color(QPalette::Window), panelsBefore);
        }
        EXPECT_EQ(cellColour(grid.view(), 1, 1), QApplication::palette().color(QPalette::Base));
    });
}

// Edits made in the window, then Exit: the next window on the same file shows exactly those
// edits in the edit log it opens from its View menu.
TEST_F(ToolEntries, EditsThenExitShowInTheEditLogOfTheNextWindow)
{
    whileOpen([&] {
        change(2, 1, "SAND FINE");
        grid.mnuAskDel->setChecked(false);
        grid.SetRow(3);
        WindowInput::click(grid.cmdDelRec);
        WindowInput::click(grid.cmdExit);
    });
    ASSERT_FALSE(grid.isVisible());

    GridShared::instance().reset();
    TickGridForm next;
    openModal(next, "stftool.dat", "stdtool.rlf", 32, [&] {
        choose(next, "&View", "&Edit Log");
        ASSERT_TRUE(QTest::qWaitFor([] { return shownWindow<LogForm>() != nullptr; }));
        LogForm *log = shownWindow<LogForm>();
        ASSERT_EQ(log->Rows(), 4);
        const struct {
            const char *number, *kind, *code, *name, *rate;
        } rows[] = {{"1", "Changed From", "000002", "SAND", "9.75"},
                    {"1", "Changed To", "000002", "SAND FINE", "9.75"},
                    {"2", "Delete", "000003", "STONE", "20"}};
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            const auto &want = rows[r - 1];
            EXPECT_EQ(log->TextMatrix(r, 0), want.number);
            EXPECT_FALSE(log->TextMatrix(r, 1).isEmpty()); // when the edit was made
            EXPECT_EQ(log->TextMatrix(r, 2), want.kind);
            EXPECT_EQ(log->TextMatrix(r, 3), want.code);
            EXPECT_EQ(log->TextMatrix(r, 4), want.name);
            EXPECT_EQ(log->TextMatrix(r, 5), want.rate);
        }
    });
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// The Grid Options buttons show their tool tips only while the window's "Show Tooltips" is on.
TEST_F(ToolEntries, GridOptionsToolTipsFollowTheWindowsShowTooltips)
{
    const struct {
        bool tipsOn;
        const char *okTip, *cancelTip;
    } cases[] = {{false, "", ""}, {true, "Accept the Changes and Exit", "Exit without saving the changes"}};
    whileOpen([&] {
        ASSERT_TRUE(grid.mnuTips->isChecked());
        for (const auto &c : cases) {
            SCOPED_TRACE(c.tipsOn);
            choose("P&references", "&Show Tooltips (Little PopUp help tags)");
            ASSERT_EQ(grid.mnuTips->isChecked(), c.tipsOn);
            QString okTip = "(not shown)", cancelTip = "(not shown)";
            whenModalShows<OptForm>(grid, [&](OptForm *options) {
                okTip = options->cmdOK->toolTip();
                cancelTip = options->cmdCancel->toolTip();
                WindowInput::click(options->cmdCancel);
            });
            choose("P&references", "&Grid Options...");
            EXPECT_EQ(okTip, c.okTip);
            EXPECT_EQ(cancelTip, c.cancelTip);
        }
    });
    EXPECT_TRUE(prompts.seen().isEmpty());
}

} // namespace
