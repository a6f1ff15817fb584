// Weighing a truck in and out: which weight each weighing takes, the first weight kept on the
// truck, the quantity, and the weight arithmetic with its boxes.
#include "ticketing/frmTicketing.h"

#include "grid/GridShared.h"
#include "platform/Prompts.h"
#include "platform/VbDates.h"
#include "platform/VbNumbers.h"
#include "startup/TicketingMain.h"
#include "ticketing/BlankSetting.h"
#include "ticketing/GridScans.h"
#include "ticketing/MasterRows.h"
#include "ticketing/TicketInProgress.h"
#include "ticketing/TicketPrompts.h"
#include "ticketing/TicketRounding.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTime>
#include <QTimer>

namespace {
// The time of a weighing as a whole number: hours and minutes, 1435 for 2:35 pm.
int32_t timeOfDay(const QTime &time) { return time.hour() * 100 + time.minute(); }

// Products not sold by the ton: their quantity is counted or typed.
bool soldByTheTon(const QString &unit)
{
    for (const char16_t *ton : {u"TN", u"T", u"TO"})
        if (SettingIs(unit, ton))
            return true;
    return IsBlankSetting(unit);
}

// A first weight the truck record lacks, typed until it is a whole number other than 0;
// nothing when the weigh master cancels.
std::optional<int32_t> askMissingWeight(const QString &prompt, const QString &title)
{
    for (;;) {
        const std::optional<int32_t> weight = TicketPrompts::AskWholeNumber(prompt, title);
        if (!weight || *weight != 0)
            return weight;
    }
}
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
    const QPointer<frmTicketing> alive(this);
    const TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    TruckRecord &truck = state.Truck;
    GridShared &shared = GridShared::instance();
    shared.EditCancelled = false;
    ticket.TicketTruck = ComboTrucks->currentText().left(10);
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
    const bool tareFirst = !SettingIs(state.BoundDirection, u"I") && !SettingIs(tm.Control.GrossFirstMode, u"Y");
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
    if (weight <= 0) {
        // No weight (the typed weight was cancelled) or one below 0: the truck's stored weight stays.
        Prompts::message((weight == 0 ? QStringLiteral("No weight was taken")
                                      : QStringLiteral("A weight below 0 (%1 lb) cannot be taken").arg(weight)) +
                             QStringLiteral(", so the weigh-in of truck ") + code + QStringLiteral(" is not recorded."),
                         QStringLiteral("Weighing Inbound Truck"), PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    state.CurTruck = code;
    if (tareFirst) {
        ticket.TicketTare = weight;
        truck.TruckPrevTare = truck.TruckTare;
        truck.TruckPrevTareTime = truck.TruckTareTime;
        truck.TruckTare = QString::number(weight);
        const QDateTime now = QDateTime::currentDateTime();
        truck.TruckTareTime = timeOfDay(now.time());
        // The tare's date goes with its time, so that a tare taken today reaches the ticket.
        truck.TruckTareDate = VbDates::shortText(now.date());
        truck.TruckTareManual = ticket.WeightSource;
        if (SettingIs(truck.TruckStateCertified, u"Y") && SettingIs(tm.Control.CertifiedTareCheck, u"Y"))
            VerifyCertifiedTare(weight);
        ReWriteTruck(code);
    } else {
        if (SettingIs(tm.Control.GrossFirstMode, u"Y"))
            truck.TruckWeighMode = QStringLiteral("G");
        truck.TruckGross = weight;
        ticket.TicketGross = weight;
        if (SettingIs(tm.Options.TicketNoOnTruck, u"Y")) {
            if (!SettingIs(truck.TruckTicketKept, u"Y") || VbNumbers::val(truck.TruckTicketNo) <= 0) {
                truck.TruckTicketNo = ticket.TicketNumber;
                truck.TruckTicketKept = QStringLiteral("Y");
                UpdateTicketNo();
            }
        }
        ReWriteTruck(code);
    }
    UpdateWeights();
    if (SettingIs(tm.Control.AssignTruckOnWeighIn, u"Y"))
        AssignATruck();
}

void frmTicketing::VerifyCertifiedTare(int32_t tare)
{
    TicketInProgress &state = TicketInProgress::shared();
    TruckRecord &truck = state.Truck;
    // A reading equal to the certified tare changes nothing, so there is nothing to confirm.
    if (tare == truck.TruckStateTare)
        return;
    const QString answer = Prompts::input(QStringLiteral("Are you sure you want to change the State Certified Tare from ") +
                                              QString::number(truck.TruckStateTare) + QStringLiteral(" to ") +
                                              QString::number(tare) + QStringLiteral(" ???"),
                                          QStringLiteral("Verify State Certified Tare - CAUTION!!"), QString::number(tare));
    if (VbNumbers::val(answer) == tare || SettingIs(answer.trimmed(), u"Y")) {
        truck.TruckTare = QString::number(tare);
        truck.TruckStateTare = tare;
    } else {
        // The refused reading is no tare of this truck: the ticket, the weigh-out and the truck
        // row all keep the certified tare.
        state.Ticket.TicketTare = truck.TruckStateTare;
        truck.TruckTare = QString::number(truck.TruckStateTare);
    }
}

// ---- Weigh out ----

void frmTicketing::cmdWeighOut_Click()
{
    if (m_readingScale)
        return;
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
    const bool tareFirst = !SettingIs(tm.Control.GrossFirstMode, u"Y");
    GettingGross = tareFirst;
    int32_t *reading = nullptr;
    if (tareFirst) {
        ticket.TicketTare = VbNumbers::wholeOf(truck.TruckTare);
        if (ticket.TicketTare == 0) {
            const auto empty = askMissingWeight(QStringLiteral("Enter an EMPTY WEIGHT for this Truck now, please"),
                                                QStringLiteral("MISSING an EMPTY WEIGHT. You must enter!!!"));
            if (!empty)
                return; // cancelled: nothing is weighed
            truck.TruckTare = QString::number(*empty);
            ticket.TicketTare = *empty;
        }
        reading = &ticket.TicketGross;
    } else {
        ticket.TicketGross = truck.TruckGross;
        if (ticket.TicketGross == 0) {
            const auto full = askMissingWeight(QStringLiteral("Enter a Full Weight for this Truck now, please"),
                                               QStringLiteral(" MISSING  GROSS WEIGHT - You Must Enter!!!"));
            if (!full)
                return;
            ticket.TicketGross = *full;
        }
        reading = &ticket.TicketTare;
    }

    const QString &autoRead = tm.Options.AutoReadScale;
    if (SettingIs(autoRead, u"K") && WeightPulledFlag && PulledWeight != 0) {
        *reading = PulledWeight;
    } else {
        *reading = ReadScale();
        if (!alive)
            return;
        if ((SettingIs(autoRead, u"K") || SettingIs(autoRead, u"Y")) && (!WeightPulledFlag || PulledWeight == 0)) {
            WeightPulledFlag = true;
            PulledWeight = *reading;
        }
    }

    UpdateWeights();
    if (ticket.TicketTare > ticket.TicketGross)
        return; // refused: UpdateWeights said why; the ticket cannot be priced
    if (ticket.TicketGross <= 0 || ticket.TicketTare <= 0) {
        const bool gross = ticket.TicketGross <= 0;
        refuseTicket(QStringLiteral("The %1 weight is %2 lb.")
                         .arg(gross ? QStringLiteral("gross") : QStringLiteral("tare"))
                         .arg(gross ? ticket.TicketGross : ticket.TicketTare));
        return;
    }

    const ProductRecord &product = state.Product;
    if (!soldByTheTon(product.ProductUnit)) {
        if (SettingIs(product.ProductLump, u"Y")) {
            ticket.TicketQty = 1;
        } else {
            const auto quantity = TicketPrompts::AskWholeNumber(QStringLiteral("Enter Quantity of Product"),
                                                                QStringLiteral("Quantity Entry for Non-Ton Product"),
                                                                QStringLiteral("1"));
            if (!quantity)
                return; // no quantity: the ticket cannot be priced yet
            if (*quantity <= 0) {
                refuseTicket(QStringLiteral("The quantity is %1; it must be more than 0.").arg(*quantity));
                return;
            }
            ticket.TicketQty = *quantity;
        }
        TonsFlag = false;
    } else {
        ticket.TicketQty = ticket.TicketTons;
        TonsFlag = true;
    }
    cmdPricePreview->setEnabled(true);
    m_ticketWeighedOut = true;
    // The ticket uses the number its truck kept, if it kept one; the next ticket's number is
    // then still free.
    m_numberFromTruck = SettingIs(truck.TruckTicketKept, u"Y") && VbNumbers::val(truck.TruckTicketNo) > 0 &&
                        (SettingIs(tm.Options.TicketNoOnTruck, u"Y") || SettingIs(tm.Options.TicketNoFromTruck, u"Y"));
    // The kept gross, weigh mode and ticket number were for this load: the truck's next load
    // starts without them.
    truck.TruckGross = 0;
    if (SettingIs(truck.TruckWeighMode, u"G"))
        truck.TruckWeighMode = QStringLiteral("T");
    truck.TruckTicketNo.clear();
    if (SettingIs(truck.TruckTicketKept, u"Y"))
        truck.TruckTicketKept = QStringLiteral("N");
    ReWriteTruck(state.CurTruck);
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

void frmTicketing::UpdateWeights()
{
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    ticket.TicketNet = 0;
    if (ticket.TicketGross != 0 && ticket.TicketTare != 0) {
        if (ticket.TicketTare > ticket.TicketGross) {
            // A negative net weight would price a negative load.
            Prompts::message(QStringLiteral("The tare weight (%1 lb) is greater than the gross weight (%2 lb).\n"
                                            "Please check the weights; the net weight is left at 0.")
                                 .arg(ticket.TicketTare)
                                 .arg(ticket.TicketGross),
                             QStringLiteral("Tare Greater Than Gross"), PromptButtons::Ok, PromptIcon::Exclamation);
        } else {
            ticket.TicketNet = ticket.TicketGross - ticket.TicketTare;
        }
    }
    ticket.TicketTons = TicketRounding::tonsFromPounds(ticket.TicketNet);
    ticket.TicketTonnes = TicketRounding::metricTonsFromPounds(ticket.TicketNet);
    SetTextBoxValue(txtGrossLb, QString::number(ticket.TicketGross));
    SetTextBoxValue(txtTareLb, QString::number(ticket.TicketTare));
    SetTextBoxValue(txtNetLb, QString::number(ticket.TicketNet));
    lblGrossTons->setText(TicketRounding::tonsText(ticket.TicketGross));
    lblTareTons->setText(TicketRounding::tonsText(ticket.TicketTare));
    lblNetTons->setText(TicketRounding::tonsText(ticket.TicketNet));
}

void frmTicketing::txtGrossLb_Click() { TakeTypedWeight(txtGrossLb, TicketInProgress::shared().Ticket.TicketGross); }

void frmTicketing::txtTareLb_Click() { TakeTypedWeight(txtTareLb, TicketInProgress::shared().Ticket.TicketTare); }

void frmTicketing::TakeTypedWeight(QLineEdit *box, int32_t &weight)
{
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    const int32_t typed = VbNumbers::wholeOf(box->text());
    if (typed < 0) {
        Prompts::message(QStringLiteral("A weight cannot be below 0 (%1 lb was typed); the weight stays %2 lb.")
                             .arg(typed)
                             .arg(weight),
                         QStringLiteral("Weight Not Taken"), PromptButtons::Ok, PromptIcon::Exclamation);
        SetTextBoxValue(box, QString::number(weight));
        return;
    }
    // A weight that differs from the one on the ticket was typed, not read from the scale.
    if (typed != weight)
        ticket.WeightSource = QStringLiteral("M");
    weight = typed;
    UpdateWeights();
}
