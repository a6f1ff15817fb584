/*
 * Builds the entries of the ticketing lists from grid rows and remembers, on each combo box, which
 * text it shows and whether that was typed. The entry functions put a row's code first, and
 * collect runs them over the site's rows into a ChoiceList, which Fill loads into the box.
 * SetText, SetPrompt, Keep and Untype then maintain the dynamic properties that Typed and CodeOf
 * read. Typing is noticed only after TrackTyping has been called for the box. CodeOf takes the
 * code back out of a chosen entry, so its n has to suit that list's layout.
 */
#include "ticketing/ChoiceLists.h"

#include "platform/core/VbDates.h"
#include "ticketing/core/MasterRows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

using MasterRows::cell;
using MasterRows::sameText;
using MasterRows::trimBlanks;

namespace ChoiceLists {

namespace {

// Appends `blanks` blanks, then keeps the first `width` characters.
QString padded(const QString &text, int blanks, int width)
{
    // The result is shorter than width when text and blanks together fall short of it: two
    // characters with 7 blanks and width 14 give 9.
    return (text + QString(blanks, u' ')).left(width);
}

// The entry names the ticket's job: its code (the first 12 characters) is the job, trimmed and
// without regard to case. No job on the ticket names no entry.
bool namesJob(const QString &entry, const QString &TicketJob)
{
    const QStringView job = trimBlanks(TicketJob);
    return !job.isEmpty() && sameText(trimBlanks(QStringView(entry).left(12)), job);
}

ChoiceList collect(const GridCells *grid, SiteKeys site, MasterRows::Convention convention,
                   const std::function<bool(const GridCells &, int)> &takes,
                   const std::function<QString(const GridCells &, int)> &entry)
{
    ChoiceList list;
    MasterRows::walkSiteRows(grid, site, convention, [&](int row) {
        if (takes(*grid, row))
            list.items.append(entry(*grid, row));
        // The same answer for a row taken or passed over, so one match does not end the walk.
        return false;
    });
    return list;
}

bool everyRow(const GridCells &, int) { return true; }

void selectTicketJob(ChoiceList &list, const QString &TicketJob)
{
    // There is no break: of several entries with the ticket's job the last is kept, and with none
    // list.text stays as it was.
    for (const QString &item : std::as_const(list.items)) {
        if (namesJob(item, TicketJob))
            list.text = item;
    }
}

} // namespace

QString TruckEntry(const GridCells &TruckGrid, int row, int TruckComboColumn)
{
    const QString code = padded(cell(TruckGrid, row, 3), 10, 12);
    // A three-character code and a five-character text make 12 + 5 + 11 = 28 characters, cut to
    // 24, so the last part starts at offset 24.
    return (code + cell(TruckGrid, row, 4) + QString(11, u' ')).left(24)
        + cell(TruckGrid, row, TruckComboColumn);
}

QString CustEntry(const GridCells &CustGrid, int row)
{
    const QString code = padded(cell(CustGrid, row, 3), 10, 12);
    // Here 35 is a cap, not a fixed offset: after a 12-character code part, a text of 4 puts the
    // last part at 12 + 4 + 7 = 23, and one of 16 or more puts it at 35.
    return (code + cell(CustGrid, row, 4) + QString(7, u' ')).left(35) + cell(CustGrid, row, 5);
}

QString JobEntry(const GridCells &JobGrid, int row)
{
    return padded(cell(JobGrid, row, 4), 11, 14) + cell(JobGrid, row, 5);
}

QString ProductEntry(const GridCells &ProductGrid, int row)
{
    return padded(cell(ProductGrid, row, 3), 20, 14) + cell(ProductGrid, row, 9);
}

QString JPDProductEntry(const GridCells &JPDGrid, int row)
{
    return padded(cell(JPDGrid, row, 5), 20, 16);
}

QString OrderEntry(const GridCells &OrdersGrid, int row)
{
    // Seven blanks leave a job code shorter than five characters without its full 12 characters,
    // and the job choice would read part of the order's text as the code: pad to 12 at least.
    const QString code = padded(cell(OrdersGrid, row, 5), 7, 14).leftJustified(12, u' ');
    return code + cell(OrdersGrid, row, 4);
}

ChoiceList TruckComboItems(const GridCells *TruckGrid, SiteKeys site, int TruckComboColumn)
{
    ChoiceList list = collect(TruckGrid, site, {}, everyRow, [&](const GridCells &g, int row) {
        return TruckEntry(g, row, TruckComboColumn);
    });
    // Fill shows this as a prompt, unless an entry has exactly the same text.
    list.text = QStringLiteral("Enter a Truck Code or Select from List");
    return list;
}

ChoiceList CustComboItems(const GridCells *CustGrid, SiteKeys site)
{
    return collect(CustGrid, site, {}, everyRow, CustEntry);
}

ChoiceList JobsComboItems(const GridCells *JobGrid, SiteKeys site, const QString &CurCust,
                          const QString &TicketJob)
{
    ChoiceList list = collect(
        JobGrid, site, {}, [&](const GridCells &g, int row) { return sameText(cell(g, row, 3), CurCust); },
        JobEntry);
    selectTicketJob(list, TicketJob);
    return list;
}

ChoiceList ProductsComboItems(const GridCells *ProductGrid, SiteKeys site)
{
    return collect(ProductGrid, site, {}, everyRow, ProductEntry);
}

ChoiceList JPDProductsComboItems(const GridCells *JPDGrid, SiteKeys site, const QString &CurCust,
                                 const QString &CurJob)
{
    return collect(
        JPDGrid, site, {},
        [&](const GridCells &g, int row) {
            // Only the cells are trimmed here; CurCust and CurJob are compared as they are passed.
            return sameText(trimBlanks(cell(g, row, 3)), CurCust) && sameText(trimBlanks(cell(g, row, 4)), CurJob);
        },
        JPDProductEntry);
}

ChoiceList OrdersComboItems(const GridCells *OrdersGrid, SiteKeys site, const QDate &TodayDate,
                            const QString &TicketJob)
{
    ChoiceList list = collect(
        OrdersGrid, site, {.skipDeleted = true, .deletedColumn = 1, .companyColumn = 2},
        [&](const GridCells &g, int row) { return VbDates::parse(cell(g, row, 0)) == TodayDate; },
        OrderEntry);
    selectTicketJob(list, TicketJob);
    return list;
}

namespace {
// The properties that keep the prompt a list shows, the text it showed before anything was typed
// into it, and whether its text was typed.
constexpr const char *PromptShown = "promptShown";
constexpr const char *UntypedText = "untypedText";
constexpr const char *TextTyped = "textTyped";

void shown(QComboBox *list, const QString &text)
{
    list->setProperty(UntypedText, text);
    list->setProperty(TextTyped, false);
}
} // namespace

void Fill(QComboBox *list, const ChoiceList &choices)
{
    // Refilling would otherwise emit currentIndexChanged for states in between; with the box
    // silent, the properties are set by hand through shown.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(choices.items);
    // QComboBox makes the first entry current when items go into an empty list, so the choice is
    // taken back.
    list->setCurrentIndex(-1);
    shown(list, list->currentText());
    // A text that is none of the entries asks for one.
    if (choices.text)
        (list->findText(*choices.text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0 ? SetText
                                                                                       : SetPrompt)(list, *choices.text);
}

void SetText(QComboBox *list, const QString &text)
{
    const QSignalBlocker quiet(list);
    const int entry = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        list->setCurrentIndex(entry);
    if (list->isEditable())
        list->setEditText(text);
    // Any text set here ends an earlier prompt, which is why SetPrompt stores its own only after
    // calling SetText.
    list->setProperty(PromptShown, QString());
    // The box is read back because one that is not editable keeps its old text when no entry
    // matches.
    shown(list, list->currentText());
}

void SetPrompt(QComboBox *list, const QString &prompt)
{
    SetText(list, prompt);
    list->setProperty(PromptShown, prompt);
}

bool ShowsPrompt(const QComboBox *list)
{
    const QString prompt = list->property(PromptShown).toString();
    return !prompt.isEmpty() && list->currentText() == prompt;
}

void TrackTyping(QComboBox *list)
{
    if (!list->lineEdit())
        return;
    // textEdited is emitted for the user's edits only, so SetText and Fill do not mark the text as
    // typed.
    QObject::connect(list->lineEdit(), &QLineEdit::textEdited, list, [list] { list->setProperty(TextTyped, true); });
    // An entry chosen (from the drop-down or by the arrow keys) is no longer typed.
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list](int entry) {
        // Index -1 means no entry is current, so there is no entry text to remember.
        if (entry >= 0)
            shown(list, list->itemText(entry));
    });
}

bool Typed(const QComboBox *list) { return list->property(TextTyped).toBool() && !ShowsPrompt(list); }

QString CodeOf(const QComboBox *list, int n)
{
    const QString text = list->currentText();
    // With n = 12 a chosen "T12" entry gives "T12" without the text after it, while a typed code
    // longer than 12 characters is kept whole.
    return (Typed(list) ? text : text.left(n)).trimmed();
}

// Accepts the current text as the one Untype goes back to; CodeOf then cuts it to n characters,
// even if it had been typed.
void Keep(QComboBox *list)
{
    shown(list, list->currentText());
}

void Untype(QComboBox *list)
{
    // Both properties are copied first, since SetText overwrites them; a prompt comes back as a
    // prompt, so ShowsPrompt holds again.
    const QString before = list->property(UntypedText).toString();
    const QString prompt = list->property(PromptShown).toString();
    (!prompt.isEmpty() && prompt == before ? SetPrompt : SetText)(list, before);
}

} // namespace ChoiceLists
