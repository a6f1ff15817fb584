/*
 * Sets up the search requirements and replacements of a grid form in one shared window, with a
 * Search tab and a Replace tab. ShowSearch and ShowReplace bring the window to a form through
 * showFor, where Form_Load fills it from that form's field list, tick box and lists. From then on
 * the buttons work through the pointers Searches and Reps, which lead either to the lists got from
 * the form or to the window's own empty ones. Done hands both lists to the form, while the other
 * ways out only close the window or, after a question, pass empty lists. oFormUse must be set
 * before Form_Load runs.
 */
#include "tools/AdvSearch.h"

#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "grid/TickGridForm.h"
#include "grid/WindowPos.h"
#include "platform/core/Prompts.h"
#include "tools/AdvSearchLists.h"
#include "tools/ToolWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QPushButton *button(const char *name, const QString &caption, const QString &tip = QString())
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    return b;
}

// One tab's frame: its caption, its list and its four buttons.
QFrame *listFrame(const QString &caption, QListWidget *list, const QList<QPushButton *> &buttons)
{
    auto *frame = new QFrame;
    auto *label = new QLabel(caption);
    label->setWordWrap(true);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    // The layout is built on the frame, so the frame becomes the parent of the caption, the list
    // and, through the row, the buttons, and deletes them with itself.
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addLayout(row);
    return frame;
}

} // namespace

AdvSearch &AdvSearch::instance()
{
    // Made again once the grid form it was a window of has gone.
    static QPointer<AdvSearch> window;
    // showFor makes the window a child of the grid form, and Qt deletes children with their
    // parent. The QPointer then turns null by itself, so a plain static pointer would be left
    // dangling here.
    if (!window)
        window = new AdvSearch;
    return *window;
}

void AdvSearch::ShowSearch(TickGridForm &form) { instance().showFor(form, 0); }

void AdvSearch::ShowReplace(TickGridForm &form) { instance().showFor(form, 1); }

AdvSearch::AdvSearch()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("AdvSearch"));
    setWindowTitle(QStringLiteral("Search and Replace Setup"));

    tabSearchRep = new QTabBar;
    tabSearchRep->setObjectName(QStringLiteral("tabSearchRep"));
    tabSearchRep->addTab(QStringLiteral("Search"));
    tabSearchRep->addTab(QStringLiteral("Replace"));

    lstSearches = new QListWidget;
    lstSearches->setObjectName(QStringLiteral("lstSearches"));
    cmdAddSearch = button("cmdAddSearch", QStringLiteral("&Add Search"), QStringLiteral("This will add a new Search Requirement."));
    cmdEditSearch = button("cmdEditSearch", QStringLiteral("&Edit Search"));
    cmdDeleteSearch = button("cmdDeleteSearch", QStringLiteral("De&lete Search"), QStringLiteral("This will remove the selected Search Requirement."));
    cmdClearSearches = button("cmdClearSearches", QStringLiteral("&Clear All"), QStringLiteral("Clear all Searches"));
    frmSearch = listFrame(QStringLiteral("For a search to match, the following requirements must all be met."), lstSearches,
                          {cmdAddSearch, cmdEditSearch, cmdDeleteSearch, cmdClearSearches});
    frmSearch->setObjectName(QStringLiteral("frmSearch"));

    lstReps = new QListWidget;
    lstReps->setObjectName(QStringLiteral("lstReps"));
    cmdAddRep = button("cmdAddRep", QStringLiteral("&Add Replacement"), QStringLiteral("This will add a new Search Requirement."));
    cmdEditRep = button("cmdEditRep", QStringLiteral("&Edit Replacement"));
    cmdDeleteRep = button("cmdDeleteRep", QStringLiteral("De&lete Replacement"), QStringLiteral("This will remove the selected Search Requirement."));
    cmdClearReps = button("cmdClearReps", QStringLiteral("&Clear All"), QStringLiteral("Clear all Searches"));
    frmReplace = listFrame(QStringLiteral("When a record matches the search, the following replacements will be made."), lstReps,
                           {cmdAddRep, cmdEditRep, cmdDeleteRep, cmdClearReps});
    frmReplace->setObjectName(QStringLiteral("frmReplace"));
    chkMatchAll = new QCheckBox(QStringLiteral("The replacement should be made in EVERY record -- regardless of the search fields."));
    chkMatchAll->setToolTip(QStringLiteral("When this is checked, you will be able to replace something in every record."));
    // Position 0 holds the caption and position 1 the list, so the tick box lands between them.
    // The cast relies on listFrame giving its frame a QVBoxLayout.
    static_cast<QVBoxLayout *>(frmReplace->layout())->insertWidget(1, chkMatchAll);

    cmdDone = button("cmdDone", QStringLiteral("&Done    <ENTER>"), QStringLiteral("Accept the Changes you made."));
    cmdCancelChanges = button("cmdCancelChanges", QStringLiteral("&Cancel  C&hanges"), QStringLiteral("Nevermind, don't save the changes."));
    cmdCancelSearch = button("cmdCancelSearch", QStringLiteral("Cancel Search Co&mpletely"), QStringLiteral("Cancel the Search Entirely"));
    cmdDone->setAutoDefault(false);
    cmdDone->setDefault(true);

    auto *frames = new QWidget;
    auto *stack = new QVBoxLayout(frames);
    stack->setContentsMargins(6, 6, 6, 6);
    stack->addWidget(frmSearch, 1);
    stack->addWidget(frmReplace, 1);
    auto *left = new QVBoxLayout;
    left->addWidget(tabSearchRep);
    left->addWidget(frames, 1);
    auto *closing = new QHBoxLayout;
    closing->addWidget(cmdDone);
    closing->addWidget(cmdCancelChanges);
    closing->addWidget(cmdCancelSearch);
    left->addLayout(closing);

    auto *editors = new QWidget;
    buildEditors(editors);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(editors, 1);
    resize(900, 480);

    // Connected only after the tabs were added: adding the first tab already makes it current and
    // sends currentChanged, which would have called tabSearchRep_Click on a half-built window.
    connect(tabSearchRep, &QTabBar::currentChanged, this, &AdvSearch::tabSearchRep_Click);
    connect(cmdAddSearch, &QPushButton::clicked, this, &AdvSearch::cmdAddSearch_Click);
    connect(cmdEditSearch, &QPushButton::clicked, this, &AdvSearch::cmdEditSearch_Click);
    connect(cmdDeleteSearch, &QPushButton::clicked, this, &AdvSearch::cmdDeleteSearch_Click);
    connect(cmdClearSearches, &QPushButton::clicked, this, &AdvSearch::cmdClearSearches_Click);
    connect(lstSearches, &QListWidget::itemDoubleClicked, this, &AdvSearch::cmdEditSearch_Click);
    connect(cmdAddRep, &QPushButton::clicked, this, &AdvSearch::cmdAddRep_Click);
    connect(cmdEditRep, &QPushButton::clicked, this, &AdvSearch::cmdEditRep_Click);
    connect(cmdDeleteRep, &QPushButton::clicked, this, &AdvSearch::cmdDeleteRep_Click);
    connect(cmdClearReps, &QPushButton::clicked, this, &AdvSearch::cmdClearReps_Click);
    connect(lstReps, &QListWidget::itemDoubleClicked, this, &AdvSearch::cmdEditRep_Click);
    connect(chkMatchAll, &QCheckBox::clicked, this, &AdvSearch::chkMatchAll_Click);
    connect(cmdDone, &QPushButton::clicked, this, &AdvSearch::cmdDone_Click);
    connect(cmdCancelChanges, &QPushButton::clicked, this, &AdvSearch::cmdCancelChanges_Click);
    connect(cmdCancelSearch, &QPushButton::clicked, this, &AdvSearch::cmdCancelSearch_Click);
}

// Tab 0 is Search and tab 1 is Replace. A call for the form the window is already open on only
// switches the tab and raises the window, so the work in progress is not reloaded. A hidden
// window, or one open on another form, is loaded afresh.
void AdvSearch::showFor(TickGridForm &form, int tab)
{
    if (!isVisible() || oFormUse != &form) {
        // Drops the connections from the former form to this window, so that the form left behind
        // can no longer act on it.
        if (oFormUse)
            disconnect(oFormUse, nullptr, this, nullptr);
        oFormUse = &form;
        // A window of the grid form's own, in front of it and usable while it is modal; the lists
        // belong to the grid form, so the window closes with it, as by "Cancel Changes".
        if (parentWidget() != &form)
            setParent(&form, windowFlags());
        ToolWindow::CloseWithOwner(*this, form, [this] { closeWindow(); });
        Form_Load();
    }
    {
        // The tab is set with its signal blocked, because tabSearchRep_Click could refuse the
        // change and put the old tab back. The steps it would have done, m_tab and the visible
        // frame, are therefore done by hand below.
        const QSignalBlocker quiet(tabSearchRep);
        tabSearchRep->setCurrentIndex(tab);
    }
    m_tab = tab;
    frmSearch->setVisible(tab == 0);
    frmReplace->setVisible(tab == 1);
    // Needed even when the window was visible before, since setParent hides the widget it moves.
    show();
    raise();
    activateWindow();
}

// Reads everything from oFormUse without a check, so showFor sets that first. Whatever was left in
// the editors and in the window's own lists from the last use is discarded.
void AdvSearch::Form_Load()
{
    chkMatchAll->setChecked(oFormUse->chkMatchAll->isChecked());
    WindowPos::RestoreWindowPos(*this);

    // Clearing and filling a combo box changes its current index; the blockers keep those passing
    // changes from reaching whatever listens to the two field lists.
    const QSignalBlocker quietField(cmbField);
    const QSignalBlocker quietRepField(cmbRepField);
    cmbField->clear();
    cmbRepField->clear();
    // Starts at 1, so the first entry of the form's list is left out and positions shift by one:
    // with entries 0 to 4 on the form, entry 1 becomes 0 here and entry 4 becomes 3. Field numbers
    // in searches and replacements are looked up in this shifted list.
    for (int i = 1; i < oFormUse->cmbFields->count(); ++i) {
        cmbField->addItem(oFormUse->cmbFields->itemText(i));
        cmbRepField->addItem(oFormUse->cmbFields->itemText(i));
    }
    for (QComboBox *list : {cmbWord, cmbNumeric, cmbDate}) {
        // Going through -1 makes the step to 0 a real change, so the change signal is sent even if
        // the list already stood at 0.
        list->setCurrentIndex(-1);
        list->setCurrentIndex(0);
    }
    frmEdit->hide();
    frmRepEdit->hide();
    m_editSearch.reset();
    m_editRep.reset();
    setEditButtonsYellow(false);

    m_newSearches.clear();
    m_newReps.clear();
    // A form without searches gets the window's own list, just emptied; otherwise the pointer
    // leads to the list the form returns, and edits go straight into that one. Reps follows the
    // same rule separately, so one may be the form's and the other the window's.
    Searches = oFormUse->NumSearches() != 0 ? &oFormUse->GetSearches() : &m_newSearches;
    Reps = oFormUse->NumReps() != 0 ? &oFormUse->GetReps() : &m_newReps;
    RedrawSearches();
    RedrawReps();
}

void AdvSearch::tabSearchRep_Click(int index)
{
    // The tab bar has already moved when this runs. If the editors do not agree to close, it is
    // put back to m_tab, which still holds the former tab, with the signal blocked so that this
    // handler is not entered again.
    if (!EditorsClosed()) {
        const QSignalBlocker quiet(tabSearchRep);
        tabSearchRep->setCurrentIndex(m_tab);
        return;
    }
    m_tab = index;
    frmSearch->setVisible(index == 0);
    frmReplace->setVisible(index == 1);
    setEditButtonsYellow(false);
}

// Gives an empty name for a number outside the list. It serves replacements too, because Form_Load
// fills cmbRepField with the same names in the same order.
QString AdvSearch::fieldName(int field) const { return field >= 0 && field < cmbField->count() ? cmbField->itemText(field) : QString(); }

QString AdvSearch::DescribeItem(const CSearch &entry) const
{
    const QComboBox *comparisons = comparisonList(entry.SearchType);
    // Info1 is a position in the comparison list of this search type. Without such a list, or with
    // a position outside it, the comparison text stays empty.
    const QString opt = comparisons && entry.Info1 >= 0 && entry.Info1 < comparisons->count() ? comparisons->itemText(entry.Info1)
                                                                                              : QString();
    QString line = QStringLiteral("In Field ") + fieldName(entry.Field) + QStringLiteral(": The value must be ");
    // Options picks the form of the sentence: 0 is one value, 1 a range, which ignores the
    // comparison text, and 2 a list, whose values are not spelled out. For a field named Net with
    // Options 1, txt1 10 and txt2 20, the line reads "In Field Net: The value must be from 10 to
    // 20".
    switch (entry.Options) {
    case 0:
        return line + opt + QLatin1Char(' ') + entry.txt1;
    case 1:
        return line + QStringLiteral("from ") + entry.txt1 + QStringLiteral(" to ") + entry.txt2;
    case 2:
        return line + opt + QStringLiteral(" [List of Values]");
    default:
        return line;
    }
}

QString AdvSearch::DescribeItem(const CReplacement &entry) const
{
    return QStringLiteral("The value in field ") + fieldName(entry.Field) + QStringLiteral(" will be changed to ") + entry.RepText;
}

// Draws whatever list Searches points to at this moment, so it has to come after any change of
// that pointer.
void AdvSearch::RedrawSearches()
{
    AdvSearchLists::Redraw(*Searches, lstSearches, [this](const CSearch &entry) { return DescribeItem(entry); });
}

void AdvSearch::RedrawReps()
{
    AdvSearchLists::Redraw(*Reps, lstReps, [this](const CReplacement &entry) { return DescribeItem(entry); });
}

void AdvSearch::cmdAddSearch_Click()
{
    ResetEditors();
    // With no row current, the new entry is not tied to an existing one, and Edit does nothing
    // until a row is chosen.
    lstSearches->setCurrentRow(-1);
    lstSearches->clearSelection();
    Explain(QStringLiteral("First select a field to search."));
    Explain(QStringLiteral("Then select the type of search: word, numeric or date search."), true);
    Explain(QStringLiteral("Finally choose the search options."), true);
    frmEdit->show();
}

void AdvSearch::cmdEditSearch_Click()
{
    // The row number doubles as the position in Searches, so the list box must show the entries in
    // the same order. With nothing selected the row is -1 and the click is ignored.
    const int i = lstSearches->currentRow();
    if (i < 0 || i >= Searches->size())
        return;
    m_editSearch = Searches->at(i);
    LoadSearchEditor(*m_editSearch);
    frmEdit->show();
}

void AdvSearch::cmdDeleteSearch_Click() { AdvSearchLists::RemoveSelected(*Searches, lstSearches); }

void AdvSearch::cmdClearSearches_Click()
{
    // Empties only the window's own list and switches to it. A list that came from the grid form
    // is not emptied here; the form receives the empty one when Done passes it on.
    m_newSearches.clear();
    Searches = &m_newSearches;
    RedrawSearches();
}

void AdvSearch::cmdAddRep_Click()
{
    ResetEditors();
    lstReps->setCurrentRow(-1);
    lstReps->clearSelection();
    frmRepEdit->show();
}

void AdvSearch::cmdEditRep_Click()
{
    const int i = lstReps->currentRow();
    if (i < 0 || i >= Reps->size())
        return;
    m_editRep = Reps->at(i);
    LoadRepEditor(*m_editRep);
    frmRepEdit->show();
}

void AdvSearch::cmdDeleteRep_Click() { AdvSearchLists::RemoveSelected(*Reps, lstReps); }

void AdvSearch::cmdClearReps_Click()
{
    // Works as for the searches: the pointer moves to the window's own emptied list, and the
    // form's is left alone until Done.
    m_newReps.clear();
    Reps = &m_newReps;
    RedrawReps();
}

// The tick is written to the grid form at once, without waiting for Done. It answers clicked,
// which setChecked does not send, so loading the box in Form_Load does not come back here.
void AdvSearch::chkMatchAll_Click()
{
    if (oFormUse)
        oFormUse->chkMatchAll->setChecked(chkMatchAll->isChecked());
}

void AdvSearch::cmdDone_Click()
{
    // Nothing is passed on and the window stays open while an editor does not agree to close.
    if (!EditorsClosed())
        return;
    if (oFormUse) {
        oFormUse->PassSearches(*Searches);
        oFormUse->PassReps(*Reps);
    }
    // Only a notice: the lists have been passed already and the window closes after it. With the
    // box for every record ticked, an empty search list is a valid setup and nothing is said.
    if (Searches->isEmpty() && !chkMatchAll->isChecked())
        Prompts::message(QStringLiteral("No Search Fields were created."), QStringLiteral("No Search Fields Created"));
    closeWindow();
}

void AdvSearch::cmdCancelChanges_Click() { closeWindow(); }

void AdvSearch::cmdCancelSearch_Click()
{
    // The question is asked only if the form holds something to clear. Answering no keeps the
    // form's lists, but the window closes either way.
    if (oFormUse && (oFormUse->NumSearches() != 0 || oFormUse->NumReps() != 0)) {
        if (Prompts::yesNo(QStringLiteral("Are you sure you want to clear all search and replace fields?"),
                           QStringLiteral("Cancel Search"), PromptIcon::None)) {
            oFormUse->PassSearches(SearchList());
            oFormUse->PassReps(RepList());
        }
    }
    closeWindow();
}

// hide() sends no close event, so the position is saved here as well as in closeEvent. The window
// is kept for the next showFor, which reloads it because it is no longer visible.
void AdvSearch::closeWindow()
{
    WindowPos::SaveWindowPos(*this);
    hide();
}

void AdvSearch::keyPressEvent(QKeyEvent *event)
{
    // A default button answers Enter by itself only inside a QDialog, and this is a plain QWidget,
    // so the key is passed to Done here. Both the main and the keypad Enter count.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdDone->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AdvSearch::closeEvent(QCloseEvent *event)
{
    WindowPos::SaveWindowPos(*this);
    event->accept();
}
