// What the weigh master enters during a run stays in the master tables and reaches the edit logs
// exactly once: weigh-ins, trucks added, browsing, Clear Screen and Exit, driven through the
// window's own controls on a small truck table built here.
#include "TicketingWindowFixture.h"

#include "grid/TickGridForm.h"
#include "platform/ProgramEnd.h"
#include "platform/core/Prompts.h"
#include "startup/TicketingMain.h"
#include "ticketing/core/TicketInProgress.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
TicketValues &ticket() { return TicketInProgress::shared().Ticket; }

// A truck of company 1, plant 1 with no customer of its own, weighed tare first.
QStringList truckRow(const PlantFile &f, const QString &code, const QString &tare)
{
    QStringList r = f.blankRow();
    r[1] = QStringLiteral("1");
    r[2] = QStringLiteral("1");
    r[3] = code;
    r[8] = QStringLiteral("S");
    r[10] = QStringLiteral("05/01/25");
    r[11] = QStringLiteral("600");
    r[12] = tare;
    r[14] = QStringLiteral("600");
    r[15] = tare;
    r[16] = QStringLiteral("0");
    r[18] = QStringLiteral("N");
    r[20] = QStringLiteral("0");
    r[22] = QStringLiteral("80000");
    r[25] = QStringLiteral("T");
    r[32] = QStringLiteral("N");
    r[34] = QStringLiteral("O");
    r[47] = QStringLiteral("1");
    r[52] = QStringLiteral("0");
    r[73] = QStringLiteral("N");
    for (int col : {21, 24, 33, 43, 46, 71, 78})
        r[col] = QStringLiteral("0");
    return r;
}

// The grid row of a truck code, 0 when the table has none.
int rowOf(const TickGridForm &grid, const QString &code)
{
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 3).trimmed() == code)
            return r;
    return 0;
}
} // namespace

class EditsKept : public TicketingWindow {
protected:
    // Trucks 103 (record 1, tare 15460) and 107 (record 2, tare 18220).
    void SetUp() override
    {
        TicketingWindow::SetUp();
        PlantFile trucks = DemoPlant::truckFile();
        trucks.addRow(truckRow(trucks, QStringLiteral("103"), QStringLiteral("15460")));
        trucks.addRow(truckRow(trucks, QStringLiteral("107"), QStringLiteral("18220")));
        file(QStringLiteral("stfTruck.dat")) = trucks;
        open();
        showActive();
        shown = window.get();
    }

    // A truck code typed into the truck list and Enter pressed.
    void typeTruck(const QString &code)
    {
        QComboBox *list = shown->ComboTrucks;
        WindowInput::click(list->lineEdit());
        WindowInput::key(list, Qt::Key_A, Qt::ControlModifier);
        WindowInput::keys(list, code);
        WindowInput::key(list, Qt::Key_Return);
    }
    void click(QPushButton *button) { WindowInput::click(button); }
    // A truck not on file, added with its code only (no record entry screen is set up here).
    void addTruck(const QString &code) { typeTruck(code); }
    QString tareOf(const QString &code)
    {
        const int row = rowOf(*shown->TruckGrid, code);
        return row > 0 ? shown->TruckGrid->TextMatrix(row, 12) : QStringLiteral("(no row)");
    }
    // Truck 103 weighed in while its log cannot be written, then Exit with the answers given; the
    // questions asked. The window is gone afterwards either way.
    QList<PromptRequest> exitWithUnwritableLog(const QList<PromptAnswer> &given, bool writableOnRetry);
    QStringList weighInWhileAnotherProgramWrites(const QString &otherTare);
    frmTicketing *shown = nullptr; // the window, also once a test has let Exit delete it
};

TEST_F(EditsKept, AWeighInSurvivesAddingATruckAndClearingTheScreen)
{
    frmTicketing &w = *window;
    typeTruck(QStringLiteral("103"));
    click(w.CmdWeighIn);
    ASSERT_EQ(tareOf(QStringLiteral("103")), "23500");
    click(w.CmdClearScreen);
    addTruck(QStringLiteral("ZZ99"));
    ASSERT_GT(rowOf(*w.TruckGrid, QStringLiteral("ZZ99")), 0);
    click(w.CmdClearScreen);
    typeTruck(QStringLiteral("107"));
    click(w.CmdWeighIn);
    click(w.CmdClearScreen);

    // Both weigh-ins are still on their trucks, in the table and once the rows are read again.
    EXPECT_EQ(tareOf(QStringLiteral("103")), "23500");
    EXPECT_EQ(tareOf(QStringLiteral("107")), "23500");
    typeTruck(QStringLiteral("103"));
    EXPECT_EQ(TicketInProgress::shared().Truck.TruckTare, "23500");
    EXPECT_EQ(w.txtTareLb->text(), "23500");
    click(w.cmdWeighOut);
    EXPECT_EQ(ticket().TicketGross, 79540);
    EXPECT_EQ(ticket().TicketNet, 56040);
    EXPECT_GT(rowOf(*w.TruckGrid, QStringLiteral("ZZ99")), 0);
}

TEST_F(EditsKept, EachChangeReachesTheEditLogOnceHoweverOftenItIsWritten)
{
    QPointer<frmTicketing> w = window.release();
    typeTruck(QStringLiteral("103"));
    click(w->CmdWeighIn);
    click(w->CmdClearScreen);
    addTruck(QStringLiteral("ZZ99")); // writes the log: the weigh-in of 103
    click(w->CmdClearScreen);
    typeTruck(QStringLiteral("107"));
    click(w->CmdWeighIn);
    click(w->CmdClearScreen);
    // The truck file browsed and its window closed: the log is written again.
    EXPECT_EQ(closingModalGrids([&] { click(w->CmdDoTrucks); }), 1);
    click(w->cmdExit);
    flushDeletes();
    EXPECT_TRUE(w.isNull());

    const QByteArray log = folder.read(QStringLiteral("stfTruck.log"));
    // Two changes (each counted twice) and one addition.
    EXPECT_TRUE(log.startsWith("~5                  \r\n")) << log.left(22).toStdString();
    EXPECT_EQ(log.count("\r\n"), 4);
    EXPECT_EQ(log.count("\r\nC|1|"), 1);
    EXPECT_EQ(log.count("\r\nC|2|"), 1);
    EXPECT_EQ(log.count("\r\nA|0|"), 1);
    EXPECT_TRUE(log.contains("\x0b" "ZZ99\x0b"));
}

TEST_F(EditsKept, ClearScreenLogsEveryTableBeforeAChangedFileIsReadAgain)
{
    frmTicketing &w = *window;
    typeTruck(QStringLiteral("103"));
    click(w.CmdWeighIn);
    // The truck file changes and its layout is damaged meanwhile: reading it again ends the program.
    folder.write(QStringLiteral("stdTruck.rlf"), QByteArray());
    QList<int> ended;
    ProgramEnd::setHandler([&](int code) { ended.append(code); });
    prompts.acceptAllMessages();
    click(w.CmdClearScreen);
    ProgramEnd::setHandler(nullptr);
    EXPECT_EQ(ended, QList<int>{1});
    const QByteArray log = folder.read(QStringLiteral("stfTruck.log"));
    EXPECT_EQ(log.count("\r\nC|1|"), 1);
    EXPECT_TRUE(log.contains("\x0b" "23500\x0b"));
}

// Another program changes the weighed-in truck's record and adds a truck while the weigh-in
// waits: the save writes what the weigh-in changed and keeps the rest. Returns the messages of
// Clear Screen.
QStringList EditsKept::weighInWhileAnotherProgramWrites(const QString &otherTare)
{
    frmTicketing &w = *window;
    typeTruck(QStringLiteral("103"));
    click(w.CmdWeighIn);
    EXPECT_EQ(tareOf(QStringLiteral("103")), "23500");

    // The other program's file: truck 103 with a hauler and a unit name (and its tare), 107 as
    // it was, and truck 999 added.
    PlantFile other = DemoPlant::truckFile();
    QStringList truck103 = truckRow(other, QStringLiteral("103"), otherTare);
    truck103[4] = QStringLiteral("HAUL CO");
    truck103[6] = QStringLiteral("UNIT 7");
    other.addRow(truck103);
    other.addRow(truckRow(other, QStringLiteral("107"), QStringLiteral("18220")));
    other.addRow(truckRow(other, QStringLiteral("999"), QStringLiteral("20000")));
    folder.write(QStringLiteral("stfTruck.dat"), other.dataBytes());

    prompts.acceptAllMessages();
    click(w.CmdClearScreen);
    prompts.acceptAllMessages(false);
    // The table read again holds both programs' changes.
    TickGridForm &trucks = *w.TruckGrid;
    const int row = rowOf(trucks, QStringLiteral("103"));
    EXPECT_GT(row, 0);
    EXPECT_EQ(trucks.TextMatrix(row, 4), "HAUL CO");
    EXPECT_EQ(trucks.TextMatrix(row, 6), "UNIT 7");
    EXPECT_EQ(trucks.TextMatrix(row, 12), "23500");
    EXPECT_EQ(trucks.TextMatrix(row, 15), otherTare); // PREV TARE: the weigh-in left it as it was read
    EXPECT_GT(rowOf(trucks, QStringLiteral("999")), 0);
    EXPECT_EQ(folder.read(QStringLiteral("stfTruck.dat")).size(), other.dataBytes().size());
    return prompts.texts();
}

TEST_F(EditsKept, AWeighInKeepsWhatAnotherProgramWroteIntoTheTruckMeanwhile)
{
    EXPECT_EQ(weighInWhileAnotherProgramWrites(QStringLiteral("15460")), QStringList());
}

// A field changed by both gets the weigh-in's value, and the weigh master is told which value
// it replaced.
TEST_F(EditsKept, AFieldTheWeighInAndAnotherProgramBothChangedIsReported)
{
    EXPECT_EQ(weighInWhileAnotherProgramWrites(QStringLiteral("11111")),
              QStringList{QStringLiteral("These fields of stfTruck.dat had been changed by another program since "
                                         "they were read here. The values entered here replaced them:\nRecord 1, "
                                         "TARE: \"11111\" replaced by \"23500\"")});
}

namespace {
// Answers the question of Exit: the first time after making the log writable again.
class ExitAnswers : public PromptAnswerer {
public:
    std::function<void()> beforeFirst;
    QList<PromptAnswer> answers;
    QList<PromptRequest> seen;
    PromptReply answer(const PromptRequest &request) override
    {
        seen.append(request);
        if (seen.size() == 1 && beforeFirst)
            beforeFirst();
        PromptReply reply;
        reply.answer = answers.isEmpty() ? PromptAnswer::Cancel : answers.takeFirst();
        return reply;
    }
};

} // namespace

QList<PromptRequest> EditsKept::exitWithUnwritableLog(const QList<PromptAnswer> &given, bool writableOnRetry)
{
    QPointer<frmTicketing> w = window.release();
    typeTruck(QStringLiteral("103"));
    click(w->CmdWeighIn);
    const QDir dir(folder.path());
    EXPECT_TRUE(dir.mkpath(QStringLiteral("stfTruck.log"))); // a folder where the log should be
    ExitAnswers answers;
    answers.answers = given;
    if (writableOnRetry)
        answers.beforeFirst = [&] { dir.rmdir(QStringLiteral("stfTruck.log")); };
    Prompts::setAnswerer(&answers);
    click(w->cmdExit);
    Prompts::setAnswerer(&prompts);
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    for (const PromptRequest &question : answers.seen) {
        EXPECT_EQ(question.title, "Edits Not Logged");
        EXPECT_EQ(question.buttons, PromptButtons::RetryCancel);
        EXPECT_TRUE(question.text.contains("stfTruck.log")) << question.text.toStdString();
    }
    return answers.seen;
}

TEST_F(EditsKept, ExitTriesTheEditLogAgainWhenAskedTo)
{
    EXPECT_EQ(exitWithUnwritableLog({PromptAnswer::Retry}, true).size(), 1);
    EXPECT_EQ(folder.read(QStringLiteral("stfTruck.log")).count("\r\nC|1|"), 1);
}

TEST_F(EditsKept, ExitQuitsAnywayOnlyOnTheWeighMastersWord)
{
    EXPECT_EQ(exitWithUnwritableLog({PromptAnswer::Retry, PromptAnswer::Cancel}, false).size(), 2);
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("stfTruck.log"))).isDir());
}

// A tare too long for the truck file's TARE (6 characters), written into the truck's row as the
// window writes a truck's values, is never written cut. Exit says so once and offers to go back:
// the program stays open and the tare can be corrected; the corrected tare is written and logged
// at the next Exit.
TEST_F(EditsKept, ExitWithATareItsFieldCannotHoldGoesBackToCorrectIt)
{
    QPointer<frmTicketing> w = window.release();
    const QByteArray trucksBefore = folder.read(QStringLiteral("stfTruck.dat"));
    const int row = rowOf(*w->TruckGrid, QStringLiteral("103"));
    ASSERT_GT(row, 0);
    w->TruckGrid->ChangeRowCells(row, {{12, QStringLiteral("1234567")}});
    ExitAnswers answers;
    answers.answers = {PromptAnswer::Retry};
    Prompts::setAnswerer(&answers);
    click(w->cmdExit);
    Prompts::setAnswerer(&prompts);
    flushDeletes();
    ASSERT_FALSE(w.isNull()) << "the program ended";
    ASSERT_EQ(answers.seen.size(), 1);
    EXPECT_EQ(answers.seen[0].title, "Edits Not Logged");
    EXPECT_EQ(answers.seen[0].buttons, PromptButtons::RetryCancel);
    EXPECT_TRUE(answers.seen[0].text.contains("Record 1 (TARE: \"1234567\" is longer than its 6 characters)"))
        << answers.seen[0].text.toStdString();
    EXPECT_TRUE(answers.seen[0].text.contains("Retry goes back to correct them")) << answers.seen[0].text.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("stfTruck.dat")), trucksBefore);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("stfTruck.log"))));

    // Corrected, the tare is written and logged, and Exit ends the program without a question.
    w->TruckGrid->ChangeRowCells(row, {{12, QStringLiteral("23450")}});
    click(w->cmdExit);
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    // Record 1 of 552 bytes after the 128-byte header and its CR LF; TARE is its bytes 63 to 68.
    EXPECT_EQ(folder.read(QStringLiteral("stfTruck.dat")).mid(130 + 62, 6), "23450 ");
    EXPECT_EQ(folder.read(QStringLiteral("stfTruck.log")).count("\r\nC|1|"), 1);
}
