/*
 * Lets the user build an ordered selection by copying entries from the choices in List1 to List2,
 * and hands it out as choice numbers counted from 1. m_selection runs parallel to List2, so every
 * edit must change both at the same index. m_choices keeps the original texts of List1, from which
 * a row marked Used gets its text back. SetChoiceList has to come before SetSelectedList, which
 * looks its numbers up in m_choices. Add, Remove and Remove All announce the selection through
 * SelectionChanged; OK asks AcceptSelection, if one is set, and then emits SelectionSet.
 */
#include "screens/frmListDlg.h"

#include "platform/core/Prompts.h"
#include "screens/core/ScreenValues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// Unless m_multi is set, a taken choice shows this text in List1, and that text is also the only
// record that it is taken.
const QString frmListDlg::Used = QStringLiteral("<USED>");

namespace {

// The highlighted row: the current one when it is shown selected; -1 for none. (A list given
// the focus makes its first row current without highlighting it.)
int highlighted(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

} // namespace

frmListDlg::frmListDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListDlg"));
    QFont listFont(QStringLiteral("Courier New"));
    listFont.setStyleHint(QFont::TypeWriter);
    List1 = new QListWidget(this);
    List2 = new QListWidget(this);
    for (QListWidget *list : {List1, List2}) {
        list->setFont(listFont);
        list->installEventFilter(this);
        // Key presses arrive at the list itself but mouse presses at its viewport, so eventFilter
        // has to watch both.
        list->viewport()->installEventFilter(this);
    }
    List1->setObjectName(QStringLiteral("List1"));
    List2->setObjectName(QStringLiteral("List2"));
    lblInfo = new QLabel(QStringLiteral("Directions:"), this);
    lblInfo->setWordWrap(true);
    lblUnlisted = new QLabel(this);
    lblUnlisted->setObjectName(QStringLiteral("lblUnlisted"));
    lblUnlisted->setFont(listFont);
    // Stays hidden until SetUnlisted has values to show; UnlistedKept reads this hidden state.
    lblUnlisted->hide();
    cmdAdd = new QPushButton(QStringLiteral("&Add-->"), this);
    cmdRem = new QPushButton(QStringLiteral("<--&Remove"), this);
    cmdRemAll = new QPushButton(QStringLiteral("Re&move All"), this);
    cmdMoveUp = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this);
    cmdMoveUp->setToolTip(QStringLiteral("Move selecterd item up one"));
    cmdMoveDwn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this);
    cmdMoveDwn->setToolTip(QStringLiteral("Move selecterd item down one"));
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setToolTip(QStringLiteral("Save selection and exit [F12]"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setToolTip(QStringLiteral("Cancel the changes you have made and exit"));

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdRem);
    middle->addWidget(cmdRemAll);
    middle->addStretch();
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(cmdMoveUp);
    moves->addWidget(cmdMoveDwn);
    moves->addStretch();
    auto *closing = new QHBoxLayout;
    closing->addWidget(lblInfo, 1);
    closing->addWidget(cmdOK);
    closing->addWidget(cmdCancel);
    auto *grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(List2, 0, 2);
    grid->addLayout(moves, 0, 3);
    grid->addWidget(lblUnlisted, 1, 2);
    grid->addLayout(closing, 2, 0, 1, 4);
    // No button is the dialog's default: Enter presses the button that has the focus only.
    for (QPushButton *b : {cmdAdd, cmdRem, cmdRemAll, cmdMoveUp, cmdMoveDwn, cmdOK, cmdCancel})
        b->setAutoDefault(false);
    resize(560, 320);

    connect(cmdAdd, &QPushButton::clicked, this, &frmListDlg::cmdAdd_Click);
    connect(cmdRem, &QPushButton::clicked, this, &frmListDlg::cmdRem_Click);
    connect(cmdRemAll, &QPushButton::clicked, this, &frmListDlg::cmdRemAll_Click);
    connect(cmdMoveUp, &QPushButton::clicked, this, &frmListDlg::cmdMoveUp_Click);
    connect(cmdMoveDwn, &QPushButton::clicked, this, &frmListDlg::cmdMoveDwn_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmListDlg::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmListDlg::cmdCancel_Click);
    // itemClicked comes from the mouse only, so moving through the list by code or arrow keys
    // doesn't emit ClickChange.
    connect(List1, &QListWidget::itemClicked, this, &frmListDlg::List1_Click);
}

void frmListDlg::SetChoiceList(const QStringList &List, int Selected)
{
    // A further call adds to the choices already there and continues their numbering. Selected
    // counts from 0 over the whole of List1, not just the rows added now; a value out of range
    // leaves the current row alone.
    m_choices.append(List);
    List1->addItems(List);
    if (Selected >= 0 && Selected < List1->count())
        List1->setCurrentRow(Selected);
}

void frmListDlg::SetSelectedList(const QList<int> &List)
{
    for (int n : List) {
        // Numbers that name no choice are skipped: with three choices, the list 2, 7, 0 adds the
        // second choice only. Entries go behind those already selected.
        if (n < 1 || n > m_choices.size())
            continue;
        List2->addItem(m_choices[n - 1]);
        m_selection.append(n);
        if (!m_multi)
            List1->item(n - 1)->setText(Used);
    }
}

void frmListDlg::SetInfo(const QString &newInfo) { lblInfo->setText(newInfo); }

void frmListDlg::cmdAdd_Click()
{
    const int choice = highlighted(List1);
    // A used row can still be highlighted, for instance when no free choice is left, and adding it
    // again must do nothing.
    if (choice < 0 || List1->item(choice)->text() == Used)
        return;
    // The new entry goes in front of the highlighted one, or to the end without a highlight. With
    // entry 1 highlighted it becomes entry 1 and the highlight slides to 2, where the next one
    // goes in.
    int at = highlighted(List2);
    if (at < 0)
        at = List2->count();
    List2->insertItem(at, m_choices[choice]);
    // Rows count from 0 and stored numbers from 1, hence the + 1 here and the - 1 wherever a
    // choice is looked up.
    m_selection.insert(at, choice + 1);
    if (!m_multi) {
        List1->item(choice)->setText(Used);
        // Moving on to a free choice lets repeated Adds take one choice after the other.
        const int next = nextFreeChoice(choice);
        if (next >= 0)
            List1->setCurrentRow(next);
    }
    emit SelectionChanged(m_selection);
    // The new entry is brought into view; the highlight stays where the user put it, so the
    // next Add goes in after this one.
    List2->scrollToItem(List2->item(at));
}

// The next choice not used, searching on from `from` to the end and then from the top; -1
// when every choice is used.
int frmListDlg::nextFreeChoice(int from) const
{
    const int count = List1->count();
    for (int step = 1; step < count; ++step) {
        // With four choices and from = 2 the rows tried are 3, 0 and 1; the starting row itself is
        // not tried.
        const int i = (from + step) % count;
        if (List1->item(i)->text() != Used)
            return i;
    }
    return -1;
}

void frmListDlg::cmdRem_Click()
{
    const int entry = highlighted(List2);
    if (entry < 0)
        return;
    // Read before the entry is removed below, since it tells which row of List1 becomes free
    // again.
    const int choice = m_selection[entry];
    if (!m_multi)
        List1->item(choice - 1)->setText(m_choices[choice - 1]);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete List2->takeItem(entry);
    m_selection.removeAt(entry);
    // The highlight goes to the entry that moved into the gap, or to the new last one: removing
    // entry 2 of 0 to 2 highlights 1. An emptied list gets -1.
    List2->setCurrentRow(List2->count() ? qMin(entry, List2->count() - 1) : -1);
    emit SelectionChanged(m_selection);
}

void frmListDlg::cmdRemAll_Click()
{
    if (!Prompts::yesNo(QStringLiteral("Remove all selected items?"), QStringLiteral("Remove All")))
        return;
    if (!m_multi) {
        // Has to run before m_selection is cleared, as the numbers in it say which rows to
        // restore.
        for (int choice : std::as_const(m_selection))
            List1->item(choice - 1)->setText(m_choices[choice - 1]);
    }
    List2->clear();
    m_selection.clear();
    lblUnlisted->hide(); // the record's values outside the choices go too
    emit SelectionChanged(m_selection);
}

void frmListDlg::cmdMoveUp_Click() { MoveEntry(-1); }

void frmListDlg::cmdMoveDwn_Click() { MoveEntry(1); }

void frmListDlg::MoveEntry(int step)
{
    const int from = highlighted(List2);
    const int to = from + step;
    // Without a highlight from is -1 and a step down makes to 0, a valid row, so from needs its
    // own test.
    if (from < 0 || to < 0 || to >= List2->count())
        return;
    // The entry is taken out before it is put back, so to counts in the shortened list, just as in
    // QList::move below. Moving A down in A, B, C leaves B, C and inserts at 1, giving B, A, C.
    List2->insertItem(to, List2->takeItem(from));
    m_selection.move(from, to);
    // The highlight follows the entry, so repeated clicks carry the same one further.
    List2->setCurrentRow(to);
}

void frmListDlg::SetUnlisted(const QStringList &values)
{
    QStringList shown;
    for (const QString &value : values)
        shown << ScreenValues::NotInListText(value);
    // One line for each value; an empty list hides the label again.
    lblUnlisted->setText(shown.join(QLatin1Char('\n')));
    lblUnlisted->setVisible(!shown.isEmpty());
}

// isHidden tells whether the label itself was hidden, so the answer also holds while the dialog is
// not on screen, when isVisible would be false.
bool frmListDlg::UnlistedKept() const { return !lblUnlisted->isHidden(); }

void frmListDlg::cmdOK_Click()
{
    // A refusal leaves the dialog open with the selection unchanged and emits nothing.
    if (AcceptSelection && !AcceptSelection(m_selection))
        return;
    emit SelectionSet(m_selection);
    accept();
}

void frmListDlg::cmdCancel_Click() { reject(); }

// This row counts from 0, unlike the numbers in the selection signals.
void frmListDlg::List1_Click() { emit ClickChange(List1->currentRow()); }

void frmListDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        // Takes the same way as the button, so AcceptSelection can refuse here too.
        cmdOK_Click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter ends here and doesn't reach QDialog; when something other than a button has the
        // focus it does nothing.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Enter in the choices adds; Delete in the chosen entries removes; the right mouse button on
// the chosen entries takes the highlight away, so that the next Add appends.
bool frmListDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == List1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            cmdAdd_Click();
            // Returning true keeps the key from the list and from keyPressEvent, so one press adds
            // once.
            return true;
        }
        if (watched == List2 && key == Qt::Key_Delete) {
            cmdRem_Click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && watched == List2->viewport() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // Both the current row and the selection are cleared, and the press is swallowed so that
        // the list doesn't select the entry under the pointer again.
        List2->setCurrentRow(-1);
        List2->clearSelection();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
