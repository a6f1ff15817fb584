// The ticketing window's last step of a ticket: Price & Preview, the review window it opens, and
// the saved ticket's number.
#include "ticketing/frmTicketing.h"

#include "grid/FileTools.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/core/VbNumbers.h"
#include "platform/core/Prompts.h"
#include "printing/core/SalesColumns.h"
#include "printing/frmTickPrint.h"
#include "startup/TicketingMain.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/MoneyChain.h"
#include "ticketing/core/PriceChain.h"
#include "ticketing/core/SaleAssembly.h"
#include "ticketing/core/TicketInProgress.h"
#include "ticketing/core/WeighingRules.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TicketPrintSources frmTicketing::SiteSources() const
{
    const TicketingMain &tm = TicketingMain::instance();
    TicketPrintSources sources;
    sources.Control = tm.Control;
    sources.Options = tm.Options;
    sources.WeighMaster = tm.WeighMaster;
    sources.CompPortToRead = tm.CompPortToRead;
    return sources;
}

TicketPrintSources frmTicketing::SavedTicketSources(int salesRow) const
{
    SalesGrid->CompleteRow(salesRow);
    QStringList cells;
    for (int c = 0; c < SalesGrid->Cols(); ++c)
        cells << SalesGrid->TextMatrix(salesRow, c);
    const SalesRecord sale = SalesColumns::recordOf(cells);
    TicketPrintSources sources = SiteSources();
    // Scans of their own: the ticket in progress keeps its found flags.
    GridScans scans;
    int row = 0;
    if (scans.FindTruckInGrid(TruckGrid.data(), Site(), sale.SalesTruck.trimmed(), row))
        LoadTruckValues(*TruckGrid, row, sources.Truck);
    if (scans.FindCustInGrid(CustGrid.data(), Site(), sale.SalesCust.trimmed(), row))
        LoadCustValues(*CustGrid, row, sources.Cust);
    if (scans.FindJobInGrid(JobGrid.data(), Site(), sale.SalesJob.trimmed(), row))
        LoadJobValues(*JobGrid, row, sources.Job);
    if (scans.FindChosenProduct(ProductGrid.data(), Site(), sale.SalesProductCode.trimmed(), row))
        LoadProductValues(*ProductGrid, row, sources.Product);
    if (scans.FindJPDInGrid(JPDGrid.data(), Site(), sale.SalesCust, sale.SalesJob, sale.SalesProductCode, row))
        LoadJPDValues(*JPDGrid, row, sources.JPD);
    sources.SalesProduct = sources.Product.ProductCode;
    sources.ProductDesc = sources.Product.ProductDescription;
    return sources;
}

TicketPrintSources frmTicketing::PrintSources() const
{
    const TicketInProgress &state = TicketInProgress::shared();
    TicketPrintSources sources = SiteSources();
    sources.Truck = state.Truck;
    // A tare typed into the tare box prints as a typed one.
    if (m_typedTare)
        sources.Truck.TruckTareManual = QStringLiteral("M");
    sources.Cust = state.Cust;
    sources.Job = state.Job;
    sources.Product = state.Product;
    sources.JPD = state.JPD;
    sources.SalesProduct = state.Ticket.SalesProduct;
    sources.ProductDesc = state.Ticket.ProductDesc;
    sources.WeightAxle = Scale.WeightAxle;
    sources.SalesDailyOrdered = state.SalesDailyOrdered;
    sources.SalesDailyDelivered = state.SalesDailyDelivered;
    sources.SalesDailyRemaining = state.SalesDailyRemaining;
    sources.TonsOrdered = state.TonsOrdered;
    sources.TonsDelivered = state.TonsDelivered;
    sources.TonsRemaining = state.TonsRemaining;
    sources.PrintPrice = state.PrintPrice;
    sources.LoadsTotal = state.LoadsTotal;
    return sources;
}

void frmTicketing::GetSalesTable()
{
    if (SalesGrid && SalesGrid->Cols() != 0)
        return;
    // Read without showing the sales window, whatever load mode an earlier procedure left (View
    // Orders and the customer and job additions leave it interactive).
    GridShared &shared = GridShared::instance();
    const int mode = std::exchange(shared.GridLoadMode, 2);
    GetSalesData();
    shared.GridLoadMode = mode;
}

void frmTicketing::ReadSalesHidden(TickGridForm &sales)
{
    if (!FileTools::FileExists(QString::fromLatin1(SalesFile.datFile)))
        return;
    GridShared &shared = GridShared::instance();
    const int mode = std::exchange(shared.GridLoadMode, 1);
    sales.LoadProgGrid(QString::fromLatin1(SalesFile.datFile), QString::fromLatin1(SalesFile.layoutFile),
                       SalesFile.recordLength);
    shared.GridLoadMode = mode;
}

qint64 frmTicketing::HighestSavedTicket(const TickGridForm &sales) const
{
    qint64 highest = 0;
    MasterRows::walkSiteRows(&sales, Site(), {false, 0, 1}, [&](int row) {
        highest = std::max(highest, qint64(VbNumbers::val(sales.TextMatrix(row, 4))));
        return false;
    });
    return highest;
}

void frmTicketing::FitTypedBoxes(const TickGridForm &sales)
{
    const SalesColumns::TypedLimits limits =
        SalesColumns::typedLimits([&](int column) { return sales.ReadLength(column); });
    m_deliveryWidth = limits.Delivery;
    m_poWidth = limits.PO;
    m_releaseWidth = limits.Release;
    m_palletDigits = limits.Pallets;
    m_vendorWidth = limits.Vendor;
}

void frmTicketing::GatherSalesInfo()
{
    TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    // The ticket takes what its boxes show, also the box that still has the focus.
    TakeTypedBoxes();
    SaleScreen screen;
    screen.OptDelivered = OptDelivered->isChecked();
    screen.OptFOB = OptFOB->isChecked();
    screen.optPlaced = optPlaced->isChecked();
    screen.txtDelivery = txtDelivery->text();
    screen.txtReleaseNo = txtReleaseNo->text();
    screen.txtPalletQty = txtPalletQty->text();
    screen.VendorWidth = m_vendorWidth;
    const PriceSources prices{tm.Options, tm.Control, JPDGrid.data(), Site(), scans};
    // The screen keeps its own number: a number the truck kept is the saved ticket's alone
    // (TicketToSave), and the truck keeps it until that ticket is saved.
    const QString screenNumber = state.Ticket.TicketNumber;
    ::GatherSalesInfo(state, prices, screen, m_salePrompts, QDateTime::currentDateTime());
    state.Ticket.TicketNumber = screenNumber;
}

ReviewTables frmTicketing::ReviewTablesOf() const
{
    return {SalesGrid.data(), ZoneGrid.data(), TaxGroupGrid.data(), Site(), GridScans::shared()};
}

TicketValues frmTicketing::TicketToSave() const
{
    TicketValues ticket = TicketInProgress::shared().Ticket;
    if (m_numberFromTruck)
        ticket.TicketNumber = m_keptTicketNo;
    return ticket;
}

frmTickPrint *frmTicketing::ReviewWindow()
{
    GetSalesTable();
    frmTickPrint *review = frmTickPrint::instance();
    connect(review, &frmTickPrint::TicketSaved, this, &frmTicketing::TicketSaved, Qt::UniqueConnection);
    return review;
}

void frmTicketing::cmdPricePreview_Click()
{
    if (!TicketComplete())
        return; // the button is made available only for a ticket that is
    GatherSalesInfo();
    frmTickPrint *review = ReviewWindow();
    review->ShowTicket(TicketToSave(), PrintSources(), ReviewTablesOf());
}

void frmTicketing::cmdCF4_Click()
{
    // Only a weighed-out ticket whose weights make a ticket can be priced and saved.
    if (!TicketComplete()) {
        QString why = QStringLiteral("Weigh the truck out before the ticket is saved.");
        if (m_ticketSaved)
            why = QStringLiteral("Ticket %1 is saved already; Clear Screen starts the next ticket.")
                      .arg(TicketToSave().TicketNumber.trimmed());
        else if (m_ticketWeighedOut)
            why = WeighingRules::WeightsRefusal(TicketInProgress::shared().Ticket) +
                  QStringLiteral(" Correct the weights before the ticket is saved.");
        Prompts::message(why, QStringLiteral("Save to Print Later"), PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    GatherSalesInfo();
    frmTickPrint *review = ReviewWindow();
    const TicketValues ticket = TicketToSave();
    if (review->SaveForLater(ticket, PrintSources(), ReviewTablesOf()))
        lblMessage->setText(QStringLiteral("Ticket %1 is saved; Reprint a Ticket prints it.").arg(ticket.TicketNumber.trimmed()));
}

void frmTicketing::TicketSaved(const QString &ticketNumber)
{
    const QString number = ticketNumber.trimmed();
    if (m_ticketWeighedOut && !m_ticketSaved && number == TicketToSave().TicketNumber.trimmed()) {
        m_ticketSaved = true;
        cmdPricePreview->setEnabled(false);
    }
    // The load of the saved ticket's truck is done, also when the screen was cleared meanwhile.
    if (const frmTickPrint *review = frmTickPrint::instance(); review && review->Sales.SalesTicket.trimmed() == number)
        ReleaseKeptLoad(review->Sales.SalesTruck.trimmed(), number);
    // The control record keeps the last ticket number used, as the sales file holds the ticket.
    TicketingMain::instance().KeepLastTicketNumber(qint64(VbNumbers::val(ticketNumber)));
}
