// The ticketing window's plain controls: the text boxes, the FOB/delivered options, the keys of
// the five lists and the checks made when the focus leaves a list.
#include "ticketing/frmTicketing.h"

#include "grid/GridShared.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"
#include "startup/TicketingMain.h"
#include "platform/core/BlankSetting.h"
#include "grid/TickGridForm.h"
#include "ticketing/ChoiceLists.h"
#include "ticketing/core/GridScans.h"
#include "ticketing/core/TicketInProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Key codes of the window system, as the list handlers receive them.
constexpr int vbKeyReturn = 13;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyUp = 38;
constexpr int vbKeyDown = 40;

int keyCode(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Down:
        return vbKeyDown;
    default:
        return event->key();
    }
}

// The number at the start of a text as a whole number (halves to even); 0 when there is none
// or it does not fit.

} // namespace

void frmTicketing::connectControls()
{
    connect(CmdWeighIn, &QPushButton::clicked, this, &frmTicketing::CmdWeighIn_Click);
    connect(cmdWeighOut, &QPushButton::clicked, this, &frmTicketing::cmdWeighOut_Click);
    connect(CmdAssignTruck, &QPushButton::clicked, this, &frmTicketing::CmdAssignTruck_Click);
    connect(CmdClearScreen, &QPushButton::clicked, this, &frmTicketing::CmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTicketing::cmdExit_Click);
    connect(cmdPricePreview, &QPushButton::clicked, this, &frmTicketing::cmdPricePreview_Click);
    connect(CmdViewOrders, &QPushButton::clicked, this, &frmTicketing::CmdViewOrders_Click);
    connect(CmdDoCustomers, &QPushButton::clicked, this, &frmTicketing::CmdDoCustomers_Click);
    connect(CmdDoJobs, &QPushButton::clicked, this, &frmTicketing::CmdDoJobs_Click);
    connect(CmdDoTrucks, &QPushButton::clicked, this, &frmTicketing::CmdDoTrucks_Click);
    connect(CmdDoPricing, &QPushButton::clicked, this, &frmTicketing::CmdDoPricing_Click);
    connect(CmdChangeTicket, &QPushButton::clicked, this, &frmTicketing::CmdChangeTicket_Click);
    connect(CmdReprintTicket, &QPushButton::clicked, this, &frmTicketing::CmdRePrint_Click);
    connect(cmdCF4, &QPushButton::clicked, this, &frmTicketing::cmdCF4_Click);

    // An option button comes on and stays on when clicked, as the others go off.
    for (QRadioButton *option : {OptFOB, OptDelivered, optPlaced})
        connect(option, &QRadioButton::clicked, this, [this, option] { SetOption(option, true); });

    const std::pair<QComboBox *, void (frmTicketing::*)()> lists[] = {
        {ComboComPorts, &frmTicketing::ComboComPorts_Click}, {ComboTrucks, &frmTicketing::ComboTrucks_Click},
        {ComboCustomers, &frmTicketing::ComboCustomers_Click}, {ComboJobs, &frmTicketing::ComboJobs_Click},
        {ComboProducts, &frmTicketing::ComboProducts_click}};
    for (const auto &[list, click] : lists) {
        // A choice from the drop-down or by the arrow keys; Enter is taken at its key up.
        connect(list, &QComboBox::activated, this, click);
        ChoiceLists::TrackTyping(list);
        // The list takes the keys for its text box (the box's focus goes to the list).
        list->installEventFilter(this);
    }

    for (QLineEdit *box : {txtGrossLb, txtPalletQty, txtReleaseNo, txtDelivery, txtTareLb}) {
        box->installEventFilter(this);
        // What is typed is taken when the box is left too, so that nothing typed is lost.
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            if (box->text() != m_takenText.value(box))
                TakeTextBox(box);
        });
    }
    connect(txtCustPO, &QLineEdit::editingFinished, this, &frmTicketing::txtCustPO_LostFocus);
    connect(qApp, &QApplication::focusChanged, this, &frmTicketing::OnFocusChanged);
}

// ---- Events of the lists and the text boxes ----

bool frmTicketing::eventFilter(QObject *watched, QEvent *event)
{
    // During a scale reading this filter watches the whole program; only input to this window is
    // refused, and nothing else of the window's handling runs.
    if (m_readingScale)
        return RefuseDuringReading(watched, event);
    if (auto *list = qobject_cast<QComboBox *>(watched)) {
        if (event->type() == QEvent::FocusIn && list->lineEdit()) {
            // The list takes the focus first, then its text is selected: a focus that arrives after
            // the list was entered (its window activated late) leaves the prompt selected too.
            list->event(event);
            list->lineEdit()->selectAll();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (OpensDropDown(key))
                return false;
            // Typing gives the list's prompt way, wherever the click left the cursor in it.
            if (list->lineEdit() && !key->text().isEmpty() && key->text().front().isPrint() &&
                ChoiceLists::ShowsPrompt(list))
                list->lineEdit()->selectAll();
            ComboKeyDown(list, keyCode(key));
            if (keyCode(key) == vbKeyReturn) {
                m_enterDown = list;
                return true; // Enter chooses at its key up, once
            }
        } else if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            ComboKeyUp(list, keyCode(static_cast<QKeyEvent *>(event)));
        }
        return false;
    }
    // A click in a text box takes its value.
    if (auto *box = qobject_cast<QLineEdit *>(watched); box && event->type() == QEvent::MouseButtonRelease)
        TakeTextBox(box);
    return QWidget::eventFilter(watched, event);
}

void frmTicketing::TakeTextBox(QLineEdit *box)
{
    const std::pair<QLineEdit *, void (frmTicketing::*)()> clicks[] = {
        {txtGrossLb, &frmTicketing::txtGrossLb_Click}, {txtTareLb, &frmTicketing::txtTareLb_Click},
        {txtPalletQty, &frmTicketing::txtPalletQty_Click}, {txtReleaseNo, &frmTicketing::txtReleaseNo_Click},
        {txtDelivery, &frmTicketing::txtDelivery_Click}};
    m_textBefore = m_takenText.value(box);
    m_takenText.insert(box, box->text());
    for (const auto &[clicked, handler] : clicks)
        if (clicked == box)
            (this->*handler)();
}

void frmTicketing::SetTextBoxValue(QLineEdit *box, const QString &text)
{
    box->setText(text);
    m_takenText.insert(box, text);
}

bool frmTicketing::TypedTextTaken(QLineEdit *box, const QString &name, const TypedValue::Field &field,
                                  const QString &kept)
{
    const QString typed = box->text();
    const QString why = TypedValue::Refusal(field, typed);
    if (why.isEmpty())
        return true;
    TellNotTaken(name, typed, why);
    SetTextBoxValue(box, kept);
    return false;
}

void frmTicketing::TellNotTaken(const QString &name, const QString &typed, const QString &why)
{
    Prompts::message(QStringLiteral("%1 \"%2\" %3; it was not taken.").arg(name, typed, why),
                     QStringLiteral("Entry Not Taken"), PromptButtons::Ok, PromptIcon::Exclamation);
}

bool frmTicketing::CodeFound(const CodeFinder &find, const QString &code)
{
    GridScans scans; // a scan of its own: the ticket's found flags stay
    int row = 0;
    return find(scans, code, row);
}

QString frmTicketing::CodeRefusal(const TickGridForm *grid, int codeColumn, const QString &code, const CodeFinder &find)
{
    if (code.isEmpty() || CodeFound(find, code))
        return QString();
    const int width = grid && codeColumn < grid->Cols() ? grid->ReadLength(codeColumn) : 0;
    return TypedValue::Refusal({TypedValue::Kind::Code, 0, width}, code);
}

bool frmTicketing::RefusedListCode(QComboBox *list, const QString &name, const TickGridForm *grid, int codeColumn,
                                   const CodeFinder &find)
{
    if (!ChoiceLists::Typed(list))
        return false;
    const QString why = CodeRefusal(grid, codeColumn, ChoiceLists::CodeOf(list, 0), find);
    if (why.isEmpty())
        return false;
    TellNotTaken(name, list->currentText(), why);
    ChoiceLists::Untype(list);
    return true;
}

void frmTicketing::TakeTypedBoxes()
{
    TakePendingWeights();
    for (QLineEdit *box : {txtPalletQty, txtReleaseNo, txtDelivery})
        if (box->text() != m_takenText.value(box))
            TakeTextBox(box);
    txtCustPO_LostFocus();
}

void frmTicketing::txtCustPO_LostFocus()
{
    QString &po = TicketInProgress::shared().Ticket.TicketPO;
    if (TypedTextTaken(txtCustPO, QStringLiteral("Customer P.O."), {TypedValue::Kind::Text, 0, m_poWidth}, po))
        po = txtCustPO->text();
}

void frmTicketing::txtPalletQty_Click()
{
    int32_t &pallets = TicketInProgress::shared().Ticket.TicketPalletQty;
    const TypedValue::Field count{TypedValue::Kind::Count, 0, m_palletDigits};
    if (TypedTextTaken(txtPalletQty, QStringLiteral("Pallets"), count, pallets ? QString::number(pallets) : QString()))
        pallets = static_cast<int32_t>(TypedValue::Amount(count, txtPalletQty->text()).value_or(0));
}

void frmTicketing::txtReleaseNo_Click()
{
    QString &release = TicketInProgress::shared().Ticket.TicketRelease;
    if (TypedTextTaken(txtReleaseNo, QStringLiteral("Trailer/Driver/Release#"),
                       {TypedValue::Kind::Text, 0, m_releaseWidth}, release))
        release = txtReleaseNo->text();
}

void frmTicketing::txtDelivery_Click()
{
    if (!TypedTextTaken(txtDelivery, QStringLiteral("Delivery Info"), {TypedValue::Kind::Text, 0, m_deliveryWidth},
                        m_textBefore))
        return;
    TicketValues &ticket = TicketInProgress::shared().Ticket;
    const QString text = txtDelivery->text();
    ticket.TicketDeliver1 = text.mid(0, 30);
    ticket.TicketDeliver2 = text.mid(30, 30);
    ticket.TicketDeliver3 = text.mid(60, 30);
    ticket.TicketDeliver4 = text.mid(90, 30);
}

// ---- FOB, delivered and placed ----

void frmTicketing::SetOption(QRadioButton *option, bool on)
{
    option->setChecked(on);
    if (!on)
        return;
    for (QRadioButton *other : {OptFOB, OptDelivered, optPlaced})
        if (other != option)
            other->setChecked(false);
    if (option == OptFOB)
        OptFOB_Click();
    else if (option == OptDelivered)
        OptDelivered_Click();
}

void frmTicketing::OptFOB_Click()
{
    TicketInProgress::shared().Ticket.TicketHaulCode = QStringLiteral("Y");
    if (!SettingIs(TicketingMain::instance().Options.HaulRestrictCheck, u"N"))
        EditFOB();
}

void frmTicketing::OptDelivered_Click()
{
    TicketInProgress::shared().Ticket.TicketHaulCode = QStringLiteral("O");
    if (!SettingIs(TicketingMain::instance().Options.HaulRestrictCheck, u"N"))
        EditFOB();
}

bool frmTicketing::OptDelivered_Validate()
{
    // Only a ticket with a truck and a customer needs its FOB/delivered choice.
    const TicketInProgress &state = TicketInProgress::shared();
    if (OptFOB->isChecked() || OptDelivered->isChecked() || state.CurTruck.isEmpty() || state.CurCust.isEmpty())
        return true;
    Prompts::message(QStringLiteral("Please Select FOB or Delivered Option"),
                     QStringLiteral("Delivery Option is Required  Continue!"));
    return false;
}

// ---- Lists ----

void frmTicketing::ComboKeyDown(QComboBox *list, int KeyCode)
{
    Q_UNUSED(list);
    if (KeyCode == vbKeyPageUp || KeyCode == vbKeyPageDown || KeyCode == vbKeyUp || KeyCode == vbKeyDown)
        Paging = true;
}

bool frmTicketing::OpensDropDown(const QKeyEvent *key)
{
    // Alt+Down, Alt+Up and F4 open the list's drop-down: the keys that follow go to the
    // drop-down, whose Enter is a choice, so they page nothing.
    return key->key() == Qt::Key_F4 ||
           ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && (key->modifiers() & Qt::AltModifier));
}

void frmTicketing::ComboKeyUp(QComboBox *list, int KeyCode)
{
    Paging = false;
    if (KeyCode != vbKeyReturn || m_enterDown != list)
        return;
    m_enterDown = nullptr;
    ChooseInList(list);
}

void frmTicketing::ChooseInList(QComboBox *list)
{
    if (list == ComboComPorts)
        ComboComPorts_Click();
    else if (list == ComboTrucks)
        ComboTrucks_Click();
    else if (list == ComboCustomers)
        ComboCustomers_Click();
    else if (list == ComboJobs)
        ComboJobs_Click();
    else if (list == ComboProducts)
        ComboProducts_click();
}

void frmTicketing::ComboComPorts_Click()
{
    if (Paging)
        return;
    // A port is one of the list's entries: a typed text that names none is not taken.
    if (ChoiceLists::Typed(ComboComPorts)) {
        const int entry = ComboComPorts->findText(ComboComPorts->currentText().trimmed(), Qt::MatchFixedString);
        if (entry < 0) {
            TellNotTaken(QStringLiteral("Scale port"), ComboComPorts->currentText(),
                         QStringLiteral("is not one of the list's ports"));
            ChoiceLists::Untype(ComboComPorts);
            return;
        }
        ComboComPorts->setCurrentIndex(entry);
    }
    TicketingMain::instance().CompPortToRead = ComboComPorts->currentText();
    ComboTrucks->setFocus();
}

bool frmTicketing::ComboTrucks_Validate() { return !TicketInProgress::shared().CurTruck.isEmpty(); }

bool frmTicketing::ComboCustomers_Validate()
{
    if (!TicketInProgress::shared().CurCust.isEmpty())
        return true;
    ChoiceLists::SetPrompt(ComboCustomers, QStringLiteral("Please enter a Customer or Select from List"));
    return false;
}

bool frmTicketing::ComboJobs_Validate() { return true; }

bool frmTicketing::ComboProducts_Validate()
{
    if (!TicketInProgress::shared().CurProduct.isEmpty())
        return true;
    ChoiceLists::SetPrompt(ComboProducts, QStringLiteral("Please select Product from List"));
    return false;
}

bool frmTicketing::ValidateList(QComboBox *list)
{
    if (list == ComboTrucks)
        return ComboTrucks_Validate();
    if (list == ComboCustomers)
        return ComboCustomers_Validate();
    if (list == ComboJobs)
        return ComboJobs_Validate();
    if (list == ComboProducts)
        return ComboProducts_Validate();
    return true;
}

// The focus leaving a list or the delivered option for another entry control of the ticket is
// checked; the focus stays where the check fails. The command buttons are reached freely, so
// that the weigh master is never held in a list.
void frmTicketing::OnFocusChanged(QWidget *old, QWidget *now)
{
    // A list entered shows its text selected, so that typing a code replaces its prompt.
    auto *list = qobject_cast<QComboBox *>(now);
    if (!list && now)
        list = qobject_cast<QComboBox *>(now->parentWidget());
    if (list && list->window() == this && list->lineEdit())
        list->lineEdit()->selectAll();
    if (m_validating || m_inNewScreen || !old || !now || !isVisible())
        return;
    const auto owner = [this](QWidget *w) -> QWidget * {
        for (QWidget *control : std::initializer_list<QWidget *>{ComboComPorts, ComboTrucks, ComboCustomers, ComboJobs,
                                                                 ComboProducts, OptFOB, OptDelivered, optPlaced,
                                                                 txtCustPO, txtReleaseNo, txtDelivery, txtGrossLb,
                                                                 txtTareLb, txtNetLb, txtPalletQty})
            if (w == control || control->isAncestorOf(w))
                return control;
        return nullptr;
    };
    QWidget *left = owner(old);
    QWidget *entered = owner(now);
    if (!left || !entered || left == entered)
        return;
    // Going from one FOB/delivered/placed option to another is making the choice, not leaving it.
    const auto isOption = [this](QWidget *w) { return w == OptFOB || w == OptDelivered || w == optPlaced; };
    if (isOption(left) && isOption(entered))
        return;
    bool passes = true;
    m_validating = true;
    // A code typed into a list is taken as it is left, as with Enter: chosen, added, or refused.
    if (auto *list = qobject_cast<QComboBox *>(left); list && ChoiceLists::Typed(list))
        ChooseInList(list);
    if (left == OptDelivered)
        passes = OptDelivered_Validate();
    else if (auto *list = qobject_cast<QComboBox *>(left))
        passes = ValidateList(list);
    if (!passes)
        left->setFocus();
    m_validating = false;
}
