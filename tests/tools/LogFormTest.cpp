#include "ToolsFixture.h"

#include "grid/GridShared.h"
#include "tools/LogForm.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QScrollBar>
#include <QTest>

namespace {
const QChar m(11);

// A value list as the grid writes it: the character 11 before each column's value.
QString values(const QStringList &cells)
{
    QString text;
    for (const QString &cell : cells)
        text += m + cell;
    return text;
}

class LogFormTest : public ToolsFixture {
protected:
    void writeLog(const QString &text) { folder.write("stftool.log", text.toLatin1()); }
    // The viewer on the fixture's grid form, shown or closed again after an error.
    LogForm *open()
    {
        LogForm *form = LogForm::ShowFor(&grid);
        forms.append(form);
        return form;
    }
    void TearDown() override
    {
        for (QPointer<LogForm> &f : forms)
            delete f.data();
        ToolsFixture::TearDown();
    }
    // Row `row` of the viewer, columns 0 .. 5, joined by "/".
    static QString row(LogForm *form, int r)
    {
        QStringList cells;
        for (int c = 0; c < form->Cols(); ++c)
            cells.append(form->TextMatrix(r, c));
        return cells.join(QLatin1Char('/'));
    }
    QList<QPointer<LogForm>> forms;
};

const QString entryA = QStringLiteral("A|0|1/5/2026 8:00:00 AM|0|") + values({"000004", "SHOVEL", "3.00"});
const QString entryC = QStringLiteral("C|2|1/5/2026 9:30:00 AM|0|") + values({"000002", "SAND FINE", "9.75"}) + "|" +
                       values({"000002", "SAND", "9.75"});
} // namespace

TEST_F(LogFormTest, EntriesFillTheRowsWithTheirNumbersKindsAndValues)
{
    // The header's count, with or without its "~", or too small, never changes what is shown.
    for (const char *header : {"~3                  ", "3", "~1"}) {
        SCOPED_TRACE(header);
        writeLog(QLatin1String(header) + "\r\n" + entryA + "\r\n" + entryC + "\r\n");
        LogForm *form = open();
        EXPECT_TRUE(form->isVisible());
        ASSERT_EQ(form->Rows(), 4);
        EXPECT_EQ(row(form, 0), QStringLiteral("/Date/Type Of Edit   /CODE/NAME/RATE"));
        EXPECT_EQ(row(form, 1), QStringLiteral("1/1/5/2026 8:00:00 AM/Add/000004/SHOVEL/3.00"));
        EXPECT_EQ(row(form, 2), QStringLiteral("2/1/5/2026 9:30:00 AM/Changed From/000002/SAND/9.75"));
        EXPECT_EQ(row(form, 3), QStringLiteral("2/1/5/2026 9:30:00 AM/Changed To/000002/SAND FINE/9.75"));
        form->close();
    }
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(LogFormTest, ALargerHeaderLeavesEmptyRowsAndShortLinesShowWhatTheyHave)
{
    writeLog(QStringLiteral("~6\r\n") + "D|3\r\n" + QStringLiteral("R|1|when|0|") + values({"000001"}) + "\r\n");
    LogForm *form = open();
    ASSERT_EQ(form->Rows(), 7);
    EXPECT_EQ(row(form, 1), QStringLiteral("1//Delete///"));
    EXPECT_EQ(row(form, 2), QStringLiteral("2/when/Replace/000001//"));
    EXPECT_EQ(row(form, 6), QStringLiteral("/////"));
    EXPECT_TRUE(prompts.seen().isEmpty());
}

TEST_F(LogFormTest, NoLogIsALogFileErrorAndTheWindowCloses)
{
    prompts.ok();
    QPointer<LogForm> form = open();
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, QStringLiteral("Log File Error"));
    EXPECT_EQ(prompts.seen()[0].icon, PromptIcon::Critical);
    EXPECT_TRUE(prompts.seen()[0].text.startsWith(QStringLiteral("There was an error reading the change log. ")));
    EXPECT_TRUE(prompts.seen()[0].text.endsWith(QStringLiteral("\nPlease contact QUV.\n\nPath:   stftool.log")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }));
}

TEST_F(LogFormTest, ClearHistoryWaitsForCtrlF2AndAsksBeforeDeletingTheLog)
{
    writeLog(QStringLiteral("~1\r\n") + entryA + "\r\n");
    LogForm *form = open();
    EXPECT_FALSE(form->cmdClear->isEnabled());
    WindowInput::key(form, Qt::Key_F2, Qt::ControlModifier);
    ASSERT_TRUE(form->cmdClear->isEnabled());

    prompts.no();
    WindowInput::click(form->cmdClear);
    ASSERT_EQ(prompts.seen().size(), 1);
    EXPECT_EQ(prompts.seen()[0].title, QStringLiteral("Clear History"));
    EXPECT_TRUE(QFileInfo::exists(folder.file("stftool.log")));
    EXPECT_EQ(form->Rows(), 2);

    prompts.yes();
    WindowInput::click(form->cmdClear);
    EXPECT_FALSE(QFileInfo::exists(folder.file("stftool.log")));
    EXPECT_EQ(form->Rows(), 1);
    EXPECT_EQ(form->TextMatrix(0, 3), QStringLiteral("CODE"));
    EXPECT_FALSE(form->cmdClear->isEnabled());
}

TEST_F(LogFormTest, ClearHistoryOfALogThatIsGoneOnlyEmptiesTheGrid)
{
    writeLog(QStringLiteral("~1\r\n") + entryA + "\r\n");
    folder.write("other.log", "~0\r\n");
    LogForm *form = open();
    QFile::remove(folder.file("stftool.log"));
    WindowInput::key(form, Qt::Key_F2, Qt::ControlModifier);
    WindowInput::click(form->cmdClear);
    EXPECT_TRUE(prompts.seen().isEmpty());
    EXPECT_EQ(form->Rows(), 1);
    EXPECT_TRUE(QFileInfo::exists(folder.file("other.log")));
}

TEST_F(LogFormTest, CommaAndFullStopScrollSixColumnsWithinTheirLimits)
{
    writeLog(QStringLiteral("~1\r\n") + entryA + "\r\n");
    LogForm *form = open();
    form->resize(160, 300);
    // The columns are wide enough that the narrow window scrolls to every one of them.
    for (int c = 0; c < form->Cols(); ++c)
        form->grid->setColumnWidth(c, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->grid->horizontalScrollBar()->maximum() >= 5; }));
    form->SetLeftCol(3);
    WindowInput::key(form, Qt::Key_Comma);
    EXPECT_EQ(form->LeftCol(), 1);
    WindowInput::key(form, Qt::Key_Period);
    EXPECT_EQ(form->LeftCol(), 2); // not beyond the data file's last column index (2)
    WindowInput::key(form, Qt::Key_Period);
    EXPECT_EQ(form->LeftCol(), 2);
}

TEST_F(LogFormTest, EditsMadeInTheGridShowOnTheNextRun)
{
    grid.show(); // as the program's test mode shows it, so that Delete can be clicked
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    change(2, 1, "SAND FINE");
    grid.mnuAskDel->setChecked(false);
    grid.SetRow(3);
    WindowInput::click(grid.cmdDelRec);
    grid.close(); // Exit: the edits go to the log

    // The next run: a new grid form on the same file. (The grid shows RATE 20.00 as "20".)
    GridShared::instance().reset();
    GridShared::instance().GridLoadMode = 2;
    auto next = std::make_unique<TickGridForm>();
    next->LoadProgGrid("stftool.dat", "stdtool.rlf", 32);
    ASSERT_EQ(next->Cols(), 3);
    const QByteArray logged = folder.read("stftool.log");
    LogForm *form = LogForm::ShowFor(next.get());
    forms.append(form);
    ASSERT_EQ(form->Rows(), 4);
    EXPECT_TRUE(row(form, 1).endsWith(QStringLiteral("/Changed From/000002/SAND/9.75")));
    EXPECT_TRUE(row(form, 2).endsWith(QStringLiteral("/Changed To/000002/SAND FINE/9.75")));
    EXPECT_TRUE(row(form, 3).endsWith(QStringLiteral("/Delete/000003/STONE/20")));
    EXPECT_EQ(form->TextMatrix(3, 0), QStringLiteral("2"));
    form->close();

    // An edit of this run not logged yet shows after them, and the log itself is untouched.
    next->PreEdit(1, "C");
    next->SetTextMatrix(1, 2, "13.00");
    next->AddEditedRow(1, "C");
    form = LogForm::ShowFor(next.get());
    forms.append(form);
    ASSERT_EQ(form->Rows(), 6);
    EXPECT_TRUE(row(form, 4).endsWith(QStringLiteral("/Changed From/000001/GRAVEL/12.5")));
    EXPECT_TRUE(row(form, 5).endsWith(QStringLiteral("/Changed To/000001/GRAVEL/13.00")));
    EXPECT_EQ(folder.read("stftool.log"), logged);
    EXPECT_TRUE(prompts.seen().isEmpty());
}

// Changes whose values hold "|" or line breaks, logged by the grid and read by the viewer: each
// shows whole in its own "Changed To" row and, as the record the next change found in the data
// file, in that change's "Changed From" row; the rows after it unshifted. Text is held in
// capitals, as the data file holds it: the escape character and "p" typed is kept as it and "P".
TEST_F(LogFormTest, ValuesHoldingSeparatorsOrLineBreaksShowWholeInTheViewer)
{
    const QString typed[] = {"X|Y", "|", "ENDS|", "TWO\nLINES", "A\r\nB", QString(QChar(27)) + "p"};
    const QString values[] = {"X|Y", "|", "ENDS|", "TWO\nLINES", "A\r\nB", QString(QChar(27)) + "P"};
    for (const QString &v : typed) {
        change(2, 1, v);
        ASSERT_TRUE(grid.WriteEditLog("stftool.log")); // each logged as it now stands
    }
    change(3, 1, "AFTER");
    grid.close();

    LogForm *form = open();
    ASSERT_EQ(form->Rows(), 2 * 7 + 1);
    for (int i = 0; i < 6; ++i) {
        const QString before = i == 0 ? QStringLiteral("SAND") : values[i - 1];
        EXPECT_TRUE(row(form, 2 * i + 1).endsWith("/Changed From/000002/" + before + "/9.75"))
            << row(form, 2 * i + 1).toStdString();
        EXPECT_TRUE(row(form, 2 * i + 2).endsWith("/Changed To/000002/" + values[i] + "/9.75"))
            << row(form, 2 * i + 2).toStdString();
    }
    EXPECT_TRUE(row(form, 13).endsWith("/Changed From/000003/STONE/20")) << row(form, 13).toStdString();
    EXPECT_TRUE(row(form, 14).endsWith("/Changed To/000003/AFTER/20")) << row(form, 14).toStdString();
}
