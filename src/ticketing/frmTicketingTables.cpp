// The ticketing window's master tables: the grid loaders, NewScreen with the clearing of the
// screen, the list fillers over the tables, Clear Screen and Exit.
#include "ticketing/frmTicketing.h"

#include "grid/FileTools.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/FileLookup.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"
#include "startup/TicketingMain.h"
#include "platform/core/BlankSetting.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MoneyChain.h"
#include "ticketing/core/SiteKeys.h"
#include "ticketing/core/TicketFill.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/core/WeighingRules.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

const frmTicketing::MasterFile frmTicketing::ProductFile{"stfpd.dat", "stdpd.rlf", 732, "Product Data Grid: "};
const frmTicketing::MasterFile frmTicketing::JobFile{"stfJob.dat", "stdJob.rlf", 1016, "Job Data Grid: "};
const frmTicketing::MasterFile frmTicketing::CustFile{"stfcust.dat", "stdcust.rlf", 300, "Cust Data Grid: "};
const frmTicketing::MasterFile frmTicketing::TruckFile{"stfTruck.dat", "stdTruck.rlf", 552, "truckData Grid: "};
const frmTicketing::MasterFile frmTicketing::JPDFile{"stfjpd.dat", "stdjpd.rlf", 856, "JPD Data Grid: "};
const frmTicketing::MasterFile frmTicketing::TaxGroupFile{"arfgroup.dat", "ardgroup.rlf", 176,
                                                          "Tax Group Data Grid: "};
const frmTicketing::MasterFile frmTicketing::ZoneFile{"stfzone.dat", "stdzone.rlf", 128, "Zone Data Grid: "};
const frmTicketing::MasterFile frmTicketing::OrdersFile{"stfos.dat", "stdos.rlf", 604, "OrdersData Grid: "};
const frmTicketing::MasterFile frmTicketing::SalesFile{"stfsales.dat", "stdsales.rlf", 1056, "SalesData Grid: "};

// ---- Loaders ----

frmTicketing::FileStamp frmTicketing::StampOf(const TickGridForm &grid)
{
    FileStamp stamp;
    const QFileInfo dat(FileLookup::resolvePath(grid.datFile));
    const QFileInfo layout(FileLookup::resolvePath(grid.layoutFile));
    if (dat.exists()) {
        stamp.datSize = dat.size();
        stamp.datTime = dat.lastModified();
    }
    if (layout.exists()) {
        stamp.layoutSize = layout.size();
        stamp.layoutTime = layout.lastModified();
    }
    return stamp;
}

void frmTicketing::LoadMasterGrid(QPointer<TickGridForm> &slot, const MasterFile &file)
{
    TickGridForm *previous = slot;
    auto *grid = new TickGridForm;
    grid->setWindowTitle(QString::fromLatin1(file.captionPrefix) + grid->windowTitle());
    slot = grid;
    grid->LoadProgGrid(QString::fromLatin1(file.datFile), QString::fromLatin1(file.layoutFile), file.recordLength);
    if (slot == grid)
        m_stamps.insert(grid, StampOf(*grid));
    ReleaseGrid(previous);
}

void frmTicketing::ReleaseGrid(TickGridForm *grid)
{
    if (!grid)
        return;
    m_stamps.remove(grid);
    // The grid's own close prepares and logs its pending edits, as at Exit.
    grid->close();
    // Released once control is back in the event loop: a load of that grid may still be on the
    // stack when a click starts another.
    grid->deleteLater();
}

void frmTicketing::GetProductData() { LoadMasterGrid(ProductGrid, ProductFile); }
void frmTicketing::GetJobData() { LoadMasterGrid(JobGrid, JobFile); }
void frmTicketing::GetCustData() { LoadMasterGrid(CustGrid, CustFile); }
void frmTicketing::GetTruckData() { LoadMasterGrid(TruckGrid, TruckFile); }
void frmTicketing::GetOrdersData() { LoadMasterGrid(OrdersGrid, OrdersFile); }
void frmTicketing::GetSalesData() { LoadMasterGrid(SalesGrid, SalesFile); }

void frmTicketing::GetJPDData()
{
    GridShared::instance().GridLoadMode = 1;
    LoadMasterGrid(JPDGrid, JPDFile);
}

void frmTicketing::GetTaxGroupData()
{
    GridShared::instance().GridLoadMode = 1;
    LoadMasterGrid(TaxGroupGrid, TaxGroupFile);
}

void frmTicketing::GetZoneData()
{
    GridShared::instance().GridLoadMode = 1;
    LoadMasterGrid(ZoneGrid, ZoneFile);
}

bool frmTicketing::LogMasterEdits(TickGridForm &grid, const QString &datFile)
{
    TicketingMain &tm = TicketingMain::instance();
    const QString editing = tm.CurDatFile;
    tm.CurDatFile = datFile;
    grid.SaveEditedRows(tm.CompanionFileName(QStringLiteral("chg"), QString()), datFile);
    const bool logged = grid.WriteEditLog(tm.CompanionFileName(QStringLiteral("log"), QString()));
    tm.CurDatFile = editing;
    return logged;
}

void frmTicketing::StartMasterEdits(TickGridForm &grid, const QString &datFile)
{
    // Edits that cannot be logged now are logged with the next ones.
    if (grid.HasUnloggedEdits())
        LogMasterEdits(grid, datFile);
}

void frmTicketing::RenewMasterGrid(QPointer<TickGridForm> &slot, void (frmTicketing::*loader)())
{
    QPointer<TickGridForm> previous = slot;
    if (previous && previous->Cols() > 0 && m_stamps.value(previous) == StampOf(*previous))
        return; // nothing to read again: the table keeps its rows and its pending edits
    // Every table's edits reach its log before the first file is read again: a damaged layout
    // then ends the program with nothing lost.
    if (!m_gridsLogged) {
        LogEveryGrid();
        m_gridsLogged = true;
    }
    // The previous table stays until its pending edits have moved into the new one.
    slot = nullptr;
    (this->*loader)();
    if (!previous || previous == slot)
        return;
    if (slot && slot->Cols() == 0 && previous->Cols() > 0) {
        // The file could not be read again (the loader said why): the table in hand serves on.
        ReleaseGrid(slot);
        slot = previous;
        return;
    }
    if (slot) {
        // The new table holds the edits now, with what the log has received of them.
        slot->CarryEditsFrom(*previous);
        previous->InitNewEditManager();
    }
    ReleaseGrid(previous);
}

bool frmTicketing::LogBeforeExit()
{
    QPointer<frmTicketing> self(this);
    for (const QPointer<TickGridForm> &grid : TickGridForm::OpenGrids()) {
        QString failure;
        bool unfit = false;
        while (grid && !grid->SaveAndLogEdits(&failure, &unfit)) {
            // A value that does not fit its field fails again however often it is tried: Retry
            // goes back to the program instead, where the edit can be corrected.
            const PromptAnswer answer = Prompts::message(
                failure + (unfit ? QStringLiteral("\n\nRetry goes back to correct them; the program stays open. "
                                                  "Cancel quits anyway, and these edits are lost.")
                                 : QStringLiteral("\n\nRetry tries again. Cancel quits anyway, and these edits are lost.")),
                QStringLiteral("Edits Not Logged"), PromptButtons::RetryCancel, PromptIcon::Exclamation);
            if (!self)
                return false;
            if (answer != PromptAnswer::Retry) {
                grid->InitNewEditManager(); // given up on the weigh master's word
                break;
            }
            if (unfit)
                return false;
        }
    }
    return self;
}

void frmTicketing::LogEveryGrid()
{
    for (TickGridForm *grid : {ProductGrid.data(), JobGrid.data(), CustGrid.data(), TruckGrid.data(), JPDGrid.data(),
                               TaxGroupGrid.data(), ZoneGrid.data(), OrdersGrid.data(), SalesGrid.data()})
        if (grid)
            grid->SaveAndLogEdits(); // one that cannot log keeps its edits (the weigh master is told)
}

// ---- NewScreen ----

void frmTicketing::NewScreen()
{
    if (m_inNewScreen)
        return; // a click while the tables load: the screen is being cleared already
    m_inNewScreen = true;
    GridShared &shared = GridShared::instance();
    TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();

    m_gridsLogged = false;
    shared.GridLoadMode = 1;
    state.UseTruckCustJob = QStringLiteral("Y");
    RenewMasterGrid(ProductGrid, &frmTicketing::GetProductData);
    RenewMasterGrid(JobGrid, &frmTicketing::GetJobData);
    RenewMasterGrid(CustGrid, &frmTicketing::GetCustData);
    shared.GridLoadMode = 2;
    RenewMasterGrid(TruckGrid, &frmTicketing::GetTruckData);
    LoadTruckCombo();
    shared.GridLoadMode = 1;
    LoadCustCombo();
    for (QComboBox *list : {ComboJobs, ComboProducts, ComboComPorts})
        ChoiceLists::Fill(list, {});

    // A ticket weighed out or saved into the sales table used the screen's ticket number, unless
    // its truck kept one of its own; the next ticket takes the next number.
    if ((TicketComplete() || m_ticketSaved) && !m_numberFromTruck)
        UpdateTicketNo();
    // A number kept on a truck weighed in (in this run or an earlier one) is used: the screen's
    // number goes on after it, so that no two trucks keep one number.
    if (const qint64 kept = HighestKeptTicket(); VbNumbers::val(state.Ticket.TicketNumber) <= kept) {
        state.Ticket.TicketNumber = QString::number(kept + 1);
    }
    m_ticketWeighedOut = false;
    m_typedGross.reset();
    m_typedTare.reset();
    m_ticketSaved = false;
    m_numberFromTruck = false;
    m_keptTicketNo.clear();

    ClearScreenControls();
    state.LoadsTotal = state.SalesDailyOrdered = state.SalesDailyDelivered = state.SalesDailyRemaining = 0;
    state.TonsOrdered = state.TonsDelivered = state.TonsRemaining = 0;
    state.PrintPrice = 0;
    state.CurTruck.clear();
    state.TypedTruck.clear();
    state.CurCust.clear();
    state.TypedCust.clear();
    state.CurJob.clear();
    state.TypedJob.clear();
    state.CurProduct.clear();
    state.ClearForNextTicket(tm.CompanyText, tm.PlantText);
    // The previous ticket's weights are gone, so it cannot be priced again.
    cmdPricePreview->setEnabled(false);
    lblTicketNo->setText(state.Ticket.TicketNumber);

    WeightPulledFlag = false;
    show();
    ShowPortChoice();

    RenewMasterGrid(JPDGrid, &frmTicketing::GetJPDData);
    RenewMasterGrid(TaxGroupGrid, &frmTicketing::GetTaxGroupData);
    if (!SettingIs(tm.Control.ZonesUsed, u"N"))
        RenewMasterGrid(ZoneGrid, &frmTicketing::GetZoneData);
    m_inNewScreen = false;
}

qint64 frmTicketing::HighestKeptTicket() const
{
    qint64 highest = 0;
    MasterRows::walkSiteRows(TruckGrid.data(), Site(), {}, [&](int row) {
        TruckRecord truck;
        truck.TruckTicketKept = TruckGrid->TextMatrix(row, 73);
        truck.TruckTicketNo = TruckGrid->TextMatrix(row, 45);
        if (WeighingRules::KeepsTicketNumber(truck))
            highest = std::max(highest, qint64(VbNumbers::val(truck.TruckTicketNo)));
        return false;
    });
    return highest;
}

void frmTicketing::ClearScreenControls()
{
    for (QRadioButton *option : {OptFOB, OptDelivered})
        option->setChecked(false);
    for (QLineEdit *box : {txtCustPO, txtReleaseNo, txtDelivery, txtGrossLb, txtTareLb, txtNetLb, txtPalletQty})
        SetTextBoxValue(box, QString());
    for (QLabel *label : {lblGrossTons, lblTareTons, lblNetTons, lblLoadsOrdered, lblLoadsOrderedToday, lblQtyOrdered,
                          lblQtyDelivered, lblQtyDeliveredToday, lblQtyRemaining, lblQtyRemainingToday})
        label->clear();
    // A message of the previous ticket ("Ticket ... is saved") is not this ticket's.
    lblMessage->clear();
}

void frmTicketing::ShowPortChoice()
{
    const ControlValues &control = TicketingMain::instance().Control;
    const bool choose = SettingIs(control.ComPortSetting, u"B");
    lblComPort->setVisible(choose);
    ComboComPorts->setVisible(choose);
    if (!choose) {
        ComboTrucks->setFocus();
        // Selected even when the list had the focus already, so that a typed code replaces it.
        ComboTrucks->lineEdit()->selectAll();
        return;
    }
    ChoiceList ports;
    ports.text = QStringLiteral("Select Scale to Read");
    for (int k = 1; k <= 6; ++k) {
        // Ports with settings: their text sorts after a single blank.
        if (control.ComSettings(k) > QLatin1String(" "))
            ports.items.append(QStringLiteral("ComPort ") + QString::number(k));
    }
    // The scale chosen for an earlier ticket is read until another is chosen: the list shows it.
    const QString &chosen = TicketingMain::instance().CompPortToRead;
    for (const QString &port : ports.items)
        if (port.compare(chosen.trimmed(), Qt::CaseInsensitive) == 0)
            ports.text = port;
    ChoiceLists::Fill(ComboComPorts, ports);
    ComboComPorts->setFocus();
}

// ---- Lists and scans over the tables ----

SiteKeys frmTicketing::Site() const
{
    const TicketingMain &tm = TicketingMain::instance();
    return {tm.CompanyNumber, tm.PlantNumber};
}

void frmTicketing::LoadTruckCombo()
{
    ChoiceLists::Fill(ComboTrucks,
                      ChoiceLists::TruckComboItems(TruckGrid, Site(), TicketingMain::instance().TruckComboColumn));
}

void frmTicketing::LoadCustCombo() { ChoiceLists::Fill(ComboCustomers, ChoiceLists::CustComboItems(CustGrid, Site())); }

void frmTicketing::LoadJobsCombo()
{
    const TicketInProgress &state = TicketInProgress::shared();
    ChoiceLists::Fill(ComboJobs, ChoiceLists::JobsComboItems(JobGrid, Site(), state.CurCust, state.Ticket.TicketJob));
}

void frmTicketing::LoadProductsCombo()
{
    GridShared::instance().GridLoadMode = 1;
    const TicketInProgress &state = TicketInProgress::shared();
    const bool byJPD = TicketFill::ProductsByJobPrice(TicketingMain::instance().Options);
    ChoiceLists::Fill(ComboProducts, byJPD ? ChoiceLists::JPDProductsComboItems(JPDGrid, Site(), state.CurCust, state.CurJob)
                                           : ChoiceLists::ProductsComboItems(ProductGrid, Site()));
}

void frmTicketing::LoadOrdersCombo()
{
    TicketInProgress &state = TicketInProgress::shared();
    state.Ticket.TicketJob = ComboJobs->currentText().left(12);
    ChoiceLists::Fill(ComboJobs,
                      ChoiceLists::OrdersComboItems(OrdersGrid, Site(), state.TodayDate, state.Ticket.TicketJob));
}

bool frmTicketing::FindTicketInGrid()
{
    return GridScans::shared().FindTicketInGrid(SalesGrid, Site(), TicketInProgress::shared().TicketToFind, SalesRow);
}

// ---- Clear Screen and Exit ----

void frmTicketing::CmdClearScreen_Click()
{
    if (!m_readingScale)
        NewScreen();
}

void frmTicketing::cmdExit_Click()
{
    if (m_readingScale) {
        m_exitAfterReading = true; // the reading ends first, then the window closes
        return;
    }
    // A second Exit (a double click, or the window closed) while this one closes the windows
    // waits for it: the first ends the program.
    if (m_exiting)
        return;
    const QScopedValueRollback<bool> exiting(m_exiting, true);
    QApplication::processEvents();
    if (!LogBeforeExit())
        return;
    // Every other window closes first; a grid's close writes its edit log. A window's close may
    // delete others (the windows it owns), so each is looked at only while it is still there.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows << window;
    for (QWidget *window : windows) {
        if (!window || window == this
            || window->objectName().compare(QLatin1String("frmTicketing"), Qt::CaseInsensitive) == 0)
            continue;
        if (window->isVisible() || qobject_cast<TickGridForm *>(window))
            window->close();
    }
    hide();
    deleteLater();
    QApplication::quit();
}
