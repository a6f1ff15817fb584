// The find panels of the File Maintenance window: the simple panel (one text under one of five
// match rules) and the advanced panel (a list of conditions and a list of replacements). Every
// pass over the rows lets window events through once per time slice, can be cancelled and
// visits each row once.
#include "grid/TickGridForm.h"

#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "grid/EventSlice.h"
#include "grid/FMMisc.h"
#include "grid/FileMaintTools.h"
#include "grid/GridTableModel.h"
#include "grid/SearchRules.h"
#include "platform/core/Prompts.h"
#include "platform/core/TypedValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Marker compared without regard to case in ReplaceInRow: a replacement text equal to it leaves
// the field as it stands and moves on to the next replacement.
const QString nullRep = QStringLiteral("#nullRep#");

// Switching autoDefault off keeps Enter, pressed in a find field, from pressing one of these
// buttons when the form behaves as a dialog.
QPushButton *findButton(const char *name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

const QString showMatchesTip = QStringLiteral("Displays only the records that match the seach.");
const QString showAllTip = QStringLiteral("Show all records (even those hidded when \"Show Matches\" was pressed.");
} // namespace

// Builds both panels inside one hidden container and wires their controls. m_layout must already
// hold frmCtrlPanel, because the container is inserted relative to it. cmdFind_Click decides later
// which of the two group boxes is seen.
void TickGridForm::createFindPanel()
{
    findPanel = new QWidget(this);
    auto *outer = new QHBoxLayout(findPanel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *choice = new QVBoxLayout;
    optSimSearch = new QRadioButton(QStringLiteral("S&imple"), findPanel);
    optAdvSearch = new QRadioButton(QStringLiteral("Adva&nced"), findPanel);
    choice->addWidget(optSimSearch);
    choice->addWidget(optAdvSearch);
    choice->addStretch();
    outer->addLayout(choice);

    // Simple panel.
    frmFind = new QGroupBox(QStringLiteral("Simple Search"), findPanel);
    auto *simple = new QGridLayout(frmFind);
    cmbSearchType = new QComboBox(frmFind);
    // The order of these items is the numbering of the match rules: searchType() returns the index
    // plus one, and cmbFields_Click goes back by subtracting one. "Numeric" at index 3 is
    // therefore rule 4. Moving an item would silently change what a search compares.
    cmbSearchType->addItems({QStringLiteral("First Word"), QStringLiteral("Any Word"), QStringLiteral("Anywhere"),
                             QStringLiteral("Numeric"), QStringLiteral("Date")});
    cmbFields = new QComboBox(frmFind);
    // This first entry shifts the columns by one: column c sits at index c + 1. Readers of the
    // list subtract one, so -1 stands for no particular field.
    cmbFields->addItem(QStringLiteral("All Fields"));
    cmbFind = new QComboBox(frmFind);
    cmbFind->setEditable(true);
    // cmdFindNext_Click keeps the history itself; with another policy, pressing Enter would add
    // entries behind its back.
    cmbFind->setInsertPolicy(QComboBox::NoInsert);
    cmbFind->setMinimumContentsLength(20);
    simple->addWidget(new QLabel(QStringLiteral("Search Type:"), frmFind), 0, 0);
    simple->addWidget(cmbSearchType, 0, 1);
    simple->addWidget(new QLabel(QStringLiteral("Field:"), frmFind), 0, 2);
    simple->addWidget(cmbFields, 0, 3);
    simple->addWidget(new QLabel(QStringLiteral("Find:"), frmFind), 1, 0);
    simple->addWidget(cmbFind, 1, 1, 1, 3);
    cmdFindNext = findButton("cmdFindNext", QStringLiteral("Find Ne&xt"), QStringLiteral("Search for the next match."), frmFind);
    cmdReload = findButton("cmdReload", QStringLiteral("Show &Matches"), showMatchesTip, frmFind);
    cmdShowAll = findButton("cmdShowAll", QStringLiteral("Sho&w All"), showAllTip, frmFind);
    cmdGoToTop = findButton("cmdGoToTop", QStringLiteral("Got&o Top"), QStringLiteral("Go to the top of the records."), frmFind);
    cmdCloseFind = findButton("cmdCloseFind", QStringLiteral("Close"), QStringLiteral("Close Find Window"), frmFind);
    auto *simpleButtons = new QHBoxLayout;
    for (QPushButton *b : {cmdFindNext, cmdReload, cmdShowAll, cmdGoToTop, cmdCloseFind})
        simpleButtons->addWidget(b);
    simple->addLayout(simpleButtons, 2, 0, 1, 4);
    outer->addWidget(frmFind);

    // Advanced panel.
    frmAdvFind = new QGroupBox(QStringLiteral("Advanced Search"), findPanel);
    auto *adv = new QGridLayout(frmAdvFind);
    cmdSetupSearch = findButton("cmdSetupSearch", QStringLiteral("Search Set&up"), QStringLiteral("Replace data in the selected Record"), frmAdvFind);
    cmdSetupReplace = findButton("cmdSetupReplace", QStringLiteral("Replace Se&tup"), QStringLiteral("Replace data in the selected Record"), frmAdvFind);
    optSearchOnly = new QRadioButton(QStringLiteral("Search"), frmAdvFind);
    optSearchReplace = new QRadioButton(QStringLiteral("Search+Replace"), frmAdvFind);
    optSearchOnly->setChecked(true);
    chkMatchAll = new QCheckBox(QStringLiteral("Match All"), frmAdvFind);
    chkMatchAll->setToolTip(QStringLiteral("When this is checked, you will be able to replace something in every record."));
    chkPromptRep = new QCheckBox(QStringLiteral("Ask Before Replacing"), frmAdvFind);
    chkPromptRep->setToolTip(
        QStringLiteral("This will ask you if you want to replace something instead of doing it automatically."));
    cmdAdvFind = findButton("cmdAdvFind", QStringLiteral("Find Ne&xt"), QStringLiteral("Search for the next match."), frmAdvFind);
    cmdRepAll = findButton("cmdRepAll", QStringLiteral("Replace A&ll"), QStringLiteral("Replace data in all records"), frmAdvFind);
    // The radio button was checked above, before its toggled signal is connected further down, so
    // the matching disabled state has to be set by hand here.
    cmdRepAll->setEnabled(false);
    cmdAdvReload = findButton("cmdAdvReload", QStringLiteral("Show &Matches"), showMatchesTip, frmAdvFind);
    cmdAdvShowAll = findButton("cmdAdvShowAll", QStringLiteral("Sho&w All"), showAllTip, frmAdvFind);
    cmdAdvGoToTop = findButton("cmdAdvGoToTop", QStringLiteral("Got&o Top"), QStringLiteral("Go to the top of the records."), frmAdvFind);
    cmdCloseAdvFind = findButton("cmdCloseAdvFind", QStringLiteral("Close"), QStringLiteral("Close Find Window"), frmAdvFind);
    adv->addWidget(cmdSetupSearch, 0, 0);
    adv->addWidget(cmdSetupReplace, 0, 1);
    adv->addWidget(optSearchOnly, 0, 2);
    adv->addWidget(optSearchReplace, 0, 3);
    adv->addWidget(chkMatchAll, 0, 4);
    adv->addWidget(chkPromptRep, 0, 5);
    int column = 0;
    for (QPushButton *b : {cmdAdvFind, cmdRepAll, cmdAdvReload, cmdAdvShowAll, cmdAdvGoToTop, cmdCloseAdvFind})
        adv->addWidget(b, 1, column++);
    outer->addWidget(frmAdvFind);
    outer->addStretch();
    findPanel->hide();
    frmAdvFind->hide();
    // No filter is in force yet, so both Show All buttons start disabled and without their colour.
    EnableShowAll(false);

    cmdCancelSearch = new QPushButton(
        QStringLiteral("            Searching......           Click to Cancel Search            "), this);
    cmdCancelSearch->hide(); // over the grid, outside the layout: showing it moves nothing
    // indexOf gives -1 for a widget that is not in the layout, and the find panel would then land
    // at position 0 instead of just below the control panel.
    m_layout->insertWidget(m_layout->indexOf(frmCtrlPanel) + 1, findPanel);
    const std::pair<const char *, QWidget *> named[] = {
        {"optSimSearch", optSimSearch},   {"optAdvSearch", optAdvSearch},         {"cmbSearchType", cmbSearchType},
        {"cmbFields", cmbFields},         {"cmbFind", cmbFind},                   {"optSearchOnly", optSearchOnly},
        {"optSearchReplace", optSearchReplace}, {"chkMatchAll", chkMatchAll},     {"chkPromptRep", chkPromptRep},
        {"cmdCancelSearch", cmdCancelSearch}};
    for (const auto &[name, control] : named)
        control->setObjectName(QLatin1String(name));

    // clicked is not sent by setChecked, which is why cmdFind_Click calls the matching handler
    // itself after checking a button.
    connect(optSimSearch, &QRadioButton::clicked, this, &TickGridForm::optSimSearch_Click);
    connect(optAdvSearch, &QRadioButton::clicked, this, &TickGridForm::optAdvSearch_Click);
    // activated comes from a choice by the user, so refilling the list in code does not switch the
    // search type.
    connect(cmbFields, &QComboBox::activated, this, &TickGridForm::cmbFields_Click);
    connect(cmdFindNext, &QPushButton::clicked, this, &TickGridForm::cmdFindNext_Click);
    connect(cmdReload, &QPushButton::clicked, this, &TickGridForm::cmdReload_Click);
    connect(cmdShowAll, &QPushButton::clicked, this, &TickGridForm::cmdShowAll_Click);
    connect(cmdGoToTop, &QPushButton::clicked, this, &TickGridForm::cmdGoToTop_Click);
    connect(cmdCloseFind, &QPushButton::clicked, this, &TickGridForm::cmdCloseFind_Click);
    connect(cmdCloseAdvFind, &QPushButton::clicked, this, &TickGridForm::cmdCloseFind_Click);
    connect(cmdSetupSearch, &QPushButton::clicked, this, [this] { FileMaintTools::instance().ShowSearch(*this); });
    connect(cmdSetupReplace, &QPushButton::clicked, this, [this] { FileMaintTools::instance().ShowReplace(*this); });
    connect(optSearchOnly, &QRadioButton::toggled, this, [this](bool on) { cmdRepAll->setEnabled(!on); });
    connect(cmdAdvFind, &QPushButton::clicked, this, &TickGridForm::cmdAdvFind_Click);
    connect(cmdRepAll, &QPushButton::clicked, this, &TickGridForm::cmdRepAll_Click);
    connect(cmdAdvReload, &QPushButton::clicked, this, &TickGridForm::cmdAdvReload_Click);
    // Goes through the simple panel's button, so one handler serves both. A click on a disabled
    // button does nothing; this works because EnableShowAll switches the two buttons together.
    connect(cmdAdvShowAll, &QPushButton::clicked, cmdShowAll, &QPushButton::click);
    connect(cmdAdvGoToTop, &QPushButton::clicked, this, &TickGridForm::cmdGoToTop_Click);
    connect(cmdCancelSearch, &QPushButton::clicked, this, &TickGridForm::cmdCancelSearch_Click);
}

// ---- Opening and closing ----

bool TickGridForm::FindPanelOpen() const { return findPanel->isVisibleTo(this); }

// Rebuilds the list for the present columns. Entries are removed from the end until one is left,
// which keeps "All Fields" at index 0 and so the one-step shift between list index and column.
void TickGridForm::fillFieldList()
{
    while (cmbFields->count() > 1)
        cmbFields->removeItem(cmbFields->count() - 1);
    for (int c = 0; c < Cols(); ++c)
        cmbFields->addItem(ColName(c));
}

// Works as a toggle: a closed panel opens in the mode stored in the options, an open one closes.
// The field list is refilled either way, so it follows the present columns.
void TickGridForm::cmdFind_Click()
{
    // The cancel button lies outside the layout and overlaps other children of the form, so its
    // place in the stacking order has to be renewed.
    cmdCancelSearch->raise();
    fillFieldList();
    if (!FindPanelOpen()) {
        findPanel->show();
        const QString mode = FMMisc::GetFileMntOpts().GetOpt(QStringLiteral("Prefs"), QStringLiteral("SearchMode"),
                                                             QStringLiteral("Simple"));
        if (mode.compare(QLatin1String("Adv"), Qt::CaseInsensitive) == 0) {
            optAdvSearch->setChecked(true);
            optAdvSearch_Click();
        } else {
            optSimSearch->setChecked(true);
            optSimSearch_Click();
        }
    } else {
        cmdCloseFind_Click();
    }
    LayoutPanels();
}

void TickGridForm::cmdCloseFind_Click()
{
    findPanel->hide();
    LayoutPanels();
}

// Stores the mode, so the next opening of the panel comes back to it, then swaps the group boxes.
void TickGridForm::optSimSearch_Click()
{
    FMMisc::GetFileMntOpts().SetOpt(QStringLiteral("Prefs"), QStringLiteral("SearchMode"), QStringLiteral("Simple"));
    // An index of -1 would make searchType() return 0, which matches none of the listed rules, so
    // the first entry is taken when nothing is selected.
    if (cmbSearchType->currentIndex() < 0)
        cmbSearchType->setCurrentIndex(0);
    if (cmbFields->currentIndex() < 0)
        cmbFields->setCurrentIndex(0);
    frmAdvFind->hide();
    frmFind->show();
    frmFind->raise();
}

void TickGridForm::optAdvSearch_Click()
{
    FMMisc::GetFileMntOpts().SetOpt(QStringLiteral("Prefs"), QStringLiteral("SearchMode"), QStringLiteral("Adv"));
    frmAdvFind->show();
    frmFind->hide();
    frmAdvFind->raise();
}

// Fits the match rule to the field chosen. A date field is tested first and takes Date, a numeric
// one takes Numeric. Another field changes the rule only when it is still Date or Numeric; a
// choice such as "Anywhere" is kept.
void TickGridForm::cmbFields_Click()
{
    const int c = cmbFields->currentIndex() - 1;
    // "All Fields" gives -1 here and leaves the rule as the user set it.
    if (c < 0)
        return;
    if (IsDate(c))
        cmbSearchType->setCurrentIndex(SearchRules::Date - 1);
    else if (ColIsNumeric(c))
        cmbSearchType->setCurrentIndex(SearchRules::Numeric - 1);
    else if (searchType() == SearchRules::Date || searchType() == SearchRules::Numeric)
        cmbSearchType->setCurrentIndex(SearchRules::FirstWord - 1);
}

// Rule number from 1 for "First Word" to 5 for "Date"; 0 when the box has no selection.
int TickGridForm::searchType() const { return cmbSearchType->currentIndex() + 1; }

// Returns the text to search for, or nullopt once the user has been told why it was refused.
// Callers must stop on nullopt without a message of their own.
std::optional<QString> TickGridForm::typedFind()
{
    // "Numeric" compares numbers and "Date" dates, as a numeric comparison and a date search of
    // the advanced panel do: the text is one whole, or nothing is searched.
    const int type = searchType();
    // Kind of comparison handed to CSearch: 1 for numbers, 2 for dates, 0 for the three word
    // rules.
    const int compared = type == SearchRules::Numeric ? 1 : type == SearchRules::Date ? 2 : 0;
    const QString find = cmbFind->currentText();
    if (const QString words = CSearch::ValueRefusal(compared, find); !words.isEmpty()) {
        TypedValue::Tell(TypedValue::Quoted(QStringLiteral("Find"), find, words));
        // The refused text is focused and selected, so typing replaces it.
        cmbFind->setFocus();
        cmbFind->lineEdit()->selectAll();
        return std::nullopt;
    }
    // A plain text is searched exactly as typed, while a number or date goes on in the form
    // CSearch takes it in.
    return compared == 0 ? find : CSearch::TakenValue(compared, find);
}

// ---- Simple panel ----

void TickGridForm::cmdFindNext_Click()
{
    // Tests the rows from FirstRowToSearch() down to the last one and stops at the first matching
    // cell. It does not wrap round; Goto Top is what sends the next search back to the start. A
    // refused text ends here, before it reaches the history.
    const std::optional<QString> typed = typedFind();
    if (!typed)
        return;
    // The history gets the text as typed, not the converted number or date in typed.
    const QString find = cmbFind->currentText();
    // The history: most recent first, eight texts at most, each once whatever its case.
    if (cmbFind->count() == 0 || cmbFind->itemText(0).compare(find, Qt::CaseInsensitive) != 0) {
        cmbFind->insertItem(0, find);
        // With nine entries the one at index 8, the oldest, is dropped.
        while (cmbFind->count() > 8)
            cmbFind->removeItem(8);
        cmbFind->setCurrentIndex(0);
        cmbFind->setEditText(find);
    }
    // "All Fields" gives -1 and the span 0 to Cols() - 1; list index 4 gives column 3 and the span
    // 3 to 3.
    const int chosen = cmbFields->currentIndex() - 1;
    const int fromCol = chosen < 0 ? 0 : chosen;
    const int toCol = chosen < 0 ? Cols() - 1 : chosen;
    const int type = searchType();
    showCancelSearch();
    EventSlice slice(this);
    for (int r = FirstRowToSearch(); r < Rows(); ++r) {
        if (RowHidden(r))
            continue;
        // TextMatrix is read below, so a row not yet read has to be loaded first.
        if (!RowLoaded(r))
            LoadRecord(r);
        for (int c = fromCol; c <= toCol; ++c) {
            // Columns are tried from left to right, so the leftmost matching cell of a row is the
            // one selected.
            if (SearchRules::SearchMatches(TextMatrix(r, c), *typed, type)) {
                selectFound(r, c);
                return;
            }
        }
        if (!slice.tick())
            return;
        // The flag is set by cmdCancelSearch_Click while tick() lets events through. It has to be
        // cleared here, or the next search would stop after its first row.
        if (CancelSearch) {
            CancelSearch = false;
            cmdCancelSearch->hide();
            return;
        }
    }
    cmdCancelSearch->hide();
    Prompts::message(QStringLiteral("No Matches can be found.\r\nClick 'Goto Top' to begin again."),
                     QStringLiteral("Search Text Not Found"), PromptButtons::Ok, PromptIcon::Information);
}

// Normally starts one row below the current one, since -1 tells nextRow to count from there. After
// showFromTop the current row itself has not been searched, so it is included as long as the user
// has not moved. Goto Top on row 1 searches from row 1; a match found in row 5 resets the mark and
// the next search starts at row 6.
qint32 TickGridForm::FirstRowToSearch()
{
    return m_searchFromRow != 0 && m_searchFromRow == Row() ? m_searchFromRow : nextRow(-1, 1);
}

void TickGridForm::showFromTop()
{
    GoToRow(nextRow(0, 1));
    // Read back from Row() because GoToRow may settle on a row other than the one asked for.
    m_searchFromRow = Row();
}

// Shows a match. A negative column, as the advanced search passes, selects the whole row through
// GoToRow; otherwise the matching cell becomes current.
void TickGridForm::selectFound(qint32 row, int col)
{
    m_searchFromRow = 0; // the next search starts after the row found
    cmdCancelSearch->hide();
    if (col < 0) {
        GoToRow(row);
        return;
    }
    SetRow(row);
    if (grid) {
        grid->setCurrentIndex(m_model->index(row - 1, col));
        // Model rows count from 0 and grid rows from 1. Row 10 puts row 7, index 6, at the top for
        // context; row 4 has too little above it and goes to the top itself.
        if (!RowIsVisible(row))
            grid->scrollTo(m_model->index((row - 3 > 1 ? row - 3 : row) - 1, col), QAbstractItemView::PositionAtTop);
    }
    timerCaption->start();
}

void TickGridForm::cmdGoToTop_Click()
{
    // Also forgets where the advanced search began, so its next pass is a fresh round from the
    // top.
    SearchCancelled();
    showFromTop();
}

void TickGridForm::cmdReload_Click()
{
    // Events run while the records are tested, so a second click could arrive in the middle of a
    // pass; the flag turns it away.
    if (ProcessingRows)
        return;
    const int col = cmbFields->currentIndex() - 1;
    if (col < 0) {
        Prompts::message(QStringLiteral("You must select a specific field for this operation."),
                         QStringLiteral("Show Only Matches"), PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    const std::optional<QString> find = typedFind();
    if (!find)
        return;
    // Set after the checks above, so that an early return does not leave the command blocked.
    ProcessingRows = true;
    const int type = searchType();
    // The form may be destroyed while events run inside the pass; nothing of it may be touched
    // afterwards until this pointer has been checked.
    QPointer<TickGridForm> self(this);
    // Records are tested by position in the row map rather than by grid row, so those outside the
    // section shown can be tested too. find is captured by reference and must outlive the calls of
    // this test.
    const bool filtered = ShowMatchingRecords([this, col, &find, type](qint32 position, qint32) {
        return SearchRules::SearchMatches(positionText(position, col), *find, type);
    });
    if (!self)
        return;
    if (filtered)
        EnableShowAll(true);
    ProcessingRows = false;
}

void TickGridForm::cmdShowAll_Click()
{
    EnableShowAll(false);
    ShowAllRows();
}

void TickGridForm::EnableShowAll(bool Enable)
{
    for (QPushButton *b : {cmdShowAll, cmdAdvShowAll}) {
        b->setEnabled(Enable);
        // Yellow while a filter is in force.
        b->setStyleSheet(Enable ? QStringLiteral("background-color: yellow") : QString());
    }
}

// ---- Cell texts by row-map position ----

qint32 TickGridForm::positionRow(qint32 position) const
{
    // Rows of the section shown are numbered from 1. With a rowLimit of 1000 and CurrentPartition
    // 2, position 2005 is row 5, while position 1999 gives -1 and so 0, meaning not in this
    // section. The product is taken in 64 bits so that it cannot overflow.
    const qint64 row = qint64(position) - qint64(CurrentPartition) * rowLimit;
    return row >= 1 && row < Rows() ? static_cast<qint32>(row) : 0;
}

QString TickGridForm::positionText(qint32 position, int col)
{
    // A row of the section shown that has been read shows its pending edits; any other
    // record is read from the file.
    const qint32 row = positionRow(position);
    if (row > 0 && RowLoaded(row))
        return TextMatrix(row, col);
    // Entry 0 of the row map is not a record; a position outside the map yields an empty text.
    return position >= 1 && position < RowMap.size() ? FileText(RowMap[position], col) : QString();
}

// Text of a grid row without loading it: a row already read gives its cells, pending edits
// included, another one is read from the file. This lets the advanced search pass over unread
// rows. A row with no record in the file gives an empty text.
QString TickGridForm::CellText(qint32 Row, int Col)
{
    if (Row >= 1 && Row < Rows() && RowLoaded(Row))
        return TextMatrix(Row, Col);
    const qint32 record = FileRow(Row);
    return record > 0 ? FileText(record, Col) : QString();
}

// ---- Advanced panel ----

void TickGridForm::SearchCancelled()
{
    // 0 means that no round is under way; SearchFromRow then notes a new starting point. Clearing
    // CancelSearch as well lets the next pass run.
    SearchStart = 0;
    SearchLoops = 0;
    CancelSearch = false;
}

// True when the row meets every condition, stopping at the first that fails. An empty list is met
// by each row, which is why cmdAdvFind_Click asks for conditions before searching.
bool TickGridForm::EvalSearch(qint32 Row)
{
    for (const std::shared_ptr<CSearch> &s : m_searches)
        if (!s->Eval(CellText(Row, s->Field)))
            return false;
    return true;
}

// Finds the next matching row, going round to the top once, and returns 0 at the end of the round
// or on a cancel. SearchStart and SearchLoops outlast the call, so repeated Find Next clicks
// belong to one round.
qint32 TickGridForm::SearchFromRow(qint32 rowStart)
{
    // One row back, because the loop steps forward before it tests. Started at row 6, SearchStart
    // becomes 5: rows 6 to the last are tested, then 1 to 4, and the round ends on reaching 5.
    qint32 r = rowStart - 1;
    if (SearchStart == 0)
        SearchStart = r;
    EventSlice slice(this);
    while (!CancelSearch) {
        if (!slice.tick())
            return 0;
        r = nextRow(r, 1);
        if (r >= Rows()) {
            r = nextRow(0, 1); // round to the first row that is not hidden
            SearchLoops = 1;
            // Still past the end after going round: no row is shown at all, and without this
            // return the loop would not end.
            if (r >= Rows())
                return 0;
        }
        if (SearchLoops != 0 && r >= SearchStart)
            return 0;
        if (chkMatchAll->isChecked() || EvalSearch(r)) {
            selectFound(r, -1);
            return r;
        }
    }
    return 0;
}

void TickGridForm::cmdAdvFind_Click()
{
    // The replace prompt lets window events through, so this button can be clicked while it is up;
    // a second search must not start on top of it.
    if (m_replacePromptShowing)
        return;
    if (m_searches.isEmpty() && !chkMatchAll->isChecked()) {
        Prompts::message(QStringLiteral("You must set up the search fields."));
        FileMaintTools::instance().ShowSearch(*this);
        return;
    }
    showCancelSearch();
    QPointer<TickGridForm> self(this);
    const qint32 found = SearchFromRow(FirstRowToSearch());
    if (!self)
        return;
    cmdCancelSearch->hide();
    if (found > 0 && optSearchReplace->isChecked())
        ReplaceInRow(found);
    // The replace prompt may have outlived the form, so the pointer is checked again before the
    // members below are used.
    if (!self)
        return;
    if (found == 0) {
        if (optSearchReplace->isChecked())
            Prompts::message(QStringLiteral("Finished with Search and Replace."), QStringLiteral("Search and Replace Complete!"),
                             PromptButtons::Ok, PromptIcon::Information);
        else
            Prompts::message(QStringLiteral("No Matches can be found."), QStringLiteral("Search Text Not Found"),
                             PromptButtons::Ok, PromptIcon::Information);
        SearchCancelled();
    }
    // A cancel given at the replace prompt leaves a found row but a raised flag; cleared here, it
    // does not stop the next search.
    if (CancelSearch)
        SearchCancelled();
}

// Applies the replacements to one row in list order, asking for each when chkPromptRep is checked.
// Shared by Find Next and by Replace All with the prompt; a cancel is passed back to them through
// CancelSearch.
void TickGridForm::ReplaceInRow(qint32 Row)
{
    LoadRecord(Row);
    QPointer<TickGridForm> self(this);
    for (const std::shared_ptr<CReplacement> &rep : std::as_const(m_reps)) {
        // A replacement may name a column this grid does not have; it is passed over.
        if (rep->Field < 0 || rep->Field >= Cols())
            continue;
        QString text = rep->RepText;
        // A value refused at the prompt is offered again on the same row, to be corrected there.
        for (;;) {
            if (chkPromptRep->isChecked()) {
                GoToRow(Row);
                m_replacePromptShowing = true;
                bool cancel = false;
                text = FileMaintTools::instance().GetReplacement(*this, Row, rep->Field, TextMatrix(Row, rep->Field), text, cancel);
                if (!self)
                    return;
                m_replacePromptShowing = false;
                // Cancel just raises the flag here: the text handed back still goes through the
                // steps below, and the remaining replacements are dropped after them.
                if (cancel)
                    CancelSearch = true;
            }
            if (text.compare(nullRep, Qt::CaseInsensitive) == 0)
                break;
            if (RefuseValue(rep->Field, text, Row)) {
                // With the prompt the loop asks again, offering the refused text. Without it, or
                // after a cancel, asking again would repeat the same refusal for ever, so the
                // field is left as it was.
                if (chkPromptRep->isChecked() && !CancelSearch)
                    continue;
                break;
            }
            PreEdit(Row, QStringLiteral("C"));
            SetTextMatrix(Row, rep->Field, text);
            AddEditedRow(Row, QStringLiteral("C"));
            break;
        }
        if (CancelSearch)
            break;
    }
}

void TickGridForm::cmdRepAll_Click() { ReplaceAll(true); }

// Walks the rows that are not hidden, from the first to the last. With the prompt each matching
// row goes through ReplaceInRow; without it the cells are written here in batches, with the
// model's change signals held between HoldChanges and ReleaseChanges.
void TickGridForm::ReplaceAll(bool Prompt)
{
    Q_UNUSED(Prompt);
    // A replacement its field cannot hold is refused before any record is touched; one typed at
    // the replace prompt is refused there.
    if (!chkPromptRep->isChecked())
        for (const std::shared_ptr<CReplacement> &rep : std::as_const(m_reps))
            if (rep->Field >= 0 && rep->Field < Cols() && RefuseValue(rep->Field, rep->RepText))
                return;
    showCancelSearch();
    QPointer<TickGridForm> self(this);
    // Without the prompt, rows are replaced a time slice at a time: stored records are read a
    // block at a time, and the cells written and the changes recorded in a slice are shown
    // together before events run. Each row is one change of the edit list.
    const bool batch = !chkPromptRep->isChecked();
    bool sliceOpen = false;
    // Ends an open batch and does nothing when none is open, so it can be called on the way out
    // without a test. A way out that skipped it with a batch open would leave the model holding
    // its changes and block reads switched on.
    const auto closeSlice = [&] {
        if (!sliceOpen)
            return;
        sliceOpen = false;
        m_rowsAhead = 0;
        setBlockReads(false);
        m_model->ReleaseChanges();
        showEditStatus();
    };
    const QString change = QStringLiteral("C");
    EventSlice slice(this);
    // A cancel is seen before the end of the rows: cancelled at the last row, the pass still
    // stops without its message.
    for (qint32 r = nextRow(0, 1);; r = nextRow(r, 1)) {
        // Asked before tick(), so the held changes are released before events run and the grid
        // repaints.
        if (slice.due())
            closeSlice();
        if (!slice.tick())
            return;
        if (CancelSearch) {
            closeSlice();
            CancelSearch = false;
            cmdCancelSearch->hide();
            return;
        }
        if (r >= Rows())
            break;
        if (!chkMatchAll->isChecked() && !EvalSearch(r))
            continue;
        if (!batch) {
            ReplaceInRow(r);
            if (!self)
                return;
            continue;
        }
        // Opened at the first matching row, so stretches without a match hold nothing back.
        if (!sliceOpen) {
            sliceOpen = true;
            setBlockReads(true);
            m_model->HoldChanges();
        }
        // A value this row may not take (a ticket number another ticket holds) ends the pass
        // before the row is touched; the rows replaced before keep their values.
        for (const std::shared_ptr<CReplacement> &rep : std::as_const(m_reps)) {
            // The replacements are checked together before the first write; otherwise a refusal of
            // the second could leave the row half replaced.
            const QString refusal =
                rep->Field >= 0 && rep->Field < Cols() ? WriteRefusal(r, rep->Field, rep->RepText) : QString();
            if (!refusal.isEmpty()) {
                closeSlice();
                SearchCancelled();
                cmdCancelSearch->hide();
                TellRefused(refusal);
                return;
            }
        }
        bool changed = false;
        for (const std::shared_ptr<CReplacement> &rep : std::as_const(m_reps)) {
            if (rep->Field < 0 || rep->Field >= Cols())
                continue;
            // PreEdit runs once, before the first write to the row, and recordRow once after the
            // last. Three replacements in one row thus count as one change, and a row where no
            // replacement names a valid column is not recorded.
            if (!changed)
                PreEdit(r, change);
            SetTextMatrix(r, rep->Field, rep->RepText);
            changed = true;
        }
        if (changed) {
            // Rows still to come, this one included: with Rows() at 101 and r at 60 it is 41, for
            // rows 60 to 100.
            m_rowsAhead = Rows() - r;
            recordRow(r, change);
        }
    }
    // The last batch has to be closed before the message box, which runs events of its own.
    closeSlice();
    SearchCancelled();
    cmdCancelSearch->hide();
    Prompts::message(QStringLiteral("Finished With Search and Replace"), QStringLiteral("Replace All"), PromptButtons::Ok,
                     PromptIcon::Information);
}

void TickGridForm::cmdAdvReload_Click()
{
    if (ProcessingRows)
        return;
    // With no conditions the test below would accept each record, so the user is sent to the setup
    // instead of getting a filter that hides nothing.
    if (m_searches.isEmpty()) {
        Prompts::message(QStringLiteral("You must set up the search fields."));
        FileMaintTools::instance().ShowSearch(*this);
        return;
    }
    ProcessingRows = true;
    QPointer<TickGridForm> self(this);
    // The same rule as EvalSearch, but by row-map position, so that records outside the section
    // shown are tested as well.
    const bool filtered = ShowMatchingRecords([this](qint32 position, qint32) {
        for (const std::shared_ptr<CSearch> &s : m_searches)
            if (!s->Eval(positionText(position, s->Field)))
                return false;
        return true;
    });
    if (!self)
        return;
    if (filtered)
        EnableShowAll(true);
    ProcessingRows = false;
}

void TickGridForm::showCancelSearch()
{
    // No layout sizes this button, so it must take its own size before its centre is used.
    cmdCancelSearch->adjustSize();
    const QRect over = grid ? grid->geometry() : rect();
    // Subtracting the button's own centre turns the middle of the grid into a top left corner: a
    // middle of (400, 300) and a button of 300 by 30 give (251, 286).
    cmdCancelSearch->move(over.center() - cmdCancelSearch->rect().center());
    cmdCancelSearch->show();
    cmdCancelSearch->raise();
}

// Stops nothing by itself. The running pass sees the flag after its next tick and tidies up there.
void TickGridForm::cmdCancelSearch_Click()
{
    CancelSearch = true;
    cmdCancelSearch->hide();
}

// ---- The lists ----

QList<std::shared_ptr<CSearch>> &TickGridForm::GetSearches() { return m_searches; }
// Hands out the list itself, so a change made through it takes effect at once but, unlike
// PassReps, does not restart the search round.
QList<std::shared_ptr<CReplacement>> &TickGridForm::GetReps() { return m_reps; }

// Numbers count from 1. A number outside the list, 0 included, gives a null pointer, which lets a
// caller step upwards until it gets one.
std::shared_ptr<CSearch> TickGridForm::NextSearch(int searchNum) const { return m_searches.value(searchNum - 1); }
std::shared_ptr<CReplacement> TickGridForm::NextRep(int RepNum) const { return m_reps.value(RepNum - 1); }

// A round begun under the old conditions means nothing for the new ones, so its starting point is
// dropped. The list is replaced, but its conditions stay shared with the caller through their
// pointers.
void TickGridForm::PassSearches(const QList<std::shared_ptr<CSearch>> &Searches)
{
    m_searches = Searches;
    SearchCancelled();
}

void TickGridForm::PassReps(const QList<std::shared_ptr<CReplacement>> &Reps)
{
    m_reps = Reps;
    // New replacements start a new round too, so rows already passed are visited again.
    SearchCancelled();
}
