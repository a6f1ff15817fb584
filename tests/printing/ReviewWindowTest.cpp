// The review window as the weigh master reads and works it: the date and time as texts, the
// window wholly on the screen near the window that asked for it, and its keys.
#include "printing/frmTickPrint.h"
#include "support/ScriptedPrompts.h"
#include "support/TextShown.h"
#include "support/WindowInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ReviewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ticket.TicketDate = 46369; // Sunday 13 December 2026
        ticket.TicketTimeLeave = 917;
        ticket.TicketNumber = QStringLiteral("10451");
        ticket.TicketCustName = QStringLiteral("GRANITE COUNTY PUBLIC WORKS DEPARTMENT");
        ticketing.setWindowTitle(QStringLiteral("Ticketing"));
        ticketing.resize(700, 400);
        ticketing.move(60, 40);
        show();
    }

    // Price & Preview: the ticketing window is the active one when it asks for the review.
    void show()
    {
        ticketing.show();
        ticketing.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ticketing));
        review.ShowTicket(ticket, sources, ReviewTables{});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&review));
    }

    QWidget ticketing;
    TicketValues ticket;
    TicketPrintSources sources;
    frmTickPrint review;
};

::testing::AssertionResult whollyOnItsScreen(const QWidget &w)
{
    const QRect room = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    if (room.contains(frame))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " outside the screen's " << room.width() << "x"
                                         << room.height();
}

} // namespace

TEST_F(ReviewWindow, ShowsTheDateAndTimeAsTextsWhollyOnTheScreenNearTheTicketingWindow)
{
    EXPECT_EQ(review.lblDate->text(), "12/13/26");
    EXPECT_EQ(review.lblTime->text(), "09:17");
    // A long name shows whole, from its beginning.
    EXPECT_EQ(review.txtCustName->cursorPosition(), 0);
    EXPECT_EQ(TextShown::cut(&review), QStringList());
    EXPECT_TRUE(whollyOnItsScreen(review));
    EXPECT_TRUE(review.frameGeometry().intersects(ticketing.frameGeometry()));

    // From a ticketing window in the screen's far corner the review still stands on the screen.
    review.hide();
    const QRect room = ticketing.screen()->availableGeometry();
    ticketing.move(room.right() - 150, room.bottom() - 100);
    show();
    EXPECT_TRUE(whollyOnItsScreen(review));
    EXPECT_TRUE(review.frameGeometry().intersects(ticketing.frameGeometry()));
}

TEST_F(ReviewWindow, EscapeIsCancelEnterPressesTheFocusedButtonAndAltLettersPressTheirs)
{
    ScriptedPrompts prompts;
    prompts.acceptAllMessages(); // what Recalculate says of this small ticket is not checked here
    QSignalSpy recalculated(review.CmdRecalc, &QPushButton::clicked);
    QSignalSpy saved(review.CmdSavePrint, &QPushButton::clicked);
    QSignalSpy cancelled(review.cmdCancel, &QPushButton::clicked);

    // Escape in a box is Cancel.
    WindowInput::click(review.txtPO);
    WindowInput::key(review.txtPO, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(review.isVisible());

    // Enter presses the button that has the focus (Tab moves it from the last box to the buttons).
    show();
    WindowInput::click(review.txtDelivery3_4);
    WindowInput::key(review.txtDelivery3_4, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), review.CmdRecalc);
    WindowInput::key(review.CmdRecalc, Qt::Key_Return);
    EXPECT_EQ(recalculated.count(), 1);
    WindowInput::key(review.CmdRecalc, Qt::Key_Tab);
    WindowInput::key(review.CmdRecalc, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), review.cmdCancel);
    WindowInput::key(review.cmdCancel, Qt::Key_Enter);
    EXPECT_EQ(cancelled.count(), 2);
    EXPECT_FALSE(review.isVisible());
    EXPECT_EQ(saved.count(), 0);

    // The underlined letters: Alt+R, Alt+C (a button pressed by its letter clicks a moment later).
    show();
    EXPECT_EQ(review.CmdRecalc->text(), "&Recalculate");
    EXPECT_EQ(review.CmdSavePrint->text(), "&Save and Print");
    WindowInput::key(review.txtPO, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recalculated.count() == 2; }));
    WindowInput::key(review.txtPO, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cancelled.count() == 3; }));
    EXPECT_FALSE(review.isVisible());
}

// Every box the weigh master reads or types in has a label that names it.
TEST_F(ReviewWindow, EveryBoxHasItsLabel)
{
    QHash<const QWidget *, QString> labelOf;
    for (const QLabel *label : review.findChildren<QLabel *>())
        if (label->buddy())
            labelOf[label->buddy()] = label->text();
    for (const QLineEdit *box : review.findChildren<QLineEdit *>())
        EXPECT_FALSE(labelOf.value(box).trimmed().isEmpty()) << box->objectName().toStdString();
    const std::pair<const QWidget *, const char *> named[] = {
        {review.txtZone, "Zone"},           {review.txtVendor, "Hauler"},
        {review.txtIncludeTrucking, "Freight Included"}, {review.txtUM, "Unit"},
        {review.txtRecordType, "Payment"},  {review.txtProdDesc, "Product Description"},
        {review.txtTaxGroup, "Tax Group"},  {review.txtDelivery3_4, "Delivery 3-4"},
        {review.txtPrice, "Price"},         {review.txtMisc3, "Additional Fee"}};
    for (const auto &[box, caption] : named)
        EXPECT_EQ(labelOf.value(box), QString::fromLatin1(caption));
}

TEST_F(ReviewWindow, ATicketWhoseWeightsMakeNoLoadIsNotSaved)
{
    // A tare above the gross, however the ticket got it.
    ticket.TicketGross = 20000;
    ticket.TicketTare = 23500;
    show();
    ScriptedPrompts prompts;
    prompts.acceptAllMessages();
    WindowInput::click(review.CmdSavePrint);
    ASSERT_FALSE(prompts.seen().isEmpty());
    EXPECT_EQ(prompts.seen().back().text, "The tare weight (23500 lb) is greater than the gross weight (20000 lb). "
                                          "The ticket was not saved or printed.");
}
