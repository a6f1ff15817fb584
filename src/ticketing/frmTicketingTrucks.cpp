// The truck of the ticket: chosen in the list or typed at Weigh In, added when it is new, the
// screen filled from it, the FOB/delivered restrictions, and the truck row written back.
#include "ticketing/frmTicketing.h"

#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"
#include "platform/core/WholeNumberPrompt.h"
#include "startup/TicketingMain.h"
#include "platform/core/BlankSetting.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/TicketFill.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/core/WeighingRules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// ---- Choosing and typing a truck ----

void frmTicketing::ComboTrucks_Click()
{
    if (Paging || m_readingScale)
        return;
    const QPointer<frmTicketing> alive(this);
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    if (RefusedListCode(ComboTrucks, QStringLiteral("Truck"), TruckGrid, 3, TruckFinder()))
        return;
    state.TypedTruck = ChoiceLists::CodeOf(ComboTrucks, 10);
    if (MasterRows::sameText(state.TypedTruck, QStringLiteral("Enter a Tr")))
        return;
    // The truck on the ticket chosen again: the ticket keeps what it has of it (its weights,
    // typed or weighed, its customer, job and product); only the list shows it as chosen.
    if (!state.CurTruck.isEmpty() && MasterRows::sameText(state.TypedTruck, state.CurTruck) && scans.TruckFound) {
        ChoiceLists::Keep(ComboTrucks);
        ComboCustomers->setFocus();
        return;
    }
    scans.FoundFlag = false;
    // No truck named: the ticket keeps its truck, and the list shows again what it showed.
    if (state.TypedTruck.isEmpty()) {
        ComboTrucks->setFocus();
        Prompts::message(QStringLiteral("Please Enter a Truck or Select Truck from List"),
                         QStringLiteral("Truck is Required  Start!"));
        Prompts::message(state.TypedTruck, QStringLiteral("Truck Not Found!"));
        ChoiceLists::Untype(ComboTrucks);
        return;
    }
    // A truck not on file is added first: when its adding is cancelled it no longer exists, and the
    // ticket keeps the truck it has.
    if (!CodeFound(TruckFinder(), state.TypedTruck)) {
        if (!TruckAddProcess(state.TypedTruck)) {
            ChoiceLists::Untype(ComboTrucks);
            return;
        }
        // The truck added is listed with the others, and is the ticket's truck.
        LoadTruckCombo();
        ChoiceLists::SetText(ComboTrucks, state.TypedTruck);
    }
    if (!state.CurTruck.isEmpty() && !MasterRows::sameText(state.TypedTruck, state.CurTruck)) {
        state.UseTruckCustJob = Prompts::yesNo(QStringLiteral("Do you want to change Customer and Job to new Truck "
                                                              "Customer and Job?"),
                                               QStringLiteral("Truck has Changed!"))
                                    ? QStringLiteral("Y")
                                    : QStringLiteral("N");
        scans.TruckFound = false;
        ForgetTruckOfTicket();
    }
    if (!scans.FindTruckInGrid(TruckGrid, Site(), state.TypedTruck, TruckRow))
        return;
    ChoiceLists::Keep(ComboTrucks);
    state.CurTruck = state.TypedTruck;
    LoadTruckRecord();
    if (!alive)
        return;
    // FillFromTruck has applied the job rules once for a truck with a customer.
    FillFromTruck();
    if (state.Truck.TruckCust.isEmpty())
        ChoiceLists::SetPrompt(ComboCustomers, QStringLiteral("Please enter a Customer or Select from List"));
    ComboCustomers->setFocus();
}

void frmTicketing::ForgetTruckOfTicket()
{
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    const bool customerAndJobToo = TicketFill::TakesTruckCustJob(TicketingMain::instance().Options, state.UseTruckCustJob);
    TicketFill::ForgetTruck(state, customerAndJobToo);
    // The weighing was of the other truck: this one is weighed again.
    m_ticketWeighedOut = false;
    m_numberFromTruck = false;
    m_keptTicketNo.clear();
    m_typedGross.reset();
    m_typedTare.reset();
    cmdPricePreview->setEnabled(false);
    UpdateWeights();
    if (!customerAndJobToo)
        return;
    scans.CustFound = scans.JobFound = scans.ProductFound = scans.JPDFound = false;
    ChoiceLists::SetText(ComboCustomers, QString());
    for (QComboBox *list : {ComboJobs, ComboProducts})
        ChoiceLists::Fill(list, {});
}

void frmTicketing::InputATruck()
{
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    // A code is taken whole: one on file, or one that can be added.
    const auto answer = WholeNumberPrompt::askText(state.PromptText, state.PromptTitle, state.Ticket.TicketTruck,
                                                   [&](const QString &text) {
                                                       const QString why = CodeRefusal(TruckGrid, 3, text.trimmed(),
                                                                                       TruckFinder());
                                                       return why.isEmpty() ? QString()
                                                                            : TypedValue::AskAgain(QStringLiteral("Truck"),
                                                                                                   text.trimmed(), why);
                                                   });
    state.TypedTruck = answer.value_or(QString()).trimmed();
    scans.FoundFlag = false;
    const QPointer<frmTicketing> alive(this);
    bool found = false;
    if (!state.TypedTruck.isEmpty()) {
        // A code typed here is taken as the same code chosen in the list: found or added, then
        // the screen filled from the truck (its customer, job, product and FOB/delivered).
        const QString typed = state.TypedTruck;
        ChoiceLists::SetText(ComboTrucks, typed);
        ComboTrucks_Click();
        if (!alive)
            return;
        found = MasterRows::sameText(state.CurTruck, typed);
        if (!found)
            return; // the adding was cancelled
    } else if (!state.CurTruck.isEmpty()) {
        LoadTruckRecord();
        if (!alive)
            return;
    }
    if (found && WeighingRules::AsksExpiryDates(TicketingMain::instance().Options))
        AskExpiryDates(QStringLiteral("Enter Insurance Expiration Date"), QStringLiteral("Enter W.C. Expire Date as mmddyy"));
}

frmTicketing::CodeFinder frmTicketing::TruckFinder()
{
    return [this](GridScans &scans, const QString &code, int &row) {
        return scans.FindTruckInGrid(TruckGrid, Site(), code, row);
    };
}

bool frmTicketing::TruckAddProcess(const QString &code)
{
    const int added = AddMasterRecord(TruckGrid, TruckFile, TruckImgFile, code);
    if (added == 0)
        return false;
    TruckRow = added;
    GridScans::shared().FoundFlag = true;
    GridScans::shared().TruckFound = true;
    return true;
}

void frmTicketing::LoadTruckRecord()
{
    TicketInProgress &state = TicketInProgress::shared();
    if (!TruckGrid || !LoadTruckValues(*TruckGrid, TruckRow, state.Truck))
        return;
    // The scale is read as the truck is chosen; the weigh-out uses or replaces that weight.
    const QString &autoRead = TicketingMain::instance().Options.AutoReadScale;
    if (SettingIs(autoRead, u"Y") || SettingIs(autoRead, u"K")) {
        const QPointer<frmTicketing> alive(this);
        const int32_t weight = ReadScale();
        if (!alive)
            return;
        PulledWeight = weight;
        WeightPulledFlag = true;
    }
}

void frmTicketing::TruckChangedOnItsScreen()
{
    const TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    GridScans scans; // a scan of its own: the ticket's found flags stay
    int row = 0;
    if (state.CurTruck.isEmpty() || !scans.FindTruckInGrid(TruckGrid.data(), Site(), state.CurTruck, row))
        return;
    TruckRow = row;
    if (!LoadTruckValues(*TruckGrid, TruckRow, state.Truck))
        return;
    // A weighed-out ticket keeps its weights; weighed out again, it takes the truck's new ones.
    if (m_ticketWeighedOut)
        return;
    const TicketValues &ticket = state.Ticket;
    const int32_t gross = ticket.TicketGross, tare = ticket.TicketTare;
    TicketFill::FillFromTruckValues(state, tm.Options, tm.Control);
    // A weight typed on the ticket that the truck's stored one replaced is named.
    const QString onFile = QStringLiteral("truck %1's weights on file").arg(state.CurTruck);
    TellTypedWeightsReplaced(ticket.TicketGross != gross ? onFile : QString(), ticket.TicketTare != tare ? onFile : QString());
    UpdateWeights();
}

// ---- Before a weigh-in ----

void frmTicketing::EditTruck()
{
    const TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    // The driver's name is kept in the truck file's driver column (column 59).
    const int driverWidth = TruckGrid && TruckGrid->Cols() > 59 ? TruckGrid->ReadLength(59) : 0;
    WeighingRules::AskTruckDetails(state.Truck, state.TypedTruck, state.TodayDate, tm.Options, tm.Control, driverWidth);
}

void frmTicketing::AskExpiryDates(const QString &insurancePrompt, const QString &compensationPrompt)
{
    TicketInProgress &state = TicketInProgress::shared();
    WeighingRules::AskExpiryDates(state.Truck, state.TypedTruck, state.TodayDate, insurancePrompt, compensationPrompt);
}

// ---- The screen from the truck ----

void frmTicketing::FillFromTruck()
{
    const TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    TruckRecord &truck = state.Truck;
    const GridScans &scans = GridScans::shared();
    const QString delivery = truck.TruckDelivery1 + truck.TruckDelivery2 + truck.TruckDelivery3;

    if (TicketFill::TakesTruckCustJob(tm.Options, state.UseTruckCustJob)) {
        if (!truck.TruckCust.isEmpty()) {
            ChoiceLists::SetText(ComboCustomers, truck.TruckCust);
            SetupCustomer();
        }
        if (!truck.TruckJob.isEmpty() && scans.CustFound) {
            ChoiceLists::SetText(ComboJobs, truck.TruckJob);
            ComboJobs_Click();
        }
        if (!truck.TruckProduct.isEmpty() && scans.CustFound && scans.JobFound) {
            ChoiceLists::SetText(ComboProducts, truck.TruckProduct);
            ComboProducts_click();
        }
        SetTextBoxValue(txtDelivery, delivery);
        TicketFill::ZoneFromTruck(ticket, truck, tm.Control);
    }

    const TicketFill::HaulChoices haul = TicketFill::HaulFromTruck(truck, tm.Options, tm.Control);
    for (const TicketFill::HaulStep step : haul.steps) {
        switch (step) {
        case TicketFill::HaulStep::FOB:
            SetOption(OptFOB, true);
            break;
        case TicketFill::HaulStep::Delivered:
            SetOption(OptDelivered, true);
            break;
        case TicketFill::HaulStep::Neither:
            SetOption(OptFOB, false);
            SetOption(OptDelivered, false);
            break;
        }
    }
    if (haul.locked) {
        OptFOB->setEnabled(false);
        OptDelivered->setEnabled(false);
    }

    if (TicketFill::ResetGrossFirstMode(truck, tm.Options))
        ReWriteTruck(state.CurTruck);
    TicketFill::FillFromTruckValues(state, tm.Options, tm.Control);

    UpdateWeights();
    SetTextBoxValue(txtReleaseNo, ticket.TicketRelease);
    SetTextBoxValue(txtDelivery, delivery);
    if (!truck.TruckCust.isEmpty())
        FillAllThings();
}

void frmTicketing::EditFOB()
{
    if (m_inEditFOB)
        return; // the switch made below: a truck and a job that restrict opposite ways give one message
    const TicketInProgress &state = TicketInProgress::shared();
    const QString message = TicketFill::FOBRefusal(OptFOB->isChecked(), OptDelivered->isChecked(), state.Truck, state.Job);
    QRadioButton *allowed = OptFOB->isChecked() ? OptDelivered : OptFOB;
    if (message.isEmpty())
        return;
    Prompts::message(message);
    m_inEditFOB = true;
    SetOption(allowed, true);
    m_inEditFOB = false;
}

// ---- The truck row written back ----

void frmTicketing::AssignATruck()
{
    if (GridScans::shared().TruckFound)
        CmdAssignTruck_Click();
}

void frmTicketing::CmdAssignTruck_Click()
{
    TicketInProgress &state = TicketInProgress::shared();
    if (state.CurTruck.isEmpty() || !GridScans::shared().TruckFound || !TruckGrid || TruckRow < 1 ||
        TruckRow >= TruckGrid->Rows()) {
        Prompts::message(QStringLiteral("Please choose a truck first; Save Truck keeps the ticket's customer, job, "
                                        "product and tare on the truck."),
                         QStringLiteral("Save Truck"), PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    TruckRecord &truck = state.Truck;
    TicketFill::TruckFromTicket(truck, state);
    WriteTruckValues(*TruckGrid, TruckRow, truck,
                     {&TruckRecord::TruckCust, &TruckRecord::TruckJob, &TruckRecord::TruckProduct,
                      &TruckRecord::T33, &TruckRecord::TruckTare});
    lblMessage->setText(QStringLiteral("Truck %1 saved: customer %2, job %3, product %4, tare %5 lb.")
                            .arg(state.CurTruck, truck.TruckCust, truck.TruckJob, truck.TruckProduct, truck.TruckTare));
}

void frmTicketing::UpdateTicketNo()
{
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    ticket.TicketNumber = WeighingRules::NextTicketNumber(ticket.TicketNumber);
    lblTicketNo->setText(ticket.TicketNumber);
}

// The weighings change the truck's tares, times, gross, weigh mode and kept ticket number in the
// truck record; they are written into the truck's row of the table (and so into its edit log),
// so that a truck weighed in keeps its first weight until it is weighed out, across other
// tickets.
void frmTicketing::ReWriteTruck(const QString &code)
{
    if (!TruckGrid || TruckRow < 1 || TruckRow >= TruckGrid->Rows() ||
        !MasterRows::sameText(MasterRows::cell(*TruckGrid, TruckRow, 3).trimmed(), code.trimmed()))
        return;
    WriteTruckValues(*TruckGrid, TruckRow, TicketInProgress::shared().Truck,
                     {&TruckRecord::TruckTareManual, &TruckRecord::TruckTareDate, &TruckRecord::TruckTareTime,
                      &TruckRecord::TruckTare, &TruckRecord::TruckPrevTareTime, &TruckRecord::TruckPrevTare,
                      &TruckRecord::TruckStateTare, &TruckRecord::TruckGross, &TruckRecord::TruckWeighMode,
                      &TruckRecord::TruckTicketNo, &TruckRecord::TruckTicketKept});
}

void frmTicketing::ReleaseKeptLoad(const QString &truckCode, const QString &ticketNumber)
{
    TicketInProgress &state = TicketInProgress::shared();
    GridScans scans; // a scan of its own: the ticket's found flags stay
    int row = 0;
    if (truckCode.isEmpty() || !scans.FindTruckInGrid(TruckGrid.data(), Site(), truckCode, row))
        return;
    TruckRecord truck;
    if (!LoadTruckValues(*TruckGrid, row, truck) ||
        (WeighingRules::KeepsTicketNumber(truck) && truck.TruckTicketNo.trimmed() != ticketNumber))
        return;
    WeighingRules::ClearKeptForNextLoad(truck);
    WriteTruckValues(*TruckGrid, row, truck,
                     {&TruckRecord::TruckGross, &TruckRecord::TruckWeighMode, &TruckRecord::TruckTicketNo,
                      &TruckRecord::TruckTicketKept});
    if (MasterRows::sameText(truckCode, state.CurTruck))
        WeighingRules::ClearKeptForNextLoad(state.Truck);
}
