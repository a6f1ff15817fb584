// The ticketing window's last step of a ticket: Price & Preview, the review window it opens, and
// the saved ticket's number.
#include "ticketing/frmTicketing.h"

#include "grid/FileTools.h"
#include "grid/GridShared.h"
#include "grid/TickGridForm.h"
#include "platform/core/VbNumbers.h"
#include "platform/core/Prompts.h"
#include "printing/frmTickPrint.h"
#include "startup/TicketingMain.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/MoneyChain.h"
#include "ticketing/core/PriceChain.h"
#include "ticketing/core/SaleAssembly.h"
#include "ticketing/core/TicketInProgress.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TicketPrintSources frmTicketing::PrintSources() const
{
    const TicketingMain &tm = TicketingMain::instance();
    const TicketInProgress &state = TicketInProgress::shared();
    TicketPrintSources sources;
    sources.Truck = state.Truck;
    sources.Cust = state.Cust;
    sources.Job = state.Job;
    sources.Product = state.Product;
    sources.JPD = state.JPD;
    sources.Control = tm.Control;
    sources.Options = tm.Options;
    sources.SalesProduct = state.Ticket.SalesProduct;
    sources.ProductDesc = state.Ticket.ProductDesc;
    sources.WeighMaster = tm.WeighMaster;
    sources.CompPortToRead = tm.CompPortToRead;
    sources.WeightAxle = Scale.WeightAxle;
    sources.ZoneFound = m_money && !m_money->W.Zone.ZoneCode.trimmed().isEmpty();
    sources.ZoneInUse = state.Ticket.ZoneInUse;
    if (m_money) {
        sources.ZoneDesc = m_money->W.Zone.ZoneDesc;
        sources.ZoneMinTons = m_money->W.Zone.ZoneMinTons;
    }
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
    if (!SalesGrid || SalesGrid->Cols() == 0)
        GetSalesData();
}

qint64 frmTicketing::HighestSavedTicket()
{
    if (!FileTools::FileExists(QString::fromLatin1(SalesFile.datFile)))
        return 0;
    // Read hidden, in a table of its own: the window's sales table is read when it is first used.
    GridShared &shared = GridShared::instance();
    const int mode = std::exchange(shared.GridLoadMode, 1);
    TickGridForm sales;
    sales.LoadProgGrid(QString::fromLatin1(SalesFile.datFile), QString::fromLatin1(SalesFile.layoutFile),
                       SalesFile.recordLength);
    shared.GridLoadMode = mode;
    qint64 highest = 0;
    MasterRows::walkSiteRows(&sales, Site(), {false, 0, 1}, [&](int row) {
        highest = std::max(highest, qint64(VbNumbers::val(sales.TextMatrix(row, 4))));
        return false;
    });
    return highest;
}

void frmTicketing::GatherSalesInfo()
{
    TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    GridScans &scans = GridScans::shared();
    SaleScreen screen;
    screen.OptDelivered = OptDelivered->isChecked();
    screen.OptFOB = OptFOB->isChecked();
    screen.optPlaced = optPlaced->isChecked();
    screen.TonsFlag = TonsFlag;
    screen.txtDelivery = txtDelivery->text();
    screen.txtReleaseNo = txtReleaseNo->text();
    screen.txtPalletQty = txtPalletQty->text();
    const PriceSources prices{tm.Options, tm.Control, JPDGrid.data(), Site(), scans};
    ::GatherSalesInfo(state, prices, screen, m_salePrompts, QDateTime::currentDateTime());

    // The review window's Recalculate figures the ticket's money with the values of its boxes: the
    // chain runs as charged from the review window (-1). With the ticketing window's own mode 0 it
    // would price only where the control record prices every ticket (column 120 "Y"), and
    // elsewhere clear the money, the ticket's tax rate included, before Recalculate works it out.
    const bool delivered = screen.OptDelivered;
    MoneySources money{tm.Options, tm.Control, ZoneGrid.data(), TaxGroupGrid.data(), Site(), scans, m_salePrompts,
                       [&state, prices, delivered] { PriceChain(state, prices, delivered).GetTruePrice(); }, {},
                       [this] { CheckZarpZone(); }};
    m_money = std::make_unique<MoneyChain>(state, money);
    m_money->W.ChargeMode = -1;
}

frmTickPrint *frmTicketing::ReviewWindow()
{
    GetSalesTable();
    frmTickPrint *review = frmTickPrint::instance();
    connect(review, &frmTickPrint::TicketSaved, this, &frmTicketing::TicketSaved, Qt::UniqueConnection);
    const QPointer<frmTicketing> alive(this);
    review->FigureSalesTotal = [alive, review] {
        if (!alive || !alive->m_money)
            return true;
        const QString zone = review->txtZone->text();
        const SalesTotalResult result = alive->m_money->FigureSalesTotal(
            ReviewTexts{zone.isEmpty() ? QStringLiteral(" ") : zone, review->txtHaulRate->text(),
                        review->txtHauling->text()});
        return result.InRange;
    };
    return review;
}

void frmTicketing::cmdPricePreview_Click()
{
    GatherSalesInfo();
    ReviewWindow()->ShowTicket(TicketInProgress::shared().Ticket, PrintSources(), SalesGrid);
}

void frmTicketing::cmdCF4_Click()
{
    // Only a weighed-out ticket can be priced and saved.
    if (!cmdPricePreview->isEnabled()) {
        Prompts::message(QStringLiteral("Weigh the truck out before the ticket is saved."),
                         QStringLiteral("Save to Print Later"), PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    GatherSalesInfo();
    ReviewWindow()->SaveForLater(TicketInProgress::shared().Ticket, PrintSources(), SalesGrid);
}

void frmTicketing::TicketSaved(const QString &ticketNumber)
{
    if (ticketNumber.trimmed() == TicketInProgress::shared().Ticket.TicketNumber.trimmed())
        m_ticketSaved = true;
    // The control record keeps the last ticket number used, as the sales file holds the ticket.
    TicketingMain::instance().KeepLastTicketNumber(qint64(VbNumbers::val(ticketNumber)));
}
