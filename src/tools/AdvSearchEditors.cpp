// The two edit boxes of the search and replace set-up: the search requirement box and the
// replacement box, their explanations, the date entry mask and the rules for accepting an entry.
#include "tools/AdvSearch.h"

#include "grid/core/CReplacement.h"
#include "grid/core/CSearch.h"
#include "platform/core/TypedValue.h"
#include "grid/TickGridForm.h"
#include "platform/core/Prompts.h"
#include "tools/AdvSearchLists.h"
#include "tools/DateMaskedBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both field lists, cmbField and cmbRepField, show this same tip.
const QString fieldTip = QStringLiteral("Choose which field this search will apply to.");

// Filling an empty combo box selects its first row, so a list made here with items starts on row
// 0, while one made with no items starts at -1.
QComboBox *list(const char *name, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

// Gives -1 when no row is selected. The code below relies on that as "not chosen yet": a commit
// refuses a field or search type of -1, and showPanels hides the value boxes for a type of -1.
int selected(const QComboBox *combo) { return combo->currentIndex(); }

} // namespace

// Builds both boxes inside host and leaves them hidden. The signals are connected only after the
// lists have been filled, so filling them runs no handler; the closing showPanels call sets the
// first state of the panels instead.
void AdvSearch::buildEditors(QWidget *host)
{
    frmEdit = new QGroupBox(QStringLiteral("Search Requirements:"));
    frmEdit->setObjectName(QStringLiteral("frmEdit"));
    cmbField = list("cmbField", {});
    cmbField->setToolTip(fieldTip);
    cmbType = list("cmbType", {QStringLiteral("Word Search"), QStringLiteral("Numeric Comparison"), QStringLiteral("Date Search")});
    // Shown while the current row is -1, the state cmbField_Click sets when the chosen field is
    // not a date.
    cmbType->setPlaceholderText(QStringLiteral("field search"));
    cmbOptions = list("cmbOptions", {QStringLiteral("Search for a Single Value"), QStringLiteral("Search for a Range of Values"),
                                     QStringLiteral("Search for Multiple Values")});
    cmbWord = list("cmbWord", {QStringLiteral("Beginning With"), QStringLiteral("Beginning Any Word With"),
                               QStringLiteral(" Containing"), QStringLiteral(" Equal to")});
    cmbNumeric = list("cmbNumeric", {QStringLiteral("Equal to"), QStringLiteral("Greater Than"), QStringLiteral("Less Than"),
                                     QStringLiteral("Greater Than or Equal To"), QStringLiteral("Less Than or Equal To")});
    cmbDate = list("cmbDate", {QStringLiteral("Before"), QStringLiteral("After"), QStringLiteral("Equal to")});
    txtSearch1 = new QLineEdit;
    txtSearch1->setObjectName(QStringLiteral("txtSearch1"));
    txtSearch2 = new QLineEdit;
    txtSearch2->setObjectName(QStringLiteral("txtSearch2"));
    lblRange = new QLabel(QStringLiteral("Any Value From"));
    lblRangeTo = new QLabel(QStringLiteral("To"));

    frmMult = new QFrame;
    frmMult->setObjectName(QStringLiteral("frmMult"));
    lstMultiple = new QListWidget;
    lstMultiple->setObjectName(QStringLiteral("lstMultiple"));
    txtMult = new QLineEdit;
    txtMult->setObjectName(QStringLiteral("txtMult"));
    cmdMultAdd = new QPushButton(QStringLiteral("<--Add"));
    cmdMultRemove = new QPushButton(QStringLiteral("Remove"));
    cmdMultAdd->setAutoDefault(false);
    auto *multLayout = new QGridLayout(frmMult);
    multLayout->setContentsMargins(0, 0, 0, 0);
    multLayout->addWidget(new QLabel(QStringLiteral("Multiple Values")), 0, 0, 1, 2);
    multLayout->addWidget(new QLabel(QStringLiteral("Any of these:")), 1, 0);
    multLayout->addWidget(lstMultiple, 2, 0, 3, 1);
    multLayout->addWidget(txtMult, 2, 1);
    multLayout->addWidget(cmdMultAdd, 3, 1);
    multLayout->addWidget(cmdMultRemove, 4, 1);

    lblExplain = new QLabel;
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    lblExplain->setWordWrap(true);
    lblExplain->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblExplain->setMinimumHeight(70);
    cmdSearchOK = new QPushButton(QStringLiteral("&OK"));
    cmdSearchCancel = new QPushButton(QStringLiteral("Ca&ncel"));

    auto *choices = new QGridLayout;
    choices->addWidget(new QLabel(QStringLiteral("Field:")), 0, 0);
    choices->addWidget(cmbField, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("Type:")), 1, 0);
    choices->addWidget(cmbType, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Options:")), 2, 0);
    choices->addWidget(cmbOptions, 2, 1);
    // The three comparison lists share one place.
    choices->addWidget(cmbWord, 3, 1);
    choices->addWidget(cmbNumeric, 3, 1);
    choices->addWidget(cmbDate, 3, 1);
    auto *values = new QHBoxLayout;
    values->addWidget(lblRange);
    values->addWidget(txtSearch1);
    values->addWidget(lblRangeTo);
    values->addWidget(txtSearch2);
    auto *okCancel = new QHBoxLayout;
    okCancel->addStretch();
    okCancel->addWidget(cmdSearchOK);
    okCancel->addWidget(cmdSearchCancel);
    auto *editLayout = new QVBoxLayout(frmEdit);
    editLayout->addLayout(choices);
    editLayout->addLayout(values);
    editLayout->addWidget(frmMult);
    editLayout->addWidget(new QLabel(QStringLiteral("Information:")));
    editLayout->addWidget(lblExplain);
    editLayout->addLayout(okCancel);

    frmRepEdit = new QGroupBox(QStringLiteral("Replacement Options:"));
    frmRepEdit->setObjectName(QStringLiteral("frmRepEdit"));
    cmbRepField = list("cmbRepField", {});
    cmbRepField->setToolTip(fieldTip);
    txtRep = new QLineEdit;
    txtRep->setObjectName(QStringLiteral("txtRep"));
    cmdRepOK = new QPushButton(QStringLiteral("&OK"));
    cmdRepCancel = new QPushButton(QStringLiteral("Ca&ncel"));
    auto *repLayout = new QGridLayout(frmRepEdit);
    repLayout->addWidget(new QLabel(QStringLiteral("Field:")), 0, 0);
    repLayout->addWidget(cmbRepField, 0, 1);
    repLayout->addWidget(new QLabel(QStringLiteral("Replace with:")), 1, 0);
    repLayout->addWidget(txtRep, 1, 1);
    auto *repButtons = new QHBoxLayout;
    repButtons->addStretch();
    repButtons->addWidget(cmdRepOK);
    repButtons->addWidget(cmdRepCancel);
    repLayout->addLayout(repButtons, 2, 0, 1, 2);

    auto *layout = new QVBoxLayout(host);
    layout->addWidget(frmEdit);
    layout->addWidget(frmRepEdit);
    layout->addStretch();
    // Being hidden is what counts as closed: EditorsClosed tests exactly this flag on the two
    // boxes, so both must start out hidden.
    frmEdit->hide();
    frmRepEdit->hide();
    const std::pair<const char *, QPushButton *> buttons[] = {{"cmdSearchOK", cmdSearchOK}, {"cmdSearchCancel", cmdSearchCancel},
                                                              {"cmdRepOK", cmdRepOK},       {"cmdRepCancel", cmdRepCancel},
                                                              {"cmdMultAdd", cmdMultAdd},   {"cmdMultRemove", cmdMultRemove}};
    for (const auto &[name, b] : buttons) {
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
    }

    // Needed so that Enter in this box adds the value. Without the filter the key would pass on to
    // the window, where Enter presses Done.
    txtMult->installEventFilter(this);
    // activated is sent only for a choice made by the user, so LoadSearchEditor can select the
    // field of an entry without cmbField_Click resetting the search type.
    connect(cmbField, &QComboBox::activated, this, &AdvSearch::cmbField_Click);
    // currentIndexChanged is also sent when code changes the row. The type set by cmbField_Click
    // or LoadSearchEditor therefore brings the panels, the masks and the explanation along with
    // it.
    connect(cmbType, &QComboBox::currentIndexChanged, this, &AdvSearch::cmbType_Click);
    // Two signals on purpose: the panels follow a change from any source, while the explanation is
    // replaced only when the user picks an option, not when an entry is loaded.
    connect(cmbOptions, &QComboBox::currentIndexChanged, this, &AdvSearch::showPanels);
    connect(cmbOptions, &QComboBox::activated, this, &AdvSearch::cmbOptions_Click);
    connect(cmbWord, &QComboBox::currentIndexChanged, this, &AdvSearch::cmbWord_Click);
    connect(cmbNumeric, &QComboBox::currentIndexChanged, this, &AdvSearch::cmbNumeric_Click);
    connect(cmbDate, &QComboBox::currentIndexChanged, this, &AdvSearch::cmbDate_Click);
    // Each mask is given a question to ask, not an answer. isDateBox looks at the type or
    // replacement field selected at that moment, so one box can serve as a date box and as a plain
    // box in turn.
    for (QLineEdit *box : {txtSearch1, txtSearch2, txtMult, txtRep})
        m_dateMasks.append(new DateMaskedBox(box, [this, box] { return isDateBox(box); }));
    connect(cmdMultAdd, &QPushButton::clicked, this, &AdvSearch::cmdMultAdd_Click);
    connect(cmdMultRemove, &QPushButton::clicked, this, &AdvSearch::cmdMultRemove_Click);
    connect(cmdSearchOK, &QPushButton::clicked, this, &AdvSearch::cmdSearchOK_Click);
    connect(cmdSearchCancel, &QPushButton::clicked, this, &AdvSearch::cmdSearchCancel_Click);
    connect(cmdRepOK, &QPushButton::clicked, this, &AdvSearch::cmdRepOK_Click);
    connect(cmdRepCancel, &QPushButton::clicked, this, &AdvSearch::cmdRepCancel_Click);
    showPanels();
}

// The numbers are the rows of cmbType, which are also what is stored in SearchType. Reordering
// that list means changing this switch, the loop in showPanels and the tests for type 2 along with
// it. Callers that may pass -1 must check for a null result.
QComboBox *AdvSearch::comparisonList(int searchType) const
{
    switch (searchType) {
    case 0:
        return cmbWord;
    case 1:
        return cmbNumeric;
    case 2:
        return cmbDate;
    default:
        return nullptr;
    }
}

// Drops the edited entries and loads default ones, so the next commit creates a new entry instead
// of writing into the last one. It does not show or hide either box.
void AdvSearch::ResetEditors()
{
    m_editSearch.reset();
    m_editRep.reset();
    LoadSearchEditor(CSearch());
    LoadRepEditor(CReplacement());
}

// Copies an entry into the controls and is the reverse of SaveSearchEditor. The entry itself is
// not remembered here; m_editSearch decides where a commit will write.
void AdvSearch::LoadSearchEditor(const CSearch &entry)
{
    cmbField->setCurrentIndex(entry.Field);
    // Set before the texts: if the row changes, cmbType_Click runs at once and the masks are
    // brought in line with the new type before the values go into the boxes.
    cmbType->setCurrentIndex(entry.SearchType);
    cmbOptions->setCurrentIndex(entry.Options);
    txtSearch1->setText(entry.txt1);
    txtSearch2->setText(entry.txt2);
    // Info1 is a row of the one comparison list that belongs to the type; the other two keep
    // whatever row they had. With no type there is no list and Info1 is not shown.
    if (QComboBox *comparisons = comparisonList(entry.SearchType))
        comparisons->setCurrentIndex(entry.Info1);
    lstMultiple->clear();
    lstMultiple->addItems(entry.List);
    // Called outright because selecting a row that is already current sends no signal, and the
    // panels would then not be refreshed.
    showPanels();
}

// Writes every value into the entry, including those the chosen option does not use: a
// single-value search still stores txt2 and the list. It checks nothing itself, so
// CommitSearchEdit must have accepted the input first.
void AdvSearch::SaveSearchEditor(CSearch &entry) const
{
    entry.Field = static_cast<qint16>(selected(cmbField));
    entry.SearchType = static_cast<qint16>(selected(cmbType));
    entry.Options = static_cast<qint16>(selected(cmbOptions));
    // A date search's values are the dates they name ("1 /31/27" is 01/31/27).
    const auto value = [date = entry.SearchType == 2](const QString &text) {
        // Text that names no date is kept as typed instead of being lost. This can happen in a box
        // the chosen option does not use, since CriterionRefused looks only at the values in use.
        return date ? TypedValue::MonthDayYear(text).value_or(text) : text;
    };
    entry.txt1 = value(txtSearch1->text().trimmed());
    entry.txt2 = value(txtSearch2->text().trimmed());
    if (const QComboBox *comparisons = comparisonList(entry.SearchType))
        entry.Info1 = static_cast<qint16>(selected(comparisons));
    // Rebuilt from the list box in the order shown. Because cmdMultAdd_Click inserts at the top,
    // the newest value comes first.
    entry.List.clear();
    for (int i = 0; i < lstMultiple->count(); ++i)
        entry.List.append(value(lstMultiple->item(i)->text()));
}

// The field is selected before the text is set, so isDateBox, which reads the selected field for
// txtRep, already answers for this entry when the text arrives.
void AdvSearch::LoadRepEditor(const CReplacement &entry)
{
    cmbRepField->setCurrentIndex(entry.Field);
    txtRep->setText(entry.RepText);
}

// Unlike the search values, the replacement is not trimmed: spaces typed before or after the text
// of a field that is not a date are part of it.
void AdvSearch::SaveRepEditor(CReplacement &entry) const
{
    entry.Field = static_cast<qint16>(selected(cmbRepField));
    // A date field's replacement is the date it names; any other is taken unchanged.
    entry.RepText = isDateBox(txtRep) ? TypedValue::MonthDayYear(txtRep->text()).value_or(txtRep->text()) : txtRep->text();
}

// Replaces the explanation, or with append adds the text below it on a new line.
void AdvSearch::Explain(const QString &text, bool append)
{
    lblExplain->setText(append ? lblExplain->text() + QLatin1Char('\n') + text : text);
}

// Sets the visibility of each value control from the type and option alone, so it can be called at
// any time and as often as needed. For type 2 with option 0 it shows txtSearch1 and cmbDate; with
// option 1 both boxes and their labels but no comparison list; with option 2 the multiple values
// panel and cmbDate. With type -1 all of them are hidden.
void AdvSearch::showPanels()
{
    const int type = selected(cmbType);
    const int option = selected(cmbOptions);
    const bool typed = type >= 0 && type <= 2;
    txtSearch1->setVisible(typed && (option == 0 || option == 1));
    lblRange->setVisible(typed && option == 1);
    lblRangeTo->setVisible(typed && option == 1);
    txtSearch2->setVisible(typed && option == 1);
    frmMult->setVisible(typed && option == 2);
    // The three lists lie in the same grid cell, so no more than one may be visible. A range needs
    // none, as its two ends already say how to compare.
    for (int t = 0; t < 3; ++t)
        comparisonList(t)->setVisible(typed && t == type && (option == 0 || option == 2));
}

// The row of cmbField is used directly as the grid's column number, so the list must hold the
// columns in grid order with none left out. Picking a field that is not a date clears the type,
// even if the same field is picked again, and CommitSearchEdit then refuses until a type is
// chosen.
void AdvSearch::cmbField_Click()
{
    const int column = selected(cmbField);
    const bool date = oFormUse && column >= 0 && oFormUse->IsDate(column);
    // A date column is searched as dates; any other column's type is chosen anew.
    cmbType->setCurrentIndex(date ? 2 : -1);
}

// Runs for changes made by code as well as by the user. When the type is cleared to -1, the panels
// are hidden but the last explanation stays.
void AdvSearch::cmbType_Click()
{
    showPanels();
    // Whether the three search value boxes take dates depends on the type, so the masks must be
    // applied again after each change. The replacement box is in the same list; its answer depends
    // on its own field and does not change here.
    for (DateMaskedBox *mask : std::as_const(m_dateMasks))
        mask->mask();
    switch (selected(cmbType)) {
    case 0:
        Explain(QStringLiteral("The word search is best for data that is alphanumeric or text related."));
        break;
    case 1:
        Explain(QStringLiteral("The numeric search is best for data such as prices and numbers."));
        break;
    case 2:
        Explain(QStringLiteral("The date search should be used for all searches involving dates."));
        break;
    default:
        break;
    }
}

// Picking the row that is already current sends activated but not currentIndexChanged, so this
// handler can run without the direct showPanels connection having run.
void AdvSearch::cmbOptions_Click()
{
    showPanels();
    switch (selected(cmbOptions)) {
    case 0:
        Explain(QStringLiteral("With the single search you can find records matching only one value."));
        break;
    case 1:
        Explain(QStringLiteral("With the range search you can find records that fall within a range of values."));
        break;
    case 2:
        Explain(QStringLiteral("With the multiple search you can find records matching any number of values. Simply enter each "
                               "value into the text box on the right. Then hit the <ENTER> key or the 'ADD' button to add it to "
                               "the list."));
        break;
    default:
        break;
    }
}

void AdvSearch::cmbWord_Click()
{
    // In the same order as the rows of cmbWord; a row added or moved there needs the same change
    // here.
    static const QStringList texts = {
        QStringLiteral("The first word of the field you are searching for must begin with the letters you type into the text box below."),
        QStringLiteral("Any word in the field you are searching for must begin with the letters you type into the text box below."),
        QStringLiteral("The field you are searching for must contain the letters you type into the text box below."),
        QStringLiteral("The word or words in the field you are searching for must be EXACTLY what you type into the text box below.")};
    const int i = selected(cmbWord);
    if (i >= 0 && i < texts.size())
        Explain(texts[i]);
}

// The row's own wording is put into the sentence: "Less Than" gives "The record value must be Less
// Than the number you enter into the text box below."
void AdvSearch::cmbNumeric_Click()
{
    if (selected(cmbNumeric) >= 0)
        Explain(QStringLiteral("The record value must be ") + cmbNumeric->currentText() +
                QStringLiteral(" the number you enter into the text box below."));
}

// As with the numbers, the row text becomes part of the sentence, so the rows must read well after
// "a date that is".
void AdvSearch::cmbDate_Click()
{
    if (selected(cmbDate) >= 0)
        Explain(QStringLiteral("The field you are searching for must be a date that is ") + cmbDate->currentText() +
                QStringLiteral(" the date you type into the text box below."));
}

// Compares the wording of the row, not its number, so renaming "Date Search" in cmbType would turn
// date entry off. With no type selected the text is empty and the answer is false.
bool AdvSearch::dateBoxes() const { return cmbType->currentText().compare(QLatin1String("date search"), Qt::CaseInsensitive) == 0; }

// The replacement box follows the grid column chosen in cmbRepField, and is a plain box when no
// field is chosen or the grid form has gone. The search boxes follow the search type only, so they
// take dates even for a column the grid does not treat as one.
bool AdvSearch::isDateBox(const QLineEdit *box) const
{
    if (box == txtRep)
        return oFormUse && selected(cmbRepField) >= 0 && oFormUse->IsDate(selected(cmbRepField));
    return (box == txtSearch1 || box == txtSearch2 || box == txtMult) && dateBoxes();
}

bool AdvSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtMult && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdMultAdd_Click();
            // Returning true ends the key press here, so neither the box nor the window sees it.
            // Other keys go on as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AdvSearch::cmdMultAdd_Click()
{
    // A value the comparison cannot use is refused as it is added, and stays in its box to be
    // corrected; a date is listed as the grid shows dates.
    if (ValueRefused(selected(cmbField), txtMult, txtMult->text()))
        return;
    // Goes in at the top of the list. Nothing here looks for duplicates, so the same value can be
    // listed twice.
    lstMultiple->insertItem(0, CSearch::TakenValue(selected(cmbType), txtMult->text()));
    txtMult->clear();
}

void AdvSearch::cmdMultRemove_Click()
{
    // -1 when no line is current, in which case there is nothing to remove.
    const int i = lstMultiple->currentRow();
    if (i < 0)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here or it would leak.
    delete lstMultiple->takeItem(i);
    // Keeps a line selected so that Remove can be pressed repeatedly. Removing row 2 of three
    // leaves two lines, and qMin(2, 1) selects row 1, the new last line.
    if (lstMultiple->count() > 0)
        lstMultiple->setCurrentRow(qMin(i, lstMultiple->count() - 1));
}

// The question is asked only when others is above zero; any answer but Yes makes the commit stop
// with the box still open.
bool AdvSearch::useFieldAgain(int field, int others)
{
    return others == 0 ||
           Prompts::message(QStringLiteral("That field (") + fieldName(field) + QStringLiteral(") has already been used. Do you want to use again?"),
                            QStringLiteral("Field Already Used"), PromptButtons::YesNo, PromptIcon::Exclamation) == PromptAnswer::Yes;
}

// Checks that a field and type are chosen, then asks about a field already in use, then checks the
// values, and only then writes. The order matters because the entry being edited is shared with
// the working list: writing earlier would change it there even if a later check failed. On false
// the box stays open with its input.
bool AdvSearch::CommitSearchEdit()
{
    const int field = selected(cmbField);
    if (field < 0 || selected(cmbType) < 0) {
        Prompts::message(QStringLiteral("You have not finished setting up this Search Requirement."),
                         QStringLiteral("Search not Ready"), PromptButtons::Ok, PromptIcon::Exclamation);
        return false;
    }
    // The entry being edited is passed along so that it does not count as another use of its own
    // field.
    if (!useFieldAgain(field, AdvSearchLists::UsingField(*Searches, field, m_editSearch.get())))
        return false;
    if (CriterionRefused(field))
        return false;
    // The box saves into the entry it was opened for, whatever line is selected now.
    const std::shared_ptr<CSearch> entry = m_editSearch ? m_editSearch : std::make_shared<CSearch>();
    SaveSearchEditor(*entry);
    AdvSearchLists::Keep(entry, *Searches, lstSearches, [this](const CSearch &e) { return DescribeItem(e); });
    // Let go once saved, so that a later commit for a new entry cannot write into this one.
    m_editSearch.reset();
    frmEdit->hide();
    return true;
}

// Checks just the values the chosen option uses, stops at the first refusal, and so shows one
// message at a time.
bool AdvSearch::CriterionRefused(int field)
{
    // A numeric comparison compares numbers and a date search dates: each value the criterion
    // uses is a whole number or date as typed, or the criterion is refused naming the field and
    // the value. The date markers 00/00/00 (the lowest date) and 99/99/99 (the highest) are dates.
    const int type = selected(cmbType);
    // A word search takes any text.
    if (type != 1 && type != 2)
        return false;
    QList<QPair<QLineEdit *, QString>> values;
    switch (selected(cmbOptions)) {
    case 1:
        values = {{txtSearch1, txtSearch1->text()}, {txtSearch2, txtSearch2->text()}};
        break;
    case 2:
        // The listed values have no box of their own, so a refusal puts the focus on txtMult. An
        // empty list gives nothing to check and is accepted.
        for (int i = 0; i < lstMultiple->count(); ++i)
            values.append({txtMult, lstMultiple->item(i)->text()});
        break;
    default:
        values = {{txtSearch1, txtSearch1->text()}};
        break;
    }
    for (const auto &[box, value] : std::as_const(values))
        if (ValueRefused(field, box, value))
            return true;
    return false;
}

// Used both when a value is added to the list and when the whole criterion is committed, so the
// two apply the same rule. CSearch::ValueRefusal gives the reason in words, and no words means the
// value is accepted.
bool AdvSearch::ValueRefused(int field, QLineEdit *box, const QString &value)
{
    const QString words = CSearch::ValueRefusal(selected(cmbType), value);
    if (words.isEmpty())
        return false;
    // A value can be added to the list before a field is chosen. Field is then -1, and the message
    // names the multiple values panel instead.
    const QString name = field >= 0 ? fieldName(field).trimmed() : QStringLiteral("Multiple Values");
    TypedValue::Tell(TypedValue::Quoted(name, selected(cmbType) == 2 ? TypedValue::DateTyped(value) : value, words));
    box->setFocus();
    return true;
}

// Works like CommitSearchEdit, but checks the value before asking about a field already in use, so
// the user is not asked about a replacement that would be refused anyway. Nothing is written to
// the entry until each check has passed.
bool AdvSearch::CommitRepEdit()
{
    const int field = selected(cmbRepField);
    if (field < 0) {
        Prompts::message(QStringLiteral("You have not finished setting up this Replacement."), QStringLiteral("Replacement not Ready"),
                         PromptButtons::Ok, PromptIcon::Exclamation);
        return false;
    }
    // A replacement its field cannot take is refused here, and the editor stays on it.
    if (oFormUse && field < oFormUse->Cols() && oFormUse->RefuseValue(field, txtRep->text())) {
        // Puts the user back on the text to be corrected; the box stays open and m_editRep is
        // kept, so the next OK still saves into the same entry.
        txtRep->setFocus();
        return false;
    }
    if (!useFieldAgain(field, AdvSearchLists::UsingField(*Reps, field, m_editRep.get())))
        return false;
    const std::shared_ptr<CReplacement> entry = m_editRep ? m_editRep : std::make_shared<CReplacement>();
    SaveRepEditor(*entry);
    AdvSearchLists::Keep(entry, *Reps, lstReps, [this](const CReplacement &e) { return DescribeItem(e); });
    m_editRep.reset();
    frmRepEdit->hide();
    return true;
}

// The result is not needed here: on a refusal the box simply stays open.
void AdvSearch::cmdSearchOK_Click() { CommitSearchEdit(); }

// Nothing has to be undone, because the controls are copied into an entry only by
// SaveSearchEditor. The typed values stay in the hidden controls until another entry is loaded.
void AdvSearch::cmdSearchCancel_Click()
{
    m_editSearch.reset();
    frmEdit->hide();
}

void AdvSearch::cmdRepOK_Click() { CommitRepEdit(); }

// The entry keeps its old field and text, since only SaveRepEditor writes to it.
void AdvSearch::cmdRepCancel_Click()
{
    m_editRep.reset();
    frmRepEdit->hide();
}

// Colours the OK and Cancel buttons of both boxes at once, whichever is open. Turning it off takes
// the button colour from the application's default palette, not from a remembered one.
void AdvSearch::setEditButtonsYellow(bool yellow)
{
    for (QPushButton *b : {cmdSearchOK, cmdSearchCancel, cmdRepOK, cmdRepCancel}) {
        QPalette palette = b->palette();
        palette.setColor(QPalette::Button, yellow ? QColor(Qt::yellow) : QPalette().color(QPalette::Button));
        b->setPalette(palette);
        // Lets Qt fill the button's background with the palette colour before the style draws it.
        b->setAutoFillBackground(yellow);
    }
}

// Meant to be asked before an action that an open box would get in the way of; the caller must
// stop on false. The buttons are still yellow when this returns, and setEditButtonsYellow(false)
// is needed to clear them.
bool AdvSearch::EditorsClosed()
{
    // isHidden is the box's own flag. Testing isVisible instead would take an open box for closed
    // whenever the tab or window around it is not showing.
    if (frmEdit->isHidden() && frmRepEdit->isHidden())
        return true;
    setEditButtonsYellow(true);
    Prompts::message(QStringLiteral("You must press either the 'OK' or 'Cancel' button on the edit box.") + QLatin1Char('\n') +
                         QStringLiteral("Otherwise you might lose  data."),
                     QStringLiteral("Close Edit Box"), PromptButtons::Ok, PromptIcon::Information);
    return false;
}
