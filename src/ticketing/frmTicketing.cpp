// The ticketing window's controls, its load step and its one instance.
#include "ticketing/frmTicketing.h"

#include "grid/TickGridForm.h"
#include "startup/TicketingMain.h"
#include "ticketing/core/MoneyChain.h"
#include "ticketing/core/TicketInProgress.h"
#include "platform/core/VbNumbers.h"
#include "ticketing/core/TicketRounding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Set by the constructor and cleared by the destructor. It does not own the window.
frmTicketing *theWindow = nullptr;

QLabel *heading(const QString &text, QWidget *parent)
{
    // A label's font can only be read through font(), so a copy is made bold and set back.
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *valueLabel(QWidget *parent, const QString &toolTip = QString())
{
    auto *label = new QLabel(parent);
    // The minimum width keeps the sunken frame visible as a box while the label has no text.
    label->setMinimumWidth(70);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(toolTip);
    return label;
}

// The label before a control; its text names the control to screen readers and to the tools that
// read the window through its accessibility (a list, named there by its entry, is described by it).
QLabel *caption(const QString &text, QWidget *control)
{
    // Trimmed because some captions carry trailing blanks, such as "Net " and "Pallets ", which do
    // not belong in a name.
    control->setAccessibleName(text.trimmed());
    control->setAccessibleDescription(text.trimmed());
    // The control must already have a parent, which the label shares. Adding both to a group box's
    // layout then moves them into that box.
    return new QLabel(text, control->parentWidget());
}

QLineEdit *weightBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(110);
    return box;
}
} // namespace

// Builds and connects the controls but loads nothing; Form_Initialize does that. The controls must
// exist before connectControls can use their pointers.
frmTicketing::frmTicketing(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTicketing"));
    setWindowTitle(QStringLiteral("DAVUVAVA"));
    createControls();
    connectControls();
    theWindow = this;
}

frmTicketing::~frmTicketing()
{
    // Another window may have been constructed since and taken the pointer, so only this window's
    // own entry is cleared.
    if (theWindow == this)
        theWindow = nullptr;
    // Closing the window moves the focus out of its controls: nothing of it may answer any more.
    disconnect(qApp, nullptr, this, nullptr);
    // Qt destroys the child widgets after this body, when the frmTicketing part is already gone,
    // so a signal sent then must not reach its slots. findChildren also goes into the group boxes.
    for (QWidget *control : findChildren<QWidget *>())
        control->blockSignals(true);
    // A QPointer turns null when its grid has been destroyed earlier, and deleting null does
    // nothing, so grids that are already closed need no check.
    for (QPointer<TickGridForm> *grid : {&ProductGrid, &JobGrid, &CustGrid, &TruckGrid, &JPDGrid, &TaxGroupGrid,
                                         &ZoneGrid, &OrdersGrid, &SalesGrid})
        delete grid->data();
}

// Null before a window is constructed and after it is destroyed, so callers must check it.
frmTicketing *frmTicketing::current() { return theWindow; }

QComboBox *frmTicketing::newList()
{
    auto *list = new QComboBox(this);
    // NoInsert keeps typed text from being added to the list as a new entry when Enter is pressed.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(20);
    // Together with the size policy below, this sets the width from 40 characters instead of the
    // longest entry, so filling the list does not resize the window.
    list->setMinimumContentsLength(40);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Entries are fixed-width on the left, so they line up in a fixed-pitch font.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // An editable list gets a completer from Qt that would extend a typed code to a matching
    // entry. It can be removed only after setEditable has created the edit line.
    list->setCompleter(nullptr);
    return list;
}

// Creates the controls first and lays them out afterwards. Qt's default tab order follows the
// order of creation, so moving a `new` line can change how the Tab key travels.
void frmTicketing::createControls()
{
    QUVTitleLabel = heading(QStringLiteral("DAVUVAVA Truck Scale Ticketing"), this);
    QFont titleFont = QUVTitleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    QUVTitleLabel->setFont(titleFont);
    lblTicketNo = valueLabel(this);
    lblTicketNo->setAccessibleDescription(QStringLiteral("Ticket number")); // its name is the number
    lblDateLabel = new QLabel(QStringLiteral("Date Here"), this);

    lblComPort = new QLabel(QStringLiteral("ComPort:"), this);
    ComboComPorts = newList();
    // Replaces the 40 characters set by newList, so the port list is narrower than the others.
    ComboComPorts->setMinimumContentsLength(20);
    ComboTrucks = newList();
    // This is the box's real text and not a placeholder hint, so code reading ComboTrucks finds
    // these words until a truck is entered.
    ComboTrucks->setEditText(QStringLiteral("Enter or Select a Truck"));
    ComboCustomers = newList();
    ComboJobs = newList();
    ComboProducts = newList();

    // Radio buttons with the same parent normally switch each other off. With that turned off
    // below, choosing one no longer clears the other two, and code has to do it.
    OptFOB = new QRadioButton(QStringLiteral("FOB"), this);
    OptDelivered = new QRadioButton(QStringLiteral("Delivered"), this);
    optPlaced = new QRadioButton(QStringLiteral("Placed"), this);
    for (QRadioButton *option : {OptFOB, OptDelivered, optPlaced})
        option->setAutoExclusive(false); // all three may be off

    txtCustPO = new QLineEdit(this);
    txtReleaseNo = new QLineEdit(this);
    txtDelivery = new QLineEdit(this);
    txtGrossLb = weightBox(this);
    txtTareLb = weightBox(this);
    txtNetLb = weightBox(this);
    txtNetLb->setReadOnly(true); // worked out from the gross and the tare, never typed
    txtPalletQty = weightBox(this);
    const QString recalculated = QStringLiteral("This value may be Re-Calculated  in Print Preview");
    lblGrossTons = valueLabel(this, recalculated);
    lblTareTons = valueLabel(this, recalculated);
    lblNetTons = valueLabel(this, recalculated);

    lblQtyOrdered = valueLabel(this);
    lblQtyDelivered = valueLabel(this);
    lblQtyRemaining = valueLabel(this);
    lblLoadsOrdered = valueLabel(this);
    lblQtyOrderedToday = valueLabel(this);
    lblQtyDeliveredToday = valueLabel(this);
    lblQtyRemainingToday = valueLabel(this);
    lblLoadsOrderedToday = valueLabel(this);

    // The letter after & is the button's Alt key, and && shows a plain ampersand. The letters used
    // here (I, W, P, C, E, K, S, J) are all different; with a shared letter, the key would no
    // longer press one button directly.
    CmdWeighIn = new QPushButton(QStringLiteral("  Weigh   &In"), this);
    cmdWeighOut = new QPushButton(QStringLiteral(" &Weigh Out"), this);
    CmdAssignTruck = new QPushButton(QStringLiteral("Save Truck"), this);
    cmdPricePreview = new QPushButton(QStringLiteral("&Price && Preview"), this);
    CmdClearScreen = new QPushButton(QStringLiteral("&Clear Screen"), this);
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    CmdDoTrucks = new QPushButton(QStringLiteral("Truc&ks"), this);
    CmdDoCustomers = new QPushButton(QStringLiteral("Cu&stomers"), this);
    CmdDoJobs = new QPushButton(QStringLiteral("&Jobs"), this);
    CmdDoPricing = new QPushButton(QStringLiteral("Pricing"), this);
    CmdChangeTicket = new QPushButton(QStringLiteral("Change a Ticket"), this);
    CmdViewOrders = new QPushButton(QStringLiteral("View Orders"), this);
    CmdReprintTicket = new QPushButton(QStringLiteral("Reprint a Ticket"), this);
    cmdCF4 = new QPushButton(QStringLiteral("Save to  Print Later (cF4)"), this);
    // Set after the caption, because setText replaces a button's shortcut. Changing this caption
    // later would drop Ctrl+F4.
    cmdCF4->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4)); // the key its caption names
    for (QPushButton *weigh : {CmdWeighIn, cmdWeighOut, cmdPricePreview})
        weigh->setMinimumHeight(40);
    // Enter presses a focused button as Space does, so a ticket can be done from the keyboard.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(true);
    lblMessage = new QLabel(this);
    lblMessage->setWordWrap(true);

    // Header: title, ticket number and date.
    auto *header = new QHBoxLayout;
    // The stretch of 1 gives the title the spare width and so pushes the ticket number and date to
    // the right.
    header->addWidget(QUVTitleLabel, 1);
    header->addWidget(new QLabel(QStringLiteral("Ticket No."), this));
    header->addWidget(lblTicketNo);
    header->addSpacing(12);
    header->addWidget(lblDateLabel);

    // The ticket: scale port, truck, customer, job, product, haul code and texts.
    auto *ticket = new QGroupBox(this);
    auto *ticketLayout = new QGridLayout(ticket);
    // The grid row being filled. The caption uses `line` and the control beside it uses `line++`,
    // so a new row must keep this pair or the controls overlap.
    int line = 0;
    ticketLayout->addWidget(lblComPort, line, 0);
    ticketLayout->addWidget(ComboComPorts, line++, 1, Qt::AlignLeft);
    ticketLayout->addWidget(caption(QStringLiteral("Truck"), ComboTrucks), line, 0);
    ticketLayout->addWidget(ComboTrucks, line++, 1);
    ticketLayout->addWidget(caption(QStringLiteral("Customer"), ComboCustomers), line, 0);
    ticketLayout->addWidget(ComboCustomers, line++, 1);
    ticketLayout->addWidget(caption(QStringLiteral("Job"), ComboJobs), line, 0);
    ticketLayout->addWidget(ComboJobs, line++, 1);
    ticketLayout->addWidget(caption(QStringLiteral("Product"), ComboProducts), line, 0);
    ticketLayout->addWidget(ComboProducts, line++, 1);
    // The three haul options share one grid row through a layout of their own, and the stretch at
    // its end keeps them together on the left.
    auto *haul = new QHBoxLayout;
    haul->addWidget(OptFOB);
    haul->addWidget(OptDelivered);
    haul->addWidget(optPlaced);
    haul->addStretch();
    ticketLayout->addLayout(haul, line++, 1);
    ticketLayout->addWidget(new QLabel(QStringLiteral("Customer P.O.:"), this), line, 0);
    ticketLayout->addWidget(txtCustPO, line++, 1);
    ticketLayout->addWidget(new QLabel(QStringLiteral("Trailer/Driver/Release#:"), this), line, 0);
    ticketLayout->addWidget(txtReleaseNo, line++, 1);
    ticketLayout->addWidget(new QLabel(QStringLiteral("Delivery Info:"), this), line, 0);
    ticketLayout->addWidget(txtDelivery, line++, 1);
    // The second column takes the extra width, so the lists and text boxes grow with the window
    // and the captions do not.
    ticketLayout->setColumnStretch(1, 1);

    // Weights in pounds and tons.
    auto *weights = new QGroupBox(this);
    auto *weightLayout = new QGridLayout(weights);
    weightLayout->addWidget(heading(QStringLiteral("Weight Lb"), this), 0, 1);
    weightLayout->addWidget(heading(QStringLiteral("Tons/Quantity"), this), 0, 2);
    // Each row holds a caption, its pound box and its tons label. Pallets have no tons, so that
    // label is null and the loop has to test for it.
    const std::pair<const char *, std::pair<QLineEdit *, QLabel *>> weightRows[] = {
        {"Gross", {txtGrossLb, lblGrossTons}},
        {"Tare", {txtTareLb, lblTareTons}},
        {"Net ", {txtNetLb, lblNetTons}},
        {"Pallets ", {txtPalletQty, nullptr}},
    };
    // Row 0 holds the column headings.
    int weightLine = 1;
    for (const auto &[name, controls] : weightRows) {
        // caption() also gives the box its accessible name, so each box in the table is named
        // without a further step.
        weightLayout->addWidget(caption(QString::fromLatin1(name), controls.first), weightLine, 0);
        weightLayout->addWidget(controls.first, weightLine, 1);
        if (controls.second)
            weightLayout->addWidget(controls.second, weightLine, 2);
        ++weightLine;
    }

    // Order totals.
    auto *orders = new QGroupBox(this);
    auto *orderLayout = new QGridLayout(orders);
    orderLayout->addWidget(heading(QStringLiteral("Today"), this), 0, 1);
    orderLayout->addWidget(heading(QStringLiteral("Total"), this), 0, 2);
    // In each pair today's label comes first and the total second, matching the headings above;
    // swapped, the figures would appear under the wrong heading.
    const std::pair<const char *, std::pair<QLabel *, QLabel *>> orderRows[] = {
        {"Quantity Ordered", {lblQtyOrderedToday, lblQtyOrdered}},
        {"Quantity Delivered", {lblQtyDeliveredToday, lblQtyDelivered}},
        {"Quantity Remaining", {lblQtyRemainingToday, lblQtyRemaining}},
        {"Loads Ordered", {lblLoadsOrderedToday, lblLoadsOrdered}},
    };
    int orderLine = 1;
    for (const auto &[name, labels] : orderRows) {
        orderLayout->addWidget(new QLabel(QString::fromLatin1(name), this), orderLine, 0);
        orderLayout->addWidget(labels.first, orderLine, 1);
        orderLayout->addWidget(labels.second, orderLine, 2);
        ++orderLine;
    }

    auto *weighButtons = new QHBoxLayout;
    for (QPushButton *button : {CmdWeighIn, cmdWeighOut, cmdPricePreview})
        weighButtons->addWidget(button);

    auto *right = new QVBoxLayout;
    right->addWidget(weights);
    right->addLayout(weighButtons);
    right->addWidget(CmdAssignTruck);
    right->addWidget(orders);
    right->addStretch();

    auto *middle = new QHBoxLayout;
    // Spare width is shared 3 to 2 between the ticket and the right-hand column.
    middle->addWidget(ticket, 3);
    middle->addLayout(right, 2);

    // Master files and the other commands.
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {CmdDoTrucks, CmdDoCustomers, CmdDoJobs, CmdDoPricing, CmdChangeTicket,
                                CmdViewOrders, CmdReprintTicket, cmdCF4})
        commands->addWidget(button);
    // Keeps Clear Screen and Exit at the right end, apart from the other commands.
    commands->addStretch();
    commands->addWidget(CmdClearScreen);
    commands->addWidget(cmdExit);

    // The only one of the nested layouts built with the form as its parent. Adding the header,
    // middle and command rows to it gives it ownership of them and places their widgets in the
    // form.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(middle);
    layout->addWidget(lblMessage);
    layout->addLayout(commands);

    // Each control is found by its name, by tests and by tools that read the window.
    const std::pair<QWidget *, const char *> named[] = {
        {lblTicketNo, "lblTicketNo"}, {lblDateLabel, "lblDateLabel"}, {ComboComPorts, "ComboComPorts"},
        {ComboTrucks, "ComboTrucks"}, {ComboCustomers, "ComboCustomers"}, {ComboJobs, "ComboJobs"},
        {ComboProducts, "ComboProducts"}, {OptFOB, "OptFOB"}, {OptDelivered, "OptDelivered"},
        {optPlaced, "optPlaced"}, {txtCustPO, "txtCustPO"}, {txtReleaseNo, "txtReleaseNo"},
        {txtDelivery, "txtDelivery"}, {txtGrossLb, "txtGrossLb"}, {txtTareLb, "txtTareLb"},
        {txtNetLb, "txtNetLb"}, {txtPalletQty, "txtPalletQty"}, {lblGrossTons, "lblGrossTons"},
        {lblTareTons, "lblTareTons"}, {lblNetTons, "lblNetTons"}, {CmdWeighIn, "CmdWeighIn"},
        {cmdWeighOut, "cmdWeighOut"}, {CmdAssignTruck, "CmdAssignTruck"}, {cmdPricePreview, "cmdPricePreview"},
        {CmdClearScreen, "CmdClearScreen"}, {cmdExit, "cmdExit"}, {CmdDoTrucks, "CmdDoTrucks"},
        {CmdDoCustomers, "CmdDoCustomers"}, {CmdDoJobs, "CmdDoJobs"}, {CmdDoPricing, "CmdDoPricing"},
        {CmdChangeTicket, "CmdChangeTicket"}, {CmdViewOrders, "CmdViewOrders"},
        {CmdReprintTicket, "CmdReprintTicket"}, {cmdCF4, "cmdCF4"}, {lblMessage, "lblMessage"}};
    for (const auto &[control, name] : named)
        control->setObjectName(QLatin1String(name));
}

// Kept out of the constructor, so the caller must run it once the window is built. Loading comes
// first, as it sets the ticket number and the shared date and shows the window.
void frmTicketing::Form_Initialize()
{
    Form_Load();
    NewScreen();
}

void frmTicketing::Form_Load()
{
    // These are references to shared objects, not copies: the date and ticket number set below are
    // seen by all code that uses the shared ticket.
    TicketingMain &tm = TicketingMain::instance();
    TicketInProgress &state = TicketInProgress::shared();
    TicketValues &ticket = state.Ticket;
    // Today's date as the day (no time part), shown in the short date format.
    state.TodayDate = QDate::currentDate();
    lblDateLabel->setText(QLocale().toString(state.TodayDate, QLocale::ShortFormat));
    cmdPricePreview->setEnabled(false);
    // Numbers go on after the highest used: the control record's, or a ticket the sales file
    // holds beyond it.
    TickGridForm sales;
    // The grid is a local that is gone when this function returns, so nothing may keep a pointer
    // to it. It has to be read before HighestSavedTicket and FitTypedBoxes use it.
    ReadSalesHidden(sales);
    // With 5000 in the control record and 5003 as the highest saved ticket, the new number is
    // 5004. The type is given to std::max because both arguments must have the same one.
    ticket.TicketNumber = QString::number(std::max<qint64>(tm.Control.LastTicketNo, HighestSavedTicket(sales)) + 1);
    FitTypedBoxes(sales);
    lblTicketNo->setText(ticket.TicketNumber);

    txtGrossLb->setText(QString::number(ticket.TicketGross));
    ShowGrossTons = TicketRounding::tonsFromPounds(ticket.TicketGross);
    lblGrossTons->setText(QString::number(ShowGrossTons));
    // Rounded to whole tons, with an exact half going to the even number: 25000 lb is 12.5 tons
    // and shows 12, while 27000 lb is 13.5 and shows 14.
    ShowTareTons = int32_t(VbNumbers::divideHalfEven(ticket.TicketTare, 2000, 0).units);
    txtTareLb->setText(QString::number(ticket.TicketTare));
    lblTareTons->setText(QString::number(ShowTareTons));
    // Widened to 64 bits before subtracting, so that the difference of two 32-bit weights cannot
    // overflow.
    txtNetLb->setText(QString::number(qint64(ticket.TicketGross) - ticket.TicketTare));
    // Taken from the two tons figures set above, so both must be worked out first.
    ShowNetTons = ShowGrossTons - ShowTareTons;
    lblNetTons->setText(QString::number(ShowNetTons));

    // Only "N", in either case, switches the pallet box off; a blank or any other setting leaves
    // it usable.
    txtPalletQty->setEnabled(tm.Control.EnviroFeeOn.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0);
    // Shown before the focus is set, because a control in a hidden window cannot take the keyboard
    // focus until it is visible.
    show();
    // With port setting "B" the work starts at the port list; with any other it starts at the
    // truck.
    if (tm.Control.ComPortSetting.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0)
        ComboComPorts->setFocus();
    else
        ComboTrucks->setFocus();
}

// Ignoring the event keeps Qt from closing the window itself, so the window's close button and the
// Exit button both go through cmdExit_Click.
void frmTicketing::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the program as Exit does, once a scale reading has ended.
    event->ignore();
    // During a reading only the wish to exit is noted, since leaving now would take the window
    // away from under the code that is reading. Closing again meanwhile just sets the same flag.
    if (m_readingScale)
        m_exitAfterReading = true;
    else
        cmdExit_Click();
}
