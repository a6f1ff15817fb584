#include "printing/frmTickPrint.h"

#include "grid/GridTableModel.h"
#include "platform/ScreenPlace.h"
#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"
#include "printing/TicketLayout.h"
#include "printing/TicketPrinting.h"
#include "printing/core/Format.h"
#include "printing/core/SalesColumns.h"
#include "printing/core/TicketFieldFill.h"
#include "ticketing/core/TicketRounding.h"
#include "ticketing/core/WeighingRules.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

const QString Title = QStringLiteral("Review and Print");

void tell(const QString &text) { Prompts::message(text, Title, PromptButtons::Ok, PromptIcon::Exclamation); }

QString number(qint64 value) { return QString::number(value); }

// The ticket's date (a day number) and time of leaving (hhmm) as the printed ticket shows them.
QString dateText(qint64 day) { return day == 0 ? QString() : Format::apply(number(day), QStringLiteral("mm/dd/yy")); }
QString timeText(qint64 hhmm) { return Format::apply(number(hhmm), QStringLiteral("00\\:00")); }

// The least width of a box: four pairs to a line fit a screen 1024 wide.
constexpr int MinBoxWidth = 110;

// The width that shows the box's text whole: its size hint holds 17 "x".
int widthShowing(const QLineEdit &box)
{
    const QFontMetrics metrics = box.fontMetrics();
    return box.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) +
           metrics.horizontalAdvance(box.text()) + 1; // the cursor after the text
}

// The saved ticket of a row of the sales table, read in full, as the table holds it.
SalesRecord savedRecord(TickGridForm &salesGrid, int row)
{
    salesGrid.CompleteRow(row);
    QStringList cells;
    for (int c = 0; c < salesGrid.Cols(); ++c)
        cells << salesGrid.TextMatrix(row, c);
    return SalesColumns::recordOf(cells);
}

} // namespace

frmTickPrint::frmTickPrint(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTickPrint"));
    setWindowTitle(QStringLiteral(" ") + Prompts::defaultTitle() + QStringLiteral(" - Review and Print"));
    createControls();
    connect(CmdRecalc, &QPushButton::clicked, this, &frmTickPrint::CmdRecalc_Click);
    connect(CmdSavePrint, &QPushButton::clicked, this, &frmTickPrint::CmdSavePrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTickPrint::cmdCancel_Click);
    // Escape is Cancel.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cmdCancel, &QPushButton::click);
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
    txtPrintMsg->setWordWrap(true);
    outer->addWidget(txtPrintMsg);
    // The boxes scroll on a screen too small to show them all.
    m_boxes = new QScrollArea(this);
    m_boxes->setFocusPolicy(Qt::NoFocus);
    m_boxes->setWidgetResizable(true);
    m_boxes->setFrameShape(QFrame::NoFrame);
    auto *boxes = new QWidget;
    auto *grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    m_boxes->setWidget(boxes);
    outer->addWidget(m_boxes);
    int row = 0, pair = 0;
    // Each box beside the label that names it, four pairs to a line; a box of a whole line (the
    // delivery lines) takes the room of the other three pairs.
    auto place = [&](const char *caption, QWidget *box, bool wholeLine = false) {
        if (wholeLine && pair != 0) {
            pair = 0;
            ++row;
        }
        auto *label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(box);
        grid->addWidget(label, row, pair * 2);
        grid->addWidget(box, row, pair * 2 + 1, 1, wholeLine ? 7 : 1);
        pair = wholeLine ? 4 : pair + 1;
        if (pair == 4) {
            pair = 0;
            ++row;
        }
    };
    auto box = [&](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(MinBoxWidth);
        return edit;
    };
    auto text = [&](QLabel *&label, const char *name) {
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    place("Customer", box(txtCust, "txtCust"));
    place("Name", box(txtCustName, "txtCustName"));
    place("Payment", box(txtRecordType, "txtRecordType"));
    place("Ticket", text(lblTicket, "lblTicket"));
    place("Job", box(txtJobNo, "txtJobNo"));
    place("Job Description", box(txtJobDesc, "txtJobDesc"));
    place("P.O.", box(txtPO, "txtPO"));
    place("Date", text(lblDate, "lblDate"));
    place("Product", box(txtProduct, "txtProduct"));
    place("Product Description", box(txtProdDesc, "txtProdDesc"));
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
    place("Unit", box(txtUM, "txtUM"));
    place("Pallets", box(txtPalletQty, "txtPalletQty"));
    place("Price", box(txtPrice, "txtPrice"));
    place("Haul Rate", box(txtHaulRate, "txtHaulRate"));
    place("Freight Included", box(txtIncludeTrucking, "txtIncludeTrucking"));
    place("Hauler", box(txtVendor, "txtVendor"));
    place("Zone", box(txtZone, "txtZone"));
    place("Material Sales", box(txtMaterial, "txtMaterial"));
    place("Hauling", box(txtHauling, "txtHauling"));
    place("Surcharge", box(txtMisc1, "txtMisc1"));
    place("Surcharge Rate", box(txtMisc1Rate, "txtMisc1Rate"));
    place("Product or Env. Fee", box(txtMisc2, "txtMisc2"));
    place("Product or Env. Rate", box(txtMisc2Rate, "txtMisc2Rate"));
    place("Additional Fee", box(txtMisc3, "txtMisc3"));
    // The fee as typed stays in its box (a percent stays a percent); its amount shows beside it.
    place("Additional Fee Amount", box(txtMisc3Amount, "txtMisc3Amount"));
    txtMisc3Amount->setReadOnly(true);
    txtMisc3Amount->setFocusPolicy(Qt::NoFocus);
    place("Loader Fee", box(txtMisc4, "txtMisc4"));
    place("Load Rate", box(txtMisc4Rate, "txtMisc4Rate"));
    place("Pallet Charge", box(txtMisc5, "txtMisc5"));
    place("Pallet Rate", box(txtMisc5Rate, "txtMisc5Rate"));
    place("Sales Tax", box(txtSalesTax, "txtSalesTax"));
    place("Tax Rate", box(txtTaxRate, "txtTaxRate"));
    place("Tax Group", box(txtTaxGroup, "txtTaxGroup"));
    place("Total", box(txtTotal, "txtTotal"));
    place("Ordered", box(txtOrdered, "txtOrdered"));
    place("Shipped", box(txtShipped, "txtShipped"));
    place("Remaining", box(txtRemain, "txtRemain"));
    place("Today", box(txtToday, "txtToday"));
    place("Delivery", box(txtDelivery1_2, "txtDelivery1_2"), true);
    place("Delivery 3-4", box(txtDelivery3_4, "txtDelivery3_4"), true);
    // The weigh master types over the money boxes and the texts saved as typed; the other boxes
    // show the ticket and take no typing, and look so.
    const QLineEdit *typed[] = {txtPrice, txtHaulRate, txtZone, txtMisc3, txtPO, txtReleaseNo, txtDelivery1_2, txtDelivery3_4};
    for (QLineEdit *shown : findChildren<QLineEdit *>()) {
        if (std::find(std::begin(typed), std::end(typed), shown) != std::end(typed))
            continue;
        shown->setReadOnly(true);
        QPalette look = shown->palette();
        look.setBrush(QPalette::Base, look.window());
        shown->setPalette(look);
    }

    auto *buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    CmdRecalc = new QPushButton(QStringLiteral("&Recalculate"), this);
    CmdSavePrint = new QPushButton(QStringLiteral("&Save and Print"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CmdRecalc->setObjectName(QStringLiteral("CmdRecalc"));
    CmdSavePrint->setObjectName(QStringLiteral("CmdSavePrint"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    for (QPushButton *button : {CmdRecalc, CmdSavePrint, cmdCancel}) {
        button->setAutoDefault(true); // Enter presses the button that has the focus
        buttons->addWidget(button);
    }
}

void frmTickPrint::placeNear(const QWidget *window)
{
    // The size that shows every box.
    m_boxes->setMinimumSize(m_boxes->widget()->sizeHint());
    const QSize whole = sizeHint();
    m_boxes->setMinimumSize(0, 0);
    const QRect room = ScreenPlace::room(*this, window);
    const QMargins frame = ScreenPlace::frameMargins(*this);
    QSize size = whole;
    if (!room.isEmpty()) {
        const QSize most = room.size().shrunkBy(frame);
        // A side cut short scrolls, and its scroll bar takes room from the other side.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (size.width() > most.width())
            size.rheight() += bar;
        if (size.height() > most.height())
            size.rwidth() += bar;
        size = size.boundedTo(most);
    }
    resize(size);
    // Just below the top left corner of the ticketing window, wholly on its screen.
    ScreenPlace::placeNear(*this, window);
}

bool frmTickPrint::TakeTicket(const TicketValues &ticket, const TicketPrintSources &sources, const ReviewTables &tables)
{
    m_sources = sources;
    m_salesGrid = tables.Sales;
    m_zoneGrid = tables.Zones;
    m_taxGroupGrid = tables.TaxGroups;
    m_site = tables.Site;
    m_saved = false;
    // The boxes saved into the sales record take no more than their columns hold.
    const TickGridForm *sales = m_salesGrid.data();
    m_limits = SalesColumns::typedLimits([&](int column) { return sales ? sales->ReadLength(column) : 0; });
    m_typed = SalesColumns::typedTextsOf(ticket, m_limits);
    m_money = std::make_unique<TicketMoney>(ticket, sources, tables.Found);
    return PriceWith(m_money->Shown());
}

bool frmTickPrint::PriceWith(const MoneyEntries &entries)
{
    // A zone typed is a code of the zone file: no longer than its code column (column 3).
    const TickGridForm *zones = m_zoneGrid.data();
    const int zoneWidth = zones && zones->Cols() > 3 ? zones->ReadLength(3) : 0;
    const auto refused =
        m_money->Figure(entries, MoneyTables{m_zoneGrid.data(), m_taxGroupGrid.data(), m_site, zoneWidth});
    m_money->ZoneInto(m_sources);
    if (refused)
        tell(*refused);
    else if (!m_money->Notice().isEmpty())
        tell(m_money->Notice());
    return !refused;
}

MoneyEntries frmTickPrint::TypedEntries() const
{
    return {txtPrice->text(), txtHaulRate->text(), txtZone->text(), txtMisc3->text()};
}

bool frmTickPrint::TakeTypedTexts()
{
    if (m_saved)
        return true;
    using Texts = SalesColumns::TypedTexts;
    const std::tuple<const char *, QLineEdit *, int, QString Texts::*> widths[] = {
        {"P.O.", txtPO, m_limits.PO, &Texts::PO},
        {"Release No.", txtReleaseNo, m_limits.Release, &Texts::Release},
        {"Delivery", txtDelivery1_2, m_limits.Delivery1_2, &Texts::Delivery1_2},
        {"Delivery", txtDelivery3_4, m_limits.Delivery3_4, &Texts::Delivery3_4}};
    // A text longer than its column is refused; that box shows what it held, the others keep
    // what was typed into them.
    for (const auto &[name, box, width, kept] : widths)
        if (const QString why = TypedValue::Refusal({TypedValue::Kind::Text, 0, width}, box->text()); !why.isEmpty()) {
            tell(QStringLiteral("%1 \"%2\" %3; it was not taken.").arg(QLatin1String(name), box->text(), why));
            box->setText(m_typed.*kept);
            return false;
        }
    m_typed = {txtPO->text(), txtReleaseNo->text(), txtDelivery1_2->text(), txtDelivery3_4->text()};
    return true;
}

void frmTickPrint::ShowTicket(const TicketValues &ticket, const TicketPrintSources &sources, const ReviewTables &tables)
{
    // The window that asks for the review (the ticketing window); just after a message box has
    // closed no window is active yet.
    const QWidget *asking = ScreenPlace::opener(this);
    TakeTicket(ticket, sources, tables);
    Form_Load();
    if (asking != this)
        placeNear(asking);
    show();
    raise();
    activateWindow();
}

void frmTickPrint::Form_Load()
{
    if (!m_money)
        return;
    const TicketValues &t = m_money->Ticket();
    txtCustName->setText(t.TicketCustName);
    txtCust->setText(t.TicketCust);
    txtRecordType->setText(t.TicketRecordType);
    txtJobNo->setText(t.TicketJob);
    txtJobDesc->setText(t.TicketJobDesc);
    lblDate->setText(dateText(t.TicketDate));
    lblTicket->setText(t.TicketNumber);
    lblTime->setText(timeText(t.TicketTimeLeave));
    txtProduct->setText(t.TicketProduct);
    txtPO->setText(m_typed.PO);
    txtFOB->setText(t.TicketHaulCode);
    const MoneyEntries shown = m_money->Shown();
    txtPrice->setText(shown.Price);
    txtIncludeTrucking->setText(t.TicketFreightIncluded);
    txtMaterial->setText(number(t.TicketAmount));
    txtHauling->setText(number(t.TicketFreightTotal));
    txtSalesTax->setText(number(t.TicketTax));
    txtTotal->setText(number(t.TicketTotalAll));
    txtHaulRate->setText(shown.HaulRate);
    txtMisc1->setText(number(t.TicketMisc1));
    txtMisc2->setText(number(t.TicketMisc2));
    txtMisc3->setText(shown.Fee);
    txtMisc3Amount->setText(number(t.TicketMisc3));
    txtMisc4->setText(number(t.TicketMisc4));
    txtMisc5->setText(number(t.TicketMisc5));
    txtTaxRate->setText(m_money->TaxRateText());
    txtTaxGroup->setText(t.TicketTaxGroup);
    txtZone->setText(shown.Zone);
    txtGross->setText(number(t.TicketGross));
    txtTare->setText(number(t.TicketTare));
    txtNet->setText(number(t.TicketNet));
    // The load's tons by its weight: a product sold by count holds its count in the tons value,
    // and shows it as the quantity beside its unit.
    txtTons->setText(number(TicketRounding::tonsFromPounds(t.TicketNet)));
    txtUM->setText(t.TicketUM);
    txtQty->setText(number(t.TicketQty));
    txtOrdered->setText(number(t.TicketOrdered));
    txtRemain->setText(number(t.TicketRemaining));
    txtShipped->setText(number(t.TicketShipped));
    txtToday->setText(number(t.TicketToday));
    txtTruck->setText(t.TicketTruck);
    txtVendor->setText(t.TicketVendor);
    txtReleaseNo->setText(m_typed.Release);
    txtPalletQty->setText(number(t.TicketPalletQty));
    txtDelivery1_2->setText(m_typed.Delivery1_2);
    txtDelivery3_4->setText(m_typed.Delivery3_4);
    txtWeighMaster->setText(m_sources.WeighMaster);
    txtDriver->setText(m_sources.Truck.TruckDriver);
    for (QLineEdit *empty : {txtProdDesc, txtMisc1Rate, txtMisc2Rate, txtMisc4Rate, txtMisc5Rate})
        empty->clear();
    // Every box as wide as the text it holds, shown from its beginning.
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        box->setMinimumWidth(std::max(MinBoxWidth, widthShowing(*box)));
        box->setCursorPosition(0);
    }
}

void frmTickPrint::CmdRecalc_Click()
{
    if (!m_money)
        return;
    if (!TakeTypedTexts())
        return;
    if (m_saved) {
        tell(QStringLiteral("Ticket %1 is saved: its money is not changed any more.").arg(m_money->Ticket().TicketNumber));
    } else {
        PriceWith(TypedEntries());
    }
    Form_Load();
}

bool frmTickPrint::SaveTicket()
{
    if (m_saved) {
        tell(QStringLiteral("Ticket %1 is saved already: it was not saved or printed again. Reprint a Ticket prints "
                            "it from the sales table.")
                 .arg(m_money->Ticket().TicketNumber));
        return false;
    }
    // A ticket whose weights make no load is never saved, however its weights got there.
    if (const QString bad = WeighingRules::WeightsRefusal(m_money->Ticket()); !bad.isEmpty()) {
        tell(bad + QStringLiteral(" The ticket was not saved or printed."));
        return false;
    }
    TicketValues ticket = m_money->Ticket();
    SalesColumns::takeTypedTexts(ticket, m_typed, m_limits);
    SalesRecord filled;
    if (const auto bad = FillSalesRecord(ticket, filled)) {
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
    if (!grid.RowRefusal(0, cells).isEmpty()) {
        tell(QStringLiteral("Ticket number %1 is already used by a saved ticket: this ticket was not saved or printed.")
                 .arg(Sales.SalesTicket));
        return false;
    }
    const int cols = std::min<int>(grid.Cols(), cells.size());
    grid.SetRows(grid.Rows() + 1);
    const int row = grid.Rows() - 1;
    grid.model()->SetRowCells(row, 0, cells.constData(), cols);
    grid.AddEditedRow(row, QStringLiteral("A"));
    // Written to the sales file at once: a printed ticket is never only on paper. A ticket whose
    // values the sales record cannot hold is taken out of the table again and not saved: it stays
    // open to be corrected and saved. One that cannot be written for want of the disk is reported
    // and stays in the table's edits for the next save.
    QString failure;
    bool valuesDoNotFit = false;
    if (!grid.SaveAndLogEdits(&failure, &valuesDoNotFit) && valuesDoNotFit) {
        grid.UndoEdit();
        Prompts::message(QStringLiteral("Ticket %1 was not saved or printed:\n%2\nCorrect the ticket and save it again.")
                             .arg(Sales.SalesTicket.trimmed(), failure),
                         QStringLiteral("Ticket Not Saved"), PromptButtons::Ok, PromptIcon::Exclamation);
        return false;
    }
    // What prints is what is saved (a text in the capitals the sales file holds it in).
    Sales = savedRecord(grid, row);
    m_saved = true;
    if (!failure.isEmpty())
        Prompts::message(QStringLiteral("Ticket %1 was not saved to the sales file:\n%2\nThe ticket is kept in the sales "
                                        "table and is saved with the next save of the sales file (at Exit at the latest).")
                             .arg(Sales.SalesTicket.trimmed(), failure),
                         QStringLiteral("Ticket Not Saved"), PromptButtons::Ok, PromptIcon::Critical);
    emit TicketSaved(Sales.SalesTicket);
    return true;
}

void frmTickPrint::CmdSavePrint_Click()
{
    if (!m_money)
        return;
    // What is saved is the money of the boxes as they stand, typed entries included.
    if (!TakeTypedTexts())
        return;
    if (!m_saved && !PriceWith(TypedEntries())) {
        Form_Load();
        return;
    }
    Form_Load();
    if (SaveTicket())
        PrintTicketOnly();
}

bool frmTickPrint::SaveForLater(const TicketValues &ticket, const TicketPrintSources &sources, const ReviewTables &tables)
{
    const bool priced = TakeTicket(ticket, sources, tables);
    Form_Load();
    return priced && SaveTicket();
}

bool frmTickPrint::Reprint(TickGridForm &salesGrid, int row, const TicketPrintSources &sources)
{
    if (row < 1 || row >= salesGrid.Rows())
        return false;
    // A row the table loaded in part is read in full: every saved value prints.
    Sales = savedRecord(salesGrid, row);
    m_sources = sources;
    return PrintTicketOnly();
}

bool frmTickPrint::PrintTicketOnly()
{
    const QStringList problems = FillTicketFieldValues(Sales, m_sources, Fields);
    for (const QString &problem : problems)
        tell(problem);
    // Ctrl held down opens the layout designer instead of printing; the weigh master is told
    // that the ticket waits unprinted and how to print it.
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier)) {
        tell(QStringLiteral("Ticket %1 is saved and was not printed: Ctrl was held down, which opens the ticket "
                            "layout designer instead. Reprint a Ticket prints it.")
                 .arg(Sales.SalesTicket.trimmed()));
        TicketLayout::openDesigner(2); // a window of its own, deleted when closed
        return false;
    }
    // Every print reads the layout afresh and fills it with this ticket's values.
    delete m_layout;
    m_layout = new TicketLayout;
    m_layout->lTicketID = 2;
    m_layout->bEditMode = false;
    m_layout->fieldTexts = Fields.valueTexts();
    // The job name keeps the letters and digits of the ticket number.
    m_layout->docName = NextDocName.isEmpty()
                            ? QStringLiteral("Ticket") + Sales.SalesTicket.trimmed().remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")))
                            : NextDocName;
    NextDocName.clear();
    if (!m_layout->LoadTicket(QString()))
        return false;
    ScreenPlace::placeNear(*m_layout, this);
    m_layout->show();
    return PrintTicketLayout(*m_layout);
}

void frmTickPrint::cmdCancel_Click() { hide(); }
