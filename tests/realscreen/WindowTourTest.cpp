// Every window a weigh master reaches, opened as the program opens it, on a real screen with a
// window manager: each window's frame stands wholly on the screen (its title bar too), its title
// is shown whole in the title bar and each drop-down list shows its text and its choices whole.
// The pictures of the screen are kept, one for each window, in Testing/realscreen/<size>/.
#include "ScreenCheck.h"
#include "e2e/ProgramRun.h"

#include "platform/core/Prompts.h"
#include "screens/TabControl.h"
#include "support/MenuItems.h"
#include "support/WhileShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// The window checked once it shows and is framed; then closed as `close` closes it.
void checkWindow(QWidget *window, const QString &what)
{
    ASSERT_TRUE(window) << what.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << what.toStdString();
    ScreenCheck::expectShownWhole(window, what);
}

// A tool window of the File Maintenance window, opened by a menu entry or a button (some are
// modal: the command waits in them), checked and closed, or left by `leave` where given.
void checkToolWindow(QWidget *fm, const std::function<void()> &open, const QString &objectName, const QString &what,
                     const std::function<void(QWidget *)> &leave = {})
{
    bool shown = false;
    QPointer<QWidget> left;
    auto *poll = new QTimer(fm);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, fm, [&, poll, objectName, what] {
        for (QWidget *tool : QApplication::topLevelWidgets()) {
            if (tool->objectName() != objectName || !tool->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            shown = true;
            checkWindow(tool, what);
            left = tool;
            if (leave)
                leave(tool);
            else
                tool->close();
            return;
        }
    });
    poll->start();
    open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 10000)) << "no window " << what.toStdString();
    // A prompt the command waits in closes once the command has its answer.
    EXPECT_TRUE(ProgramRun::waitClosed(left)) << what.toStdString() << " stays open";
}

// The record entry screen Add opens, checked on each of its folders, then left with Cancel.
void checkScreen(QWidget *fm, const QString &file)
{
    bool shown = false;
    ProgramRun::whenWindowShows("NewChange", [&](QWidget *screen) {
        shown = true;
        QTabBar *tabs = nullptr;
        if (auto *strip = screen->findChild<TabControl *>())
            tabs = strip->tabBar();
        const int folders = tabs ? tabs->count() : 1;
        for (int i = 0; i < folders; ++i) {
            if (tabs)
                WindowInput::click(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            checkWindow(screen, file + " screen, folder " + (tabs ? tabs->tabText(i) : QStringLiteral("1")));
        }
        const QPointer<QWidget> open(screen);
        ProgramRun::press(ProgramRun::control<QPushButton>(screen, "cmdCancel"));
        EXPECT_TRUE(ProgramRun::waitClosed(open));
    });
    ProgramRun::press(ProgramRun::control<QPushButton>(fm, "cmdAddRec"));
    EXPECT_TRUE(shown) << "Add did not open the record entry screen of " << file.toStdString();
}

// The search set-up filled in: HAULER equal to RIVERTRK (the trucks 106, 112 and 118 of the demo),
// replaced by RIVERHAUL; then Done.
void setUpReplace(QWidget *setup)
{
    using P = ProgramRun;
    P::press(P::control<QPushButton>(setup, "cmdAddSearch"));
    P::pickInDropDown(P::control<QComboBox>(setup, "cmbField"), "HAULER");
    P::pickInDropDown(P::control<QComboBox>(setup, "cmbType"), "Word Search");
    P::pickInDropDown(P::control<QComboBox>(setup, "cmbOptions"), "Search for a Single Value");
    P::pickInDropDown(P::control<QComboBox>(setup, "cmbWord"), " Equal to");
    WindowInput::typeInto(P::control<QLineEdit>(setup, "txtSearch1"), "RIVERTRK");
    P::press(P::control<QPushButton>(setup, "cmdSearchOK"));
    auto *tabs = P::control<QTabBar>(setup, "tabSearchRep");
    WindowInput::click(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    P::press(P::control<QPushButton>(setup, "cmdAddRep"));
    P::pickInDropDown(P::control<QComboBox>(setup, "cmbRepField"), "HAULER");
    WindowInput::typeInto(P::control<QLineEdit>(setup, "txtRep"), "RIVERHAUL");
    P::press(P::control<QPushButton>(setup, "cmdRepOK"));
    P::press(P::control<QPushButton>(setup, "cmdDone"));
}

} // namespace

class WindowTour : public ProgramRun {};

TEST_F(WindowTour, MasterFilesTheirScreensAndTools)
{
    // A question the tour meets (leaving a screen unsaved) is answered with its first button.
    prompts->acceptAllMessages();
    // The truck screen asks which trucks to load (the demo keeps its load-only line on the sales
    // screen only); the window's own title, not one from the line.
    QByteArray img = readPlantFile("stiTruck.img");
    ASSERT_TRUE(img.contains("title: Trucks\r\n"));
    img.replace("title: Trucks\r\n", "title: Trucks\r\nloadonly: O 2 O 5 O 60\r\n");
    plant->write("stiTruck.img", img);
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        checkWindow(w, "ticketing");
        const QList<std::pair<const char *, QString>> files = {
            {"CmdDoTrucks", "trucks"}, {"CmdDoCustomers", "customers"}, {"CmdDoJobs", "jobs"}, {"CmdDoPricing", "pricing"}};
        for (const auto &[button, file] : files) {
            bool browsed = false;
            const auto browse = [&, file](QWidget *fm) {
                browsed = true;
                checkWindow(fm, file);
                checkScreen(fm, file);
                if (file == QLatin1String("trucks")) {
                    // A truck added, for the edit-log viewer to show.
                    whenWindowShows("NewChange", [](QWidget *screen) {
                        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
                        WindowInput::keys(screen, "999");
                        const QPointer<QWidget> open(screen);
                        press(control<QPushButton>(screen, "cmdOK"));
                        EXPECT_TRUE(waitClosed(open));
                    });
                    press(control<QPushButton>(fm, "cmdAddRec"));
                    checkToolWindow(fm, [fm] { chooseMenu(fm, "P&references", "&Grid Options..."); }, "OptForm", "Grid Options");
                    checkToolWindow(fm, [fm] { chooseMenu(fm, "&Help", "&General Program Help"); }, "HelpForm", "help");
                    checkToolWindow(fm, [fm] { chooseMenu(fm, "&Help", "&About"); }, "frmAbout", "About");
                    checkToolWindow(fm, [fm] { chooseMenu(fm, "&View", "&Edit Log"); }, "LogForm", "edit-log viewer");
                    press(control<QPushButton>(fm, "cmdFind"));
                    WindowInput::click(control<QRadioButton>(fm, "optAdvSearch"));
                    WindowInput::click(control<QRadioButton>(fm, "optSearchReplace"));
                    auto *ask = control<QCheckBox>(fm, "chkPromptRep");
                    WindowInput::click(ask, Qt::LeftButton, {}, QPoint(6, ask->height() / 2));
                    ASSERT_TRUE(ask->isChecked());
                    checkToolWindow(fm, [fm] { press(control<QPushButton>(fm, "cmdSetupSearch")); }, "AdvSearch", "search set-up",
                                    setUpReplace);
                    // Replace All asks at the first match; Cancel Search ends the pass there.
                    checkToolWindow(fm, [fm] { press(control<QPushButton>(fm, "cmdRepAll")); }, "frmReplace", "search and replace prompt",
                                    [](QWidget *prompt) { press(control<QPushButton>(prompt, "cmdCancel")); });
                }
                const QPointer<QWidget> open(fm);
                WindowInput::key(fm, Qt::Key_Escape);
                EXPECT_TRUE(waitClosed(open));
            };
            bool asked = false;
            if (file == QLatin1String("trucks")) {
                // The load-only window first; the File Maintenance window once it has its answer.
                whenWindowShows("frmLoadOnly", [&, browse](QWidget *loadOnly) {
                    asked = true;
                    checkWindow(loadOnly, "load-only");
                    press(control<QPushButton>(loadOnly, "cmdLoadAll"));
                    whenModalShows<QWidget>(*w, browse);
                });
            } else {
                whenModalShows<QWidget>(*w, browse);
            }
            press(control<QPushButton>(w, button));
            EXPECT_TRUE(QTest::qWaitFor([&] { return browsed; }, 10000)) << "no File Maintenance window for " << file.toStdString();
            EXPECT_EQ(asked, file == QLatin1String("trucks")) << "the load-only window of " << file.toStdString();
        }
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
}

namespace {

// Answers the program's own message and input boxes as they show, after checking each: a message
// box with its first button, an input box with the next of `typed`.
class RealBoxes : public QObject {
public:
    explicit RealBoxes(QStringList typed) : m_typed(std::move(typed))
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { step(); });
        m_poll.start();
    }
    QStringList titles;

private:
    void step()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        auto *input = qobject_cast<QInputDialog *>(modal);
        if ((!box && !input) || modal == m_last || !modal->isVisible())
            return;
        m_last = modal;
        m_poll.stop();
        titles << modal->windowTitle();
        checkWindow(modal, (box ? "message box " : "input box ") + modal->windowTitle());
        if (box) {
            WindowInput::click(box->buttons().value(0));
        } else {
            input->setTextValue(m_typed.value(0));
            if (!m_typed.isEmpty())
                m_typed.removeFirst();
            WindowInput::key(input, Qt::Key_Return);
        }
        m_poll.start();
    }
    QTimer m_poll;
    QPointer<QWidget> m_last;
    QStringList m_typed;
};

} // namespace

TEST_F(WindowTour, TicketReviewPrintReprintAndTheDesigner)
{
    Prompts::setAnswerer(nullptr); // the program's own boxes, checked as they show
    QStringList titles;
    const int code = runProgram([&] {
        QWidget *w = waitForWindow("frmTicketing");
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        RealBoxes boxes({"10451"});
        // A COD customer's ticket: the notice, then the review window again over the ticketing window.
        pickInDropDown(control<QComboBox>(w, "ComboTrucks"), "103");
        pickInDropDown(control<QComboBox>(w, "ComboCustomers"), "DELTA");
        pickInDropDown(control<QComboBox>(w, "ComboJobs"), "D5001");
        pickInDropDown(control<QComboBox>(w, "ComboProducts"), "CSAND");
        press(control<QPushButton>(w, "CmdWeighIn"));
        press(control<QPushButton>(w, "cmdWeighOut"));
        press(control<QPushButton>(w, "cmdPricePreview"));
        QWidget *review = waitForWindow("frmTickPrint");
        checkWindow(review, "review");
        ASSERT_TRUE(review);
        // Save and Print: the first print's notice, the printer chooser, the printed ticket's form.
        whenWindowShows("cboPrinterList", [](QWidget *chooser) {
            checkWindow(chooser, "printer chooser");
            pickInDropDown(control<QComboBox>(chooser, "cboPrinterList"), "davuvava-pdf");
            press(control<QPushButton>(chooser, "Command2"));
        });
        press(control<QPushButton>(review, "CmdSavePrint"));
        QWidget *printed = waitForWindowThat([](QWidget *t) { return t->windowTitle() == "Weigh Ticket" && !t->findChild<QWidget *>("cboPrintFields"); }, "Weigh Ticket");
        checkWindow(printed, "printed ticket");
        if (review->isVisible())
            checkWindow(review, "review after Save and Print");
        if (review->isVisible())
            press(control<QPushButton>(review, "cmdCancel"));
        press(control<QPushButton>(w, "CmdClearScreen"));
        // Reprint a Ticket: its question, then the reprinted ticket's form.
        press(control<QPushButton>(w, "CmdReprintTicket"));
        printed = waitForWindowThat([](QWidget *t) { return t->windowTitle() == "Weigh Ticket" && !t->findChild<QWidget *>("cboPrintFields"); }, "Weigh Ticket");
        checkWindow(printed, "reprinted ticket");

        // The designer: Ctrl held at Save and Print of the next ticket.
        typeChoice(control<QComboBox>(w, "ComboTrucks"), "104");
        press(control<QPushButton>(w, "CmdWeighIn"));
        press(control<QPushButton>(w, "cmdWeighOut"));
        press(control<QPushButton>(w, "cmdPricePreview"));
        review = waitForWindow("frmTickPrint");
        ASSERT_TRUE(review);
        // The program asks the X server whether Ctrl is down: it is held on the server's keyboard.
        QProcess::execute("xdotool", {"keydown", "ctrl"});
        WindowInput::click(control<QPushButton>(review, "CmdSavePrint"), Qt::LeftButton, Qt::ControlModifier);
        QProcess::execute("xdotool", {"keyup", "ctrl"});
        QWidget *tools = waitForWindow("frmControlWindow");
        QWidget *form = waitForWindowWith("cboPrintFields");
        checkWindow(form, "designer");
        checkWindow(tools, "Control Window");
        if (tools)
            press(control<QPushButton>(tools, "Command3"));
        if (review->isVisible())
            press(control<QPushButton>(review, "cmdCancel"));
        titles = boxes.titles;
        press(control<QPushButton>(w, "cmdExit"));
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(titles.isEmpty());
    std::printf("Boxes shown: %s\n", qPrintable(titles.join(" | ")));
}

TEST_F(WindowTour, MessageAndInputBoxesShowTheirTitlesWhole)
{
    Prompts::setAnswerer(nullptr); // the program's own boxes, checked as they show
    RealBoxes boxes({"", "", "", "", ""});
    // Titles of the program's questions and messages, with a short text that leaves the width to
    // the title.
    for (const char *title : {"Company Number Needed ", "Plant Number Needed", "Search Text Not Found", "Row Does Not Exist",
                              "No Characters Coming from Scale", "Minimum Hauling for Small Loads"})
        Prompts::message("OK?", title);
    for (const char *title : {"Quantity Entry for Non-Ton Product", "Reprint a Ticket", "Special Vendor Input Request",
                              "Specify a Com Port", " Change Ticket Information"})
        Prompts::input("Value", title);
    EXPECT_EQ(boxes.titles.size(), 11);
}
