#include "printing/frmTickPrint.h"

#include "grid/GridTableModel.h"
#include "grid/TickGridForm.h"
#include "platform/core/Prompts.h"
#include "printing/TicketLayout.h"
#include "printing/TicketPrinting.h"
#include "printing/core/SalesColumns.h"
#include "printing/core/TicketFieldFill.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Review and Print");

void tell(const QString &text) { Prompts::message(text, Title, PromptButtons::Ok, PromptIcon::Exclamation); }

QString number(qint64 value) { return QString::number(value); }

// The sales table's columns of the ticket number, company and plant.
constexpr int TicketColumn = 4;
constexpr int CompanyColumn = 1;
constexpr int PlantColumn = 2;

} // namespace

frmTickPrint::frmTickPrint(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral(" ") + Prompts::defaultTitle() + QStringLiteral(" - Review and Print"));
    createControls();
    connect(CmdRecalc, &QPushButton::clicked, this, &frmTickPrint::CmdRecalc_Click);
    connect(CmdSavePrint, &QPushButton::clicked, this, &frmTickPrint::CmdSavePrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTickPrint::cmdCancel_Click);
}

frmTickPrint::~frmTickPrint() { delete m_layout; }

frmTickPrint *frmTickPrint::instance()
{
    static QPointer<frmTickPrint> window;
    if (!window)
        window = new frmTickPrint;
    return window;
}

void frmTickPrint::createControls()
{
    auto *outer = new QVBoxLayout(this);
    txtPrintMsg = new QLabel(QStringLiteral(" Review Ticket information.   If changes made, click Recalculate.  Click "
                                            "Save and Print when ready.   "),
                             this);
    outer->addWidget(txtPrintMsg);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0, pair = 0;
    // Each box beside the label that names it, four pairs to a line.
    auto place = [&](const char *caption, QWidget *box) {
        auto *label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(box);
        grid->addWidget(label, row, pair * 2);
        grid->addWidget(box, row, pair * 2 + 1);
        if (++pair == 4) {
            pair = 0;
            ++row;
        }
    };
    auto box = [&](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(150);
        return edit;
    };
    auto text = [&](QLabel *&label, const char *name) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    place("Customer", box(txtCust, "txtCust"));
    place("", box(txtCustName, "txtCustName"));
    place("", box(txtRecordType, "txtRecordType"));
    place("Ticket", text(lblTicket, "lblTicket"));
    place("Job", box(txtJobNo, "txtJobNo"));
    place("", box(txtJobDesc, "txtJobDesc"));
    place("P.O.", box(txtPO, "txtPO"));
    place("Date", text(lblDate, "lblDate"));
    place("Product", box(txtProduct, "txtProduct"));
    place("", box(txtProdDesc, "txtProdDesc"));
    place("FOB/Del", box(txtFOB, "txtFOB"));
    place("Time", text(lblTime, "lblTime"));
    place("Truck", box(txtTruck, "txtTruck"));
    place("Driver", box(txtDriver, "txtDriver"));
    place("Weigh Master", box(txtWeighMaster, "txtWeighMaster"));
    place("Release No.", box(txtReleaseNo, "txtReleaseNo"));
    place("Gross", box(txtGross, "txtGross"));
    place("Tare", box(txtTare, "txtTare"));
    place("Net", box(txtNet, "txtNet"));
    place("Tons", box(txtTons, "txtTons"));
    place("Quantity", box(txtQty, "txtQty"));
    place("", box(txtUM, "txtUM"));
    place("Pallets", box(txtPalletQty, "txtPalletQty"));
    place("Price", box(txtPrice, "txtPrice"));
    place("Haul Rate", box(txtHaulRate, "txtHaulRate"));
    place("", box(txtIncludeTrucking, "txtIncludeTrucking"));
    place("", box(txtVendor, "txtVendor"));
    place("", box(txtZone, "txtZone"));
    place("Material Sales", box(txtMaterial, "txtMaterial"));
    place("Hauling", box(txtHauling, "txtHauling"));
    place("Surcharge", box(txtMisc1, "txtMisc1"));
    place("Surcharge Rate", box(txtMisc1Rate, "txtMisc1Rate"));
    place("Product or Env. Fee", box(txtMisc2, "txtMisc2"));
    place("Product or Env. Rate", box(txtMisc2Rate, "txtMisc2Rate"));
    place("Additional Fee", box(txtMisc3, "txtMisc3"));
    place("Loader Fee", box(txtMisc4, "txtMisc4"));
    place("Load Rate", box(txtMisc4Rate, "txtMisc4Rate"));
    place("Pallet Charge", box(txtMisc5, "txtMisc5"));
    place("Pallet Rate", box(txtMisc5Rate, "txtMisc5Rate"));
    place("Sales Tax", box(txtSalesTax, "txtSalesTax"));
    place("Tax Rate", box(txtTaxRate, "txtTaxRate"));
    place("", box(txtTaxGroup, "txtTaxGroup"));
    place("Total", box(txtTotal, "txtTotal"));
    place("Delivery", box(txtDelivery1_2, "txtDelivery1_2"));
    place("", box(txtDelivery3_4, "txtDelivery3_4"));
    place("Ordered", box(txtOrdered, "txtOrdered"));
    place("Shipped", box(txtShipped, "txtShipped"));
    place("Remaining", box(txtRemain, "txtRemain"));
    place("Today", box(txtToday, "txtToday"));

    auto *buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    CmdRecalc = new QPushButton(QStringLiteral("Recalculate"), this);
    CmdSavePrint = new QPushButton(QStringLiteral("Save and Print"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    for (QPushButton *button : {CmdRecalc, CmdSavePrint, cmdCancel})
        buttons->addWidget(button);
}

void frmTickPrint::TakeTicket(TicketValues &ticket, const TicketPrintSources &sources, TickGridForm *salesGrid)
{
    m_ticket = &ticket;
    m_sources = sources;
    m_salesGrid = salesGrid;
}

void frmTickPrint::ShowTicket(TicketValues &ticket, const TicketPrintSources &sources, TickGridForm *salesGrid)
{
    TakeTicket(ticket, sources, salesGrid);
    Form_Load();
    show();
    raise();
    activateWindow();
}

void frmTickPrint::Form_Load()
{
    if (!m_ticket)
        return;
    const TicketValues &t = *m_ticket;
    txtCustName->setText(t.TicketCustName);
    txtCust->setText(t.TicketCust);
    txtRecordType->setText(t.TicketRecordType);
    txtJobNo->setText(t.TicketJob);
    txtJobDesc->setText(t.TicketJobDesc);
    lblDate->setText(number(t.TicketDate));
    lblTicket->setText(t.TicketNumber);
    lblTime->setText(number(t.TicketTimeLeave));
    txtProduct->setText(t.TicketProduct);
    txtPO->setText(t.TicketPO);
    txtFOB->setText(t.TicketHaulCode);
    m_shownPrice = number(t.TicketPrice) + QLatin1Char(' ') + t.TicketPriceType;
    txtPrice->setText(m_shownPrice);
    txtIncludeTrucking->setText(t.TicketFreightIncluded);
    txtMaterial->setText(number(t.TicketAmount));
    txtHauling->setText(number(t.TicketFreightTotal));
    txtSalesTax->setText(number(t.TicketTax));
    txtTotal->setText(number(t.TicketTotalAll));
    txtHaulRate->setText(number(t.TicketTruckRate) + QLatin1Char(' ') + t.TicketHaulRateType);
    txtMisc1->setText(number(t.TicketMisc1));
    txtMisc2->setText(number(t.TicketMisc2));
    m_shownMisc3 = number(t.TicketMisc3);
    txtMisc3->setText(m_shownMisc3);
    txtMisc4->setText(number(t.TicketMisc4));
    txtMisc5->setText(number(t.TicketMisc5));
    txtTaxRate->setText(number(t.TicketTaxRate));
    txtTaxGroup->setText(t.TicketTaxGroup);
    txtZone->setText(t.TicketZone);
    txtGross->setText(number(t.TicketGross));
    txtTare->setText(number(t.TicketTare));
    txtNet->setText(number(t.TicketNet));
    txtTons->setText(number(t.TicketTons));
    txtUM->setText(t.TicketUM);
    txtQty->setText(number(t.TicketQty));
    txtOrdered->setText(number(t.TicketOrdered));
    txtRemain->setText(number(t.TicketRemaining));
    txtShipped->setText(number(t.TicketShipped));
    txtToday->setText(number(t.TicketToday));
    txtTruck->setText(t.TicketTruck);
    txtVendor->setText(t.TicketVendor);
    txtReleaseNo->setText(t.TicketRelease);
    txtPalletQty->setText(number(t.TicketPalletQty));
    txtDelivery1_2->setText(t.TicketDeliver1 + t.TicketDeliver2);
    txtDelivery3_4->setText(t.TicketDeliver3 + t.TicketDeliver4);
    txtWeighMaster->setText(m_sources.WeighMaster);
    txtDriver->setText(m_sources.Truck.TruckDriver);
    for (QLineEdit *empty : {txtProdDesc, txtMisc1Rate, txtMisc2Rate, txtMisc4Rate, txtMisc5Rate})
        empty->clear();
}

TicketReview::PriceEntrySources frmTickPrint::PriceSources() const
{
    return {m_sources.Options, m_sources.Control, m_sources.Product.ProductCashPrice, m_sources.JPD.JPDAddon1,
            m_sources.JPD.JPDAddon2};
}

void frmTickPrint::CheckFixedPrice()
{
    if (m_ticket)
        m_ticket->PriceState = TicketReview::CheckFixedPrice(txtPrice->text());
}

void frmTickPrint::ProcessAddon()
{
    if (!m_ticket)
        return;
    if (const auto refused = TicketReview::ProcessAddon(*m_ticket, txtMisc3->text(), PriceSources(), AddonMode))
        tell(*refused);
}

void frmTickPrint::InputAddon4()
{
    if (m_ticket)
        TicketReview::InputAddon4(*m_ticket, AddonMode);
}

bool frmTickPrint::TakeTypedEntries()
{
    if (txtPrice->text() != m_shownPrice) {
        CheckFixedPrice();
        const TicketReview::TypedPrice taken = TicketReview::RecalcPrice(*m_ticket, txtPrice->text(), PriceSources());
        if (taken.refused) {
            tell(*taken.refused);
            return false;
        }
    }
    if (txtMisc3->text() != m_shownMisc3) {
        const auto refused = TicketReview::ProcessAddon(*m_ticket, txtMisc3->text(), PriceSources(), AddonMode);
        if (refused) {
            tell(*refused);
            return false;
        }
    }
    return true;
}

void frmTickPrint::CmdRecalc_Click()
{
    if (!m_ticket)
        return;
    if (!TakeTypedEntries()) {
        Form_Load();
        return;
    }
    if (FigureSalesTotal && !FigureSalesTotal()) {
        Form_Load();
        return;
    }
    SalesRecord repriced = Sales;
    if (const auto bad = FillSalesRecord(*m_ticket, repriced)) {
        tell(*bad + QStringLiteral(" The ticket was not recalculated."));
        return;
    }
    if (const auto bad = TicketReview::Recalculate(repriced, m_sources.Product.ProductTaxable, m_sources.Control,
                                                   WorkAmount)) {
        tell(*bad);
        return;
    }
    // The ticket values take the new amounts, so that they are what is saved, printed and shown.
    TicketValues &t = *m_ticket;
    t.TicketAmount = repriced.SalesAmount;
    t.TicketFreightTotal = repriced.SalesFreightTotal;
    t.TicketFreightVendor = repriced.SalesFreightVendor;
    t.TicketTax = repriced.SalesTax;
    t.TicketTotalAll = repriced.SalesTotalAll;
    Form_Load();
}

int frmTickPrint::RowOfTicketNumber() const
{
    const TickGridForm &grid = *m_salesGrid;
    const QString ticket = Sales.SalesTicket.trimmed();
    auto sameNumber = [](const QString &cell, int value) {
        bool ok = false;
        return cell.trimmed().toInt(&ok) == value && ok;
    };
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.RowHidden(r) && grid.TextMatrix(r, TicketColumn).trimmed().compare(ticket, Qt::CaseInsensitive) == 0 &&
            sameNumber(grid.TextMatrix(r, CompanyColumn), Sales.SalesCo) &&
            sameNumber(grid.TextMatrix(r, PlantColumn), Sales.SalesPlant))
            return r;
    return 0;
}

bool frmTickPrint::SaveTicket()
{
    SalesRecord filled = Sales;
    if (const auto bad = FillSalesRecord(*m_ticket, filled)) {
        tell(*bad + QStringLiteral(" The ticket was not saved or printed."));
        return false;
    }
    Sales = filled;
    if (!m_salesGrid || m_salesGrid->Cols() == 0) {
        tell(QStringLiteral("The sales table is not loaded: ticket %1 was not saved or printed.").arg(Sales.SalesTicket));
        return false;
    }
    TickGridForm &grid = *m_salesGrid;
    const QStringList cells = SalesColumns::cellsOf(Sales);
    const int cols = std::min<int>(grid.Cols(), cells.size());
    const int existing = RowOfTicketNumber();
    if (existing != 0 && existing != m_savedRow) {
        tell(QStringLiteral("Ticket number %1 is already used by a saved ticket: this ticket was not saved or printed.")
                 .arg(Sales.SalesTicket));
        return false;
    }
    if (existing != 0) {
        // Saved before: printed again, and changed in the table only when it was re-priced since.
        bool changed = false;
        for (int c = 1; c < cols; ++c)
            changed = changed || grid.TextMatrix(existing, c) != cells[c];
        if (changed) {
            grid.PreEdit(existing, QStringLiteral("C"));
            grid.model()->SetRowCells(existing, 0, cells.constData(), cols);
            grid.AddEditedRow(existing, QStringLiteral("C"));
            grid.SaveAndLogEdits();
        }
        return true;
    }
    grid.SetRows(grid.Rows() + 1);
    m_savedRow = grid.Rows() - 1;
    grid.model()->SetRowCells(m_savedRow, 0, cells.constData(), cols);
    grid.AddEditedRow(m_savedRow, QStringLiteral("A"));
    // Written to the sales file at once: a printed ticket is never only on paper. One that
    // cannot be written is reported and stays in the table's edits for the next save.
    grid.SaveAndLogEdits();
    emit TicketSaved(Sales.SalesTicket);
    return true;
}

void frmTickPrint::CmdSavePrint_Click()
{
    if (m_ticket && SaveTicket())
        PrintTicketOnly();
}

bool frmTickPrint::SaveForLater(TicketValues &ticket, const TicketPrintSources &sources, TickGridForm *salesGrid)
{
    TakeTicket(ticket, sources, salesGrid);
    return SaveTicket();
}

bool frmTickPrint::Reprint(TickGridForm &salesGrid, int row, const TicketPrintSources &sources)
{
    if (row < 1 || row >= salesGrid.Rows())
        return false;
    QStringList cells;
    for (int c = 0; c < salesGrid.Cols(); ++c)
        cells << salesGrid.TextMatrix(row, c);
    Sales = SalesColumns::recordOf(cells);
    m_sources = sources;
    return PrintTicketOnly();
}

bool frmTickPrint::PrintTicketOnly()
{
    const QStringList problems = FillTicketFieldValues(Sales, m_sources, Fields);
    for (const QString &problem : problems)
        tell(problem);
    // Ctrl held down opens the layout designer instead of printing.
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier)) {
        TicketLayout::openDesigner(2); // a window of its own, deleted when closed
        return false;
    }
    // Every print reads the layout afresh and fills it with this ticket's values.
    delete m_layout;
    m_layout = new TicketLayout;
    m_layout->lTicketID = 2;
    m_layout->bEditMode = false;
    QStringList texts;
    for (int n = 1; n <= TicketFieldDictionary::SlotCount; ++n)
        texts << Fields.value(n).toString();
    m_layout->fieldTexts = texts;
    // The job name keeps the letters and digits of the ticket number.
    m_layout->docName = NextDocName.isEmpty()
                            ? QStringLiteral("Ticket") + Sales.SalesTicket.trimmed().remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")))
                            : NextDocName;
    NextDocName.clear();
    if (!m_layout->LoadTicket(QString()))
        return false;
    m_layout->show();
    return PrintTicketLayout(*m_layout);
}

void frmTickPrint::cmdCancel_Click() { hide(); }
