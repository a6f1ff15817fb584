/*
 * Runs the program inside the test process, on a copy of the demo folder's files, while a script
 * clicks and types in its windows. SetUp makes the copy and hooks in the failure recording,
 * runProgram starts the program and runs the script from inside its event loop, and TearDown takes
 * the hooks out again. A modal window can hold up the click that opens it, so the reaction to it
 * is arranged with whenWindowShows before that click. Printed tickets are recognised by comparing
 * the PDF folder with the file times SetUp noted.
 */
#include "ProgramRun.h"

#include "platform/core/SharedState.h"
#include "program/ProgramStart.h"
#include "support/MenuItems.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

const QString PdfFolder = qEnvironmentVariableIsSet("DAVUVAVA_PDF_DIR")
    ? qEnvironmentVariable("DAVUVAVA_PDF_DIR")
    : QStringLiteral("/var/spool/cups-pdf/davuvava-pdf");

QStringList pdfFiles()
{
    QStringList files;
    // QDir::Time alone puts the newest file first; Reversed makes it oldest first, so several
    // prints come back in the order they were written.
    const QFileInfoList found = QDir(PdfFolder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &f : found)
        files << f.filePath();
    return files;
}

// The program's own output (Qt's messages) while a test runs, kept for the failure folder.
QStringList *programOutput = nullptr;
// The handler is a plain function and can hold no state, so it reaches the current test's list
// through programOutput. That pointer is null between tests, when text goes to stderr only.
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (programOutput)
        programOutput->append(text);
    QTextStream(stderr) << text << '\n';
}

// Calls `step` on each input a script gives and each window it opens.
class ScriptSteps : public QObject {
public:
    explicit ScriptSteps(std::function<void()> step) : m_step(std::move(step)) {}

protected:
    // Installed on qApp, so it sees the events of every widget. It returns false to let each event
    // go on to its receiver. One click may be seen more than once on its way through the widgets,
    // which does no harm, as the step only restarts a timer.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            m_step();
            break;
        case QEvent::Show:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                m_step();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_step;
};

} // namespace

// On a test's first failures: a picture of every shown window and the program's output so far,
// in build/Testing/e2e/<suite>.<test>/.
class FailureRecorder : public ::testing::EmptyTestEventListener {
public:
    // The test's name is taken here: gtest's own lock is held while a failure is reported.
    explicit FailureRecorder(const ScriptedPrompts *const *prompts)
        : m_prompts(prompts)
    {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = QStringLiteral(DAVUVAVA_E2E_ARTIFACTS "/%1.%2")
                       .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()));
        // Pictures left by an earlier run go now, so after a passing test no folder is left to be
        // mistaken for a new failure.
        QDir(m_folder).removeRecursively();
    }
    QStringList output;

    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        // Passed parts are reported here too and are skipped. Three failures are recorded at most,
        // so a check failing in a loop does not fill the disk with pictures.
        if (!result.failed() || m_pictures >= 3)
            return;
        ++m_pictures;
        const QString &folder = m_folder;
        QDir().mkpath(folder);
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            // The running number n keeps two windows of the same name apart, as in
            // failure1-window2-frmReplace.png. Blanks in an object name become underscores.
            const QString name = QStringLiteral("%1/failure%2-window%3-%4.png")
                                     .arg(folder)
                                     .arg(m_pictures)
                                     .arg(++n)
                                     .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                    : w->objectName().simplified().replace(u' ', u'_'));
            w->grab().save(name);
        }
        // Each recorded failure writes this file anew, so it ends up describing the last one
        // recorded, with all the output up to then.
        QFile log(folder + QStringLiteral("/program-output.txt"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream out(&log);
            out << "Failure: " << result.file_name() << ":" << result.line_number() << "\n"
                << result.summary() << "\n\nThe program's output:\n"
                << output.join(u'\n') << "\n\nMessages and questions shown:\n";
            if (*m_prompts)
                for (const PromptRequest &r : (*m_prompts)->seen())
                    out << "[" << r.title << "] " << r.text << "\n";
        }
        std::printf("Pictures of the windows and the program's output: %s\n", qPrintable(folder));
    }

private:
    // The address of the fixture's pointer, not its value: the recorder is made before the prompts
    // exist, and reads whatever the pointer holds when a failure comes.
    const ScriptedPrompts *const *m_prompts;
    QString m_folder;
    int m_pictures = 0;
};

// The recorder comes first, so that a failed copy of the demo files is recorded too. Such a
// failure ends SetUp early; gtest then skips the test's body but still calls TearDown, which has
// to cope with prompts that were never made.
void ProgramRun::SetUp()
{
    m_recorder = new FailureRecorder(const_cast<const ScriptedPrompts *const *>(&prompts));
    ::testing::UnitTest::GetInstance()->listeners().Append(m_recorder);
    programOutput = &m_recorder->output;
    qInstallMessageHandler(keepMessage);
    // The folder lives until TearDown, so a second runProgram in the same test finds the files the
    // first one left, as a restart of the program would.
    plant = std::make_unique<TempFolder>();
    const QString demo = QStringLiteral(DAVUVAVA_SOURCE_DIR "/demo");
    for (const QString &name : QDir(demo).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(demo + u'/' + name, plant->file(name))) << name.toStdString();
    // The queue names a file after its job's title, so a ticket number printed before in this
    // run comes out under the same name: a file is new when it was not there or has changed.
    for (const QString &f : pdfFiles())
        m_pdfsBefore.insert(f, QFileInfo(f).lastModified());
    m_prompts = std::make_unique<ScriptedPrompts>();
    prompts = m_prompts.get();
}

void ProgramRun::TearDown()
{
    m_prompts.reset();
    prompts = nullptr;
    plant.reset();
    // Qt's own handler is back and programOutput is null before the recorder is deleted, because
    // programOutput points into it.
    qInstallMessageHandler(nullptr);
    programOutput = nullptr;
    // The listener list owns what was appended to it. Release hands the recorder back, and only
    // then may it be deleted here.
    delete ::testing::UnitTest::GetInstance()->listeners().Release(m_recorder);
    m_recorder = nullptr;
}

// Returns the code of Start if that is not 0, without running the script; otherwise the code the
// event loop ended with. An ASSERT in the script only leaves the script, so a test must look at
// gtest's failures as well as at this code.
int ProgramRun::runProgram(const std::function<void()> &script, const QStringList &arguments)
{
    // A new start of the program: every shared module at its start values, as in a new process.
    SharedState::resetAll();
    ProgramStart program;
    const int started = program.Start(arguments);
    if (started != 0)
        return started;
    // What this run leaves queued goes with it: a later run never meets its timers.
    QObject thisRun;
    bool scriptDone = false;
    // The zero timer fires once exec is running, so the script works inside the program's own
    // event loop. With thisRun as context, a timer still waiting when this method returns is
    // dropped and never touches the locals it refers to.
    QTimer::singleShot(0, &thisRun, [&] {
        script();
        scriptDone = true;
        // A script stopped by a failure leaves the program running: end it.
        QTimer::singleShot(0, &thisRun, [] {
            if (QApplication::activeModalWidget() || !QApplication::topLevelWidgets().isEmpty())
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->isVisible())
                        w->close();
            QCoreApplication::exit(0);
        });
    });
    // A script that waits for ever (a window that never answers) fails with pictures of the
    // windows, and the program is ended. A script that goes on, however slowly a loaded machine
    // runs it, is let be: each input it gives and each window it opens starts the wait again.
    QTimer watchdog;
    constexpr int IdleLimitMs = 240000;
    bool overdue = false;
    // The timer repeats: the first timeout reports the failure, and later ones, every 500 ms, only
    // close windows and ask for the exit again.
    QObject::connect(&watchdog, &QTimer::timeout, &thisRun, [&watchdog, &overdue] {
        if (!overdue)
            ADD_FAILURE() << "the program's script gave no input and opened no window for 4 minutes";
        overdue = true;
        watchdog.setInterval(500); // windows the script opens after this are closed too
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QCoreApplication::exit(1);
    });
    // Once overdue, input no longer restarts the wait; otherwise a window opened late would put
    // the interval back from 500 ms to 4 minutes. Declared after the watchdog, the filter is
    // destroyed before the timer it restarts.
    ScriptSteps steps([&watchdog, &overdue] {
        if (!overdue)
            watchdog.start(IdleLimitMs);
    });
    qApp->installEventFilter(&steps);
    watchdog.start(IdleLimitMs);
    const int code = QApplication::exec();
    // Fails when the event loop ended before the script had returned.
    EXPECT_TRUE(scriptDone);
    return code;
}

// Handles events while it waits, for 10 seconds at most. On a timeout it notes a failure and
// returns null, so callers must check the result before using it. Visible does not yet mean active
// or exposed; a caller about to type waits for that itself.
QWidget *ProgramRun::waitForWindowThat(const std::function<bool(QWidget *)> &matches, const QString &what)
{
    QWidget *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && matches(w)) {
                    found = w;
                    return true;
                }
            return false;
        },
        10000);
    EXPECT_TRUE(found) << "no window " << what.toStdString() << " shown";
    return found;
}

QWidget *ProgramRun::waitForWindow(const QString &objectName)
{
    return waitForWindowThat([&](QWidget *w) { return w->objectName() == objectName; }, objectName);
}

QWidget *ProgramRun::waitForWindowWith(const QString &controlName)
{
    return waitForWindowThat([&](QWidget *w) { return w->findChild<QWidget *>(controlName) != nullptr; },
                             QStringLiteral("with ") + controlName);
}

void ProgramRun::browse(QWidget *ticketing, const QString &button, const QString &windowName,
                        const std::function<void(QWidget *)> &steps)
{
    bool browsed = false;
    // Set up before the press below, which may not return until the window has closed. If the
    // steps stop at an ASSERT, control still comes back here and Escape closes the window.
    whenWindowShows(windowName, [&](QWidget *fm) {
        browsed = true;
        steps(fm);
        const QPointer<QWidget> open(fm);
        WindowInput::key(fm, Qt::Key_Escape);
        EXPECT_TRUE(waitClosed(open));
    });
    press(control<QPushButton>(ticketing, button));
    EXPECT_TRUE(QTest::qWaitFor([&] { return browsed; }, 10000));
}

QList<QList<QByteArray>> ProgramRun::logEntries(const QByteArray &log)
{
    QList<QList<QByteArray>> entries;
    const QList<QByteArray> lines = log.split('\n');
    // Starts at 1 because the log's first line is not an entry. For example "head\r\nC|1|a\r\n"
    // gives the one entry C, 1, a: the carriage return is cut off, and the empty piece after the
    // last newline is skipped.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            entries << line.split('|');
    }
    return entries;
}

QStringList ProgramRun::viewEditLog(QWidget *fileMaintenance, const QList<int> &columns)
{
    chooseMenu(fileMaintenance, "&View", "&Edit Log");
    QWidget *viewer = waitForWindow("LogForm");
    EXPECT_TRUE(viewer && QTest::qWaitForWindowExposed(viewer)) << "the edit log did not show";
    auto *grid = viewer ? control<QTableWidget>(viewer, "grid") : nullptr;
    if (!grid)
        return {};
    // A table cell that was never filled has no item, and reads as empty text.
    const auto cell = [grid](int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text().trimmed() : QString(); };
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // Rows with no text in any column are left out, whichever columns were asked for.
        bool shows = false;
        for (int c = 0; c < grid->columnCount() && !shows; ++c)
            shows = !cell(r, c).isEmpty();
        if (!shows)
            continue;
        QStringList cells;
        for (int c : columns)
            cells << cell(r, c);
        rows << cells.join(" | ");
    }
    const QPointer<QWidget> open(viewer);
    press(control<QPushButton>(viewer, "cmdClose"));
    EXPECT_TRUE(waitClosed(open));
    return rows;
}

// A closed window may be deleted or merely hidden, and both count. The QPointer turns null on
// deletion, provided it was made while the window still existed, hence before the click that
// closes it.
bool ProgramRun::waitClosed(const QPointer<QWidget> &window)
{
    return QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 10000);
}

QString ProgramRun::shownText(QWidget *window, const char *name)
{
    if (auto *box = window->findChild<QLineEdit *>(QLatin1String(name)))
        return box->text().trimmed();
    if (auto *label = window->findChild<QLabel *>(QLatin1String(name)))
        return label->text().trimmed();
    ADD_FAILURE() << "no box " << name;
    return {};
}

QStringList ProgramRun::reprintFirstTime(QWidget *ticketing, const QString &ticket)
{
    // The answer to the ticket question and the choice of printer are both lined up before the
    // press that brings them up. The wait then counts files new since SetUp, so this suits only a
    // test's first print.
    prompts->type(ticket).ok();
    choosePrinterWhenAsked(QStringLiteral("davuvava-pdf"));
    press(control<QPushButton>(ticketing, QStringLiteral("CmdReprintTicket")));
    return waitForPdfs(1);
}

void ProgramRun::typeOver(QWidget *box, const QString &text)
{
    WindowInput::click(box);
    WindowInput::key(box, Qt::Key_A, Qt::ControlModifier);
    // Typing replaces the selected text, but empty text types nothing and would leave the old
    // value standing, so it is deleted by key.
    if (text.isEmpty())
        WindowInput::key(box, Qt::Key_Delete);
    WindowInput::keys(box, text);
}

void ProgramRun::typeChoice(QComboBox *list, const QString &text)
{
    typeOver(list, text);
    WindowInput::key(list, Qt::Key_Return);
}

// Picks the first entry that starts with the text, ignoring case, so a short text may match an
// earlier entry than the one meant. A failed ASSERT leaves only this method; the caller goes on.
void ProgramRun::pickInDropDown(QComboBox *list, const QString &text)
{
    const int index = list->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(index, 0) << "no entry " << text.toStdString() << " in the list";
    // The arrow at the list's right end opens the drop-down.
    WindowInput::click(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
    QAbstractItemView *view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000)) << "the drop-down did not open";
    const QModelIndex item = list->model()->index(index, list->modelColumn());
    // An entry further down a long list lies outside the viewport until it is scrolled to, and a
    // click at its place would miss. Its rectangle is in the viewport's coordinates, so the
    // viewport takes the click.
    view->scrollTo(item);
    WindowInput::click(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 5000)) << "the drop-down stayed open";
}

// Looks every 5 ms for an active modal window that has this name or holds a child of this name,
// and hands the window itself to `act`, once. Returns at once and has no time limit, so a caller
// that depends on the window must check that `act` ran, and keep alive what it refers to.
void ProgramRun::whenWindowShows(const QString &objectName, std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, objectName, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || (modal->objectName() != objectName && !modal->findChild<QWidget *>(objectName)))
            return;
        // Stopped before `act`, which handles events as it waits and clicks; a running timer would
        // call it again for the same window.
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}

// The name is that of the list inside the chooser, found as a child of the modal window. `shown`
// may be null; otherwise it must outlive the wait. Only the chooser's centre has to lie within the
// ticketing window, so its edges may reach beyond.
void ProgramRun::choosePrinterWhenAsked(const QString &entry, bool *shown)
{
    whenWindowShows(QStringLiteral("cboPrinterList"), [entry, shown](QWidget *chooser) {
        if (shown)
            *shown = true;
        // It stands over the ticketing window, where the weigh master works.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTicketing") && w->isVisible())
                EXPECT_TRUE(w->frameGeometry().contains(chooser->frameGeometry().center()))
                    << "the printer chooser at " << chooser->frameGeometry().x() << "," << chooser->frameGeometry().y();
        pickInDropDown(control<QComboBox>(chooser, QStringLiteral("cboPrinterList")), entry);
        press(control<QPushButton>(chooser, QStringLiteral("Command2")));
    });
}

QStringList ProgramRun::waitForPdfs(int count) const
{
    QStringList made;
    (void)QTest::qWaitFor(
        [&] {
            // Each pass builds the list afresh, or a file would be counted once per pass.
            made.clear();
            for (const QString &f : pdfFiles())
                // cups-pdf writes the file first for its owner only; it is complete once all may read it.
                if (m_pdfsBefore.value(f) != QFileInfo(f).lastModified()
                    && (QFileInfo(f).permissions() & QFileDevice::ReadOther))
                    made << f;
            return made.size() >= count;
        },
        120000); // the queue may still be printing the other tests' jobs of the run
    // The wait ends at `count` files or more, but only exactly `count` passes, so an extra print
    // fails the test.
    EXPECT_EQ(made.size(), count) << "PDF files printed: " << made.join(u' ').toStdString();
    return made;
}

// The -layout option keeps the page's columns by padding with blanks, so callers match a label and
// its value with any number of blanks between. If pdftotext cannot run, the text is empty and the
// caller's own checks fail.
QString ProgramRun::pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString ProgramRun::plantFile(const QString &name) const { return plant->file(name); }

QByteArray ProgramRun::readPlantFile(const QString &name) const { return plant->read(name); }
