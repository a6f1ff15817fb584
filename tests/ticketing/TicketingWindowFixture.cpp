/*
 * Opens the ticketing window over plant files written to a folder and drives it as a user would,
 * or by direct calls. A test may change the plant's files first; open() then writes them, loads
 * the control record and creates the window that the other helpers work on. The program's shared
 * objects outlive a test, so they are reset before and after each one.
 */
#include "TicketingWindowFixture.h"

#include "grid/GridShared.h"
#include "grid/RecordIoBlock.h"
#include "grid/TickGridForm.h"
#include "printing/frmTickPrint.h"
#include "startup/TicketingMain.h"
#include "support/WindowInput.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
void resetShared()
{
    TicketingMain::reset();
    GridShared::instance().reset();
    TicketInProgress::shared().Reset();
    GridScans::shared().Reset();
}
} // namespace

void TicketingWindow::SetUp()
{
    resetShared();
}

void TicketingWindow::TearDown()
{
    // The review window outlives the ticketing window: a test that opened it leaves it shut.
    if (frmTickPrint *review = frmTickPrint::instance())
        review->hide();
    // The window goes before the shared objects it works with are reset; the last flush takes
    // deletes posted since.
    close();
    resetShared();
    flushDeletes();
}

// Returns a reference, so a test can add rows before the plant is written. An unknown name fails
// the test but still returns the first file, which needs a plant that is not empty.
PlantFile &TicketingWindow::file(const QString &datFile)
{
    for (PlantFile &f : plant)
        if (f.datFile() == datFile)
            return f;
    ADD_FAILURE() << "no plant file " << datFile.toStdString();
    return plant.front();
}

void TicketingWindow::emptyMasters()
{
    // Replaces whole files by name, so rows added earlier are lost.
    for (const PlantFile &empty : {DemoPlant::truckFile(), DemoPlant::customerFile(), DemoPlant::jobFile(),
                                   DemoPlant::productFile(), DemoPlant::priceFile(), DemoPlant::ordersFile(),
                                   DemoPlant::salesFile()})
        file(empty.datFile()) = empty;
}

void TicketingWindow::writePlant()
{
    for (const PlantFile &f : plant) {
        QString error;
        ASSERT_TRUE(f.write(folder.path(), &error)) << error.toStdString();
    }
}

void TicketingWindow::open(const std::function<void(TicketingMain &)> &adjust)
{
    // The truck file stands for the whole plant: once it exists, later changes to the files in
    // memory are not written by open().
    if (!QFile::exists(folder.file(QStringLiteral("stfTruck.dat"))))
        writePlant();
    TicketingMain &tm = TicketingMain::instance();
    GridShared::instance().GridLoadMode = -1; // hidden, as start-up loads them
    tm.LoadProgramOptions();
    ASSERT_TRUE(tm.LoadControlRecord());
    // After the load, which would overwrite the changes, and before the window is built, so that
    // it starts with them.
    if (adjust)
        adjust(tm);
    GridShared::instance().GridLoadMode = 1;
    window = std::make_unique<frmTicketing>();
    window->Form_Initialize();
}

void TicketingWindow::showActive()
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    // The list's text may be selected only after the focus arrives; keys sent earlier would join
    // the prompt instead of replacing it.
    if (list && list->lineEdit() && !list->currentText().isEmpty())
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->lineEdit()->selectedText() == list->currentText(); }))
            << "the list entered does not show its text selected: " << list->currentText().toStdString();
}

void TicketingWindow::close()
{
    window.reset();
    flushDeletes();
}

// The action blocks while a modal grid is open, so a timer running in the grid's own event loop
// closes it. The count is of closings, not grids: one grid shown twice counts as 2.
int TicketingWindow::closingModalGrids(const std::function<void()> &action)
{
    int closed = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&closed] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *grid = qobject_cast<TickGridForm *>(w);
            if (grid && grid->isVisible() && grid->windowModality() == Qt::ApplicationModal) {
                grid->close();
                ++closed;
            }
        }
    });
    watch.start();
    action();
    watch.stop();
    return closed;
}

void TicketingWindow::flushDeletes()
{
    // Qt holds back deleteLater() until control returns to the event loop, which a test body does
    // not do by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int TicketingWindow::liveGrids()
{
    int count = 0;
    // Hidden grids count too, as topLevelWidgets() lists them.
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<TickGridForm *>(w) != nullptr;
    return count;
}

void TicketingWindow::choose(QComboBox *list, const QString &text)
{
    // Typed into the list as a weigh master does: the window in front, a click into the list,
    // its text selected and replaced, then Enter (taken at its key up).
    if (!window->isVisible() || QApplication::activeWindow() != window.get())
        showActive();
    WindowInput::click(list);
    ASSERT_EQ(QApplication::focusWidget(), list) << "the list did not take the focus";
    WindowInput::key(list, Qt::Key_A, Qt::ControlModifier);
    // With no text to type, nothing would replace the selection.
    if (text.isEmpty())
        WindowInput::key(list, Qt::Key_Backspace);
    WindowInput::keys(list, text);
    // Compared before Enter, since taking the choice may change the text.
    ASSERT_EQ(list->currentText(), text);
    WindowInput::key(list, Qt::Key_Return);
}

void TicketingWindow::chooseLoad(const QString &truck, const QString &cust, const QString &job, const QString &product)
{
    // The order matters: the truck and customer lists keep the focus until their record is chosen.
    choose(window->ComboTrucks, truck);
    choose(window->ComboCustomers, cust);
    choose(window->ComboJobs, job);
    choose(window->ComboProducts, product);
}

void TicketingWindow::takeChoice(QComboBox *list, const QString &text)
{
    // Skips keyboard and focus and calls the Click procedure directly; the truck list is not
    // handled and fails the test.
    list->setEditText(text);
    if (list == window->ComboCustomers)
        window->ComboCustomers_Click();
    else if (list == window->ComboJobs)
        window->ComboJobs_Click();
    else if (list == window->ComboProducts)
        window->ComboProducts_click();
    else
        ADD_FAILURE() << "no Click procedure of this list to call";
}
