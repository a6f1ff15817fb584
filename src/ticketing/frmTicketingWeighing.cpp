// Weighing a truck in and out: which weight each weighing takes, the first weight kept on the
// truck, the quantity, and the weight arithmetic with its boxes.
#include "ticketing/frmTicketing.h"

#include "grid/GridShared.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"
#include "startup/TicketingMain.h"
#include "ticketing/ChoiceLists.h"
#include "platform/core/BlankSetting.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/core/TicketRounding.h"
#include "ticketing/core/WeighingRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QTimer>

namespace {
// A weigh-out that cannot complete the ticket: the weigh master is told why; the ticket stays
// open and cannot be priced.
void refuseTicket(const QString &why)
{
    Prompts::message(why + QStringLiteral("\nThe ticket is not completed; weigh the truck out again."),
                     QStringLiteral("Ticket Not Completed"), PromptButtons::Ok, PromptIcon::Exclamation);
}
} // namespace

// ---- Weigh in ----

void frmTicketing::CmdWeighIn_Click()
{
    if (m_readingScale)
        return;
    TakePendingWeights();
    const QPointer<frmTicketing> alive(this);
    const TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    TruckRecord &truck = state.Truck;
    GridShared &shared = GridShared::instance();
    shared.EditCancelled = false;
    ticket.TicketTruck = ChoiceLists::CodeOf(ComboTrucks, 10);
    if (!ticket.TicketTruck.trimmed().isEmpty() && !MasterRows::sameText(ticket.TicketTruck, QStringLiteral("Enter a Tr"))) {
        ticket.TicketTruck = ticket.TicketTruck.trimmed();
        // A code typed into the list but not yet taken is taken now, so that the weighing is
        // stored on that truck and not on the one loaded before.
        if (!MasterRows::sameText(ticket.TicketTruck, state.CurTruck))
            ComboTrucks_Click();
    } else {
        ticket.TicketTruck.clear();
        state.PromptText = QStringLiteral("Enter a Truck to Weigh  or  Cancel and Select Truck from List");
        state.PromptTitle = QStringLiteral("Weighing Inbound Truck");
        InputATruck();
    }
    if (!alive || shared.EditCancelled)
        return;
    // The truck of this weighing: chosen in the list or typed at the prompt, and found (or added).
    const QString code = ticket.TicketTruck.isEmpty() ? state.TypedTruck : ticket.TicketTruck;
    const bool noTruck = code.isEmpty() || !GridScans::shared().TruckFound || !MasterRows::sameText(code, state.CurTruck);
    if (!noTruck)
        EditTruck();
    const bool tareFirst = WeighingRules::WeighInTakesTare(state.BoundDirection, tm.Control);
    GettingGross = !tareFirst;
    const int32_t weight = ReadScale();
    if (!alive)
        return;

    if (noTruck) {
        state.CurTruck.clear();
        state.WorkText = QStringLiteral("Weight retrieved is ") + QString::number(weight);
        Prompts::message(state.WorkText, QStringLiteral("Weight retrieved for display only - No Truck entered!"));
        return;
    }
    if (const QString refusal = WeighingRules::WeighInRefusal(weight, code); !refusal.isEmpty()) {
        // No weight (the typed weight was cancelled) or one below 0: the truck's stored weight stays.
        Prompts::message(refusal, QStringLiteral("Weighing Inbound Truck"), PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    state.CurTruck = code;
    const WeighingRules::WeighInStored stored =
        WeighingRules::StoreWeighIn(ticket, truck, weight, tareFirst, QDateTime::currentDateTime(), tm.Control, tm.Options);
    if (stored.verifyCertifiedTare)
        VerifyCertifiedTare(weight);
    if (stored.ticketNumberKept)
        UpdateTicketNo();
    ReWriteTruck(code);
    const QString weighed = QStringLiteral("Weigh In weighed truck ") + code;
    TellTypedWeightsReplaced(tareFirst ? QString() : weighed, tareFirst ? weighed : QString());
    UpdateWeights();
    if (SettingIs(tm.Control.AssignTruckOnWeighIn, u"Y"))
        AssignATruck();
}

void frmTicketing::VerifyCertifiedTare(int32_t tare)
{
    TicketInProgress &state = TicketInProgress::shared();
    WeighingRules::VerifyCertifiedTare(state.Ticket, state.Truck, tare);
}

// ---- Weigh out ----

void frmTicketing::cmdWeighOut_Click()
{
    if (m_readingScale)
        return;
    TakePendingWeights();
    const QPointer<frmTicketing> alive(this);
    const TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    TruckRecord &truck = state.Truck;
    ticket.TicketTruck = state.CurTruck;
    GridShared::instance().EditCancelled = false;
    // A new weigh-out replaces the last one: the ticket is complete again only when this one is.
    cmdPricePreview->setEnabled(false);
    m_ticketWeighedOut = false;
    const bool tareFirst = WeighingRules::WeighOutReadsGross(state.BoundDirection, tm.Control);
    GettingGross = tareFirst;
    const QString tareOnFile = truck.TruckTare;
    if (!WeighingRules::TakeFirstWeight(ticket, truck, tareFirst))
        return; // cancelled: nothing is weighed
    // An empty weight typed for a truck without a tare is the truck's tare from now on.
    if (truck.TruckTare != tareOnFile)
        ReWriteTruck(state.CurTruck);
    int32_t *reading = tareFirst ? &ticket.TicketGross : &ticket.TicketTare;

    if (WeighingRules::UsesPulledWeight(tm.Options, WeightPulledFlag, PulledWeight)) {
        *reading = PulledWeight;
    } else {
        *reading = ReadScale();
        if (!alive)
            return;
        if (WeighingRules::KeepsPulledWeight(tm.Options, WeightPulledFlag, PulledWeight)) {
            WeightPulledFlag = true;
            PulledWeight = *reading;
        }
    }

    const QString weighed = QStringLiteral("Weigh Out weighed truck ") + state.CurTruck;
    const QString kept = tareFirst ? QStringLiteral("Weigh Out took truck %1's tare on file").arg(state.CurTruck)
                                   : QStringLiteral("Weigh Out took the gross truck %1 kept at Weigh In").arg(state.CurTruck);
    TellTypedWeightsReplaced(tareFirst ? weighed : kept, tareFirst ? kept : weighed);
    if (!UpdateWeights())
        return; // refused: UpdateWeights said why; the ticket cannot be priced
    if (const QString refusal = WeighingRules::WeightsRefusal(ticket); !refusal.isEmpty()) {
        refuseTicket(refusal);
        return;
    }

    QString refusal;
    switch (WeighingRules::TakeQuantity(ticket, state.Product, refusal)) {
    case WeighingRules::QuantityTaken::Cancelled:
        return; // no quantity: the ticket cannot be priced yet
    case WeighingRules::QuantityTaken::Refused:
        refuseTicket(refusal);
        return;
    case WeighingRules::QuantityTaken::Counted:
        TonsFlag = false;
        break;
    case WeighingRules::QuantityTaken::ByTheTon:
        TonsFlag = true;
        break;
    }
    m_ticketWeighedOut = true;
    cmdPricePreview->setEnabled(TicketComplete());
    // The ticket uses the number its truck kept, if it kept one; the next ticket's number is
    // then still free.
    m_numberFromTruck = WeighingRules::NumberFromTruck(truck, tm.Options);
    m_keptTicketNo = m_numberFromTruck ? truck.TruckTicketNo.trimmed() : QString();
    // The truck keeps its gross and number until the ticket is saved: a weigh-out weighed again,
    // or one cleared from the screen before it was saved, still finds them.
}

int32_t frmTicketing::ReadScale()
{
    const bool outer = m_readingScale;
    const QString message = lblMessage->text();
    if (!outer) {
        m_readingScale = true;
        lblMessage->setText(QStringLiteral("Reading the scale - please wait"));
        setCursor(Qt::BusyCursor);
        qApp->installEventFilter(this);
    }
    const QPointer<frmTicketing> alive(this);
    Scale.GettingGross = GettingGross;
    Scale.FetchWeight();
    if (!alive)
        return 0;
    if (!outer) {
        qApp->removeEventFilter(this);
        unsetCursor();
        lblMessage->setText(message);
        m_readingScale = false;
        // The Exit asked for during the reading runs after the handler that read is done.
        if (m_exitAfterReading) {
            m_exitAfterReading = false;
            QTimer::singleShot(0, this, &frmTicketing::cmdExit_Click);
        }
    }
    return Scale.ScaleWeight;
}

bool frmTicketing::RefuseDuringReading(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    if (watched == windowHandle()) {
        // A mouse button reaches the window before any of its controls, and the window moves the
        // focus to the control under it first (which takes a box's typed text, or checks a list):
        // it is refused here, where only an Exit clicked is kept for after the reading.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
            event->type() == QEvent::ShortcutOverride || event->type() == QEvent::Shortcut)
            return false; // keys go on to the control with the focus, which refuses them
        if (event->type() == QEvent::MouseButtonRelease) {
            const QWidget *under = childAt(mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()));
            if (under && (under == cmdExit || cmdExit->isAncestorOf(under)))
                m_exitAfterReading = true;
        }
        return true;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false; // a question asked by the reading itself stays usable
    const bool exitClicked = widget == cmdExit && (event->type() == QEvent::MouseButtonRelease ||
                                                   event->type() == QEvent::Shortcut);
    const bool exitKey = widget == cmdExit && event->type() == QEvent::KeyRelease &&
                         (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space ||
                          static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                          static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if (exitClicked || exitKey)
        m_exitAfterReading = true;
    return true;
}

// ---- Weights ----

bool frmTicketing::UpdateWeights()
{
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    const bool worked = WeighingRules::WorkOutNet(ticket);
    if (!worked) {
        Prompts::message(QStringLiteral("The tare weight (%1 lb) is greater than the gross weight (%2 lb).\n"
                                        "Please check the weights; the net weight is left at 0.")
                             .arg(ticket.TicketTare)
                             .arg(ticket.TicketGross),
                         QStringLiteral("Tare Greater Than Gross"), PromptButtons::Ok, PromptIcon::Exclamation);
    }
    SetTextBoxValue(txtGrossLb, QString::number(ticket.TicketGross));
    SetTextBoxValue(txtTareLb, QString::number(ticket.TicketTare));
    SetTextBoxValue(txtNetLb, QString::number(ticket.TicketNet));
    lblGrossTons->setText(TicketRounding::tonsText(ticket.TicketGross));
    lblTareTons->setText(TicketRounding::tonsText(ticket.TicketTare));
    lblNetTons->setText(TicketRounding::tonsText(ticket.TicketNet));
    // A weighed-out load sold by the ton is its tons: the quantity follows every change of its
    // weights (typed, weighed again or taken from the truck), so that it is saved with its net.
    if (m_ticketWeighedOut && TonsFlag)
        ticket.TicketQty = ticket.TicketTons;
    return worked;
}

void frmTicketing::txtGrossLb_Click() { TakeTypedWeight(txtGrossLb, TicketInProgress::shared().Ticket.TicketGross); }

void frmTicketing::txtTareLb_Click() { TakeTypedWeight(txtTareLb, TicketInProgress::shared().Ticket.TicketTare); }

void frmTicketing::TakeTypedWeight(QLineEdit *box, int32_t &weight)
{
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    const QString text = box->text();
    // A box left as the window filled it holds no typed weight: empty before any weighing, or
    // the ticket's weight.
    if ((text.trimmed().isEmpty() && weight == 0) || text.trimmed() == QString::number(weight))
        return;
    if (const QString refusal = WeighingRules::TakeTypedWeight(box == txtTareLb ? QStringLiteral("Tare") : QStringLiteral("Gross"), text, weight); !refusal.isEmpty()) {
        Prompts::message(refusal, QStringLiteral("Weight Not Taken"), PromptButtons::Ok, PromptIcon::Exclamation);
        // The box shows the weight it keeps, as the weighing showed it (0 included).
        SetTextBoxValue(box, QString::number(weight));
        return;
    }
    // The weight was typed, not read from the scale: the tare's source is the truck's, the
    // gross's the ticket's.
    (box == txtTareLb ? TicketInProgress::shared().Truck.TruckTareManual : ticket.WeightSource) = QStringLiteral("M");
    (box == txtTareLb ? m_typedTare : m_typedGross) = weight;
    UpdateWeights();
    // A weighed-out ticket can be priced only while its weights make a ticket.
    cmdPricePreview->setEnabled(TicketComplete());
}

void frmTicketing::TakePendingWeights()
{
    for (QLineEdit *box : {txtGrossLb, txtTareLb})
        if (box->text() != m_takenText.value(box))
            TakeTextBox(box);
}

bool frmTicketing::TicketComplete() const
{
    return m_ticketWeighedOut && !m_ticketSaved &&
           WeighingRules::WeightsRefusal(TicketInProgress::shared().Ticket).isEmpty();
}

void frmTicketing::TellTypedWeightsReplaced(const QString &grossFrom, const QString &tareFrom)
{
    const TicketValues &ticket = TicketInProgress::shared().Ticket;
    QStringList told;
    const struct {
        std::optional<int32_t> &typed;
        const char *name;
        const QString &from;
        int32_t used;
    } weights[] = {{m_typedGross, "gross", grossFrom, ticket.TicketGross}, {m_typedTare, "tare", tareFrom, ticket.TicketTare}};
    for (const auto &w : weights) {
        if (w.from.isEmpty())
            continue; // this weighing left that weight as it was
        if (w.typed && *w.typed != w.used)
            told << QStringLiteral("The %1 typed (%2 lb) was not used: %3, %4 lb.")
                        .arg(QLatin1String(w.name), QString::number(*w.typed), w.from, QString::number(w.used));
        w.typed.reset();
    }
    if (!told.isEmpty())
        lblMessage->setText(told.join(QLatin1Char(' ')));
}
