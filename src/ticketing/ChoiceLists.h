#pragma once
#include "grid/core/GridCells.h"
#include "ticketing/core/SiteKeys.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

// The entries of a choice list, in order, and the list's text once it is filled (none: empty).
struct ChoiceList {
    QStringList items;
    std::optional<QString> text;
};

// The choice lists of the ticketing window, built from the master grids. Entries are fixed-width
// on the left, so a choice reads its code back from the first characters of the chosen entry
// (trucks and customers 10, jobs and products 12). Cells are used as the grid holds them. The
// lists take the live rows of the site; a grid that is not loaded (null) gives no entries.
namespace ChoiceLists {

// One entry of each list, built from a record row.
QString TruckEntry(const GridCells &TruckGrid, int row, int TruckComboColumn);
QString CustEntry(const GridCells &CustGrid, int row);
QString JobEntry(const GridCells &JobGrid, int row);
QString ProductEntry(const GridCells &ProductGrid, int row);
QString JPDProductEntry(const GridCells &JPDGrid, int row);
QString OrderEntry(const GridCells &OrdersGrid, int row);

// The truck list; its text prompts for a truck.
ChoiceList TruckComboItems(const GridCells *TruckGrid, SiteKeys site, int TruckComboColumn);
ChoiceList CustComboItems(const GridCells *CustGrid, SiteKeys site);
// The jobs of the customer; the ticket's job, when listed, becomes the list's text.
ChoiceList JobsComboItems(const GridCells *JobGrid, SiteKeys site, const QString &CurCust,
                          const QString &TicketJob);
// Every product (ProductsByJPD not "Y").
ChoiceList ProductsComboItems(const GridCells *ProductGrid, SiteKeys site);
// Only the products priced for the customer and job (ProductsByJPD "Y").
ChoiceList JPDProductsComboItems(const GridCells *JPDGrid, SiteKeys site, const QString &CurCust,
                                 const QString &CurJob);
// Today's orders, for the job list; the ticket's job, when listed, becomes the list's text.
ChoiceList OrdersComboItems(const GridCells *OrdersGrid, SiteKeys site, const QDate &TodayDate,
                            const QString &TicketJob);

// Empties the list, adds the entries and sets its text, without emitting the list's signals
// (filling a list is not a choice).
void Fill(QComboBox *list, const ChoiceList &choices);
// Puts a text into the list without choosing anything; a text that is one of its entries also
// becomes the current entry, so that leaving the list does not take it as a new choice.
void SetText(QComboBox *list, const QString &text);

// Puts a prompt into the list ("Enter a Truck Code or Select from List"): what is typed into the
// list while it shows the prompt replaces it, wherever the cursor is.
void SetPrompt(QComboBox *list, const QString &prompt);
// Whether the list still shows the prompt it was given.
bool ShowsPrompt(const QComboBox *list);

// Follows what the weigh master types into the list's text: it is typed until an entry is chosen
// or a text is put in.
void TrackTyping(QComboBox *list);
// Whether the list's text was typed (its prompt typed again is its prompt).
bool Typed(const QComboBox *list);
// The code the list's text names, without blanks around it: a typed text whole; an entry, a
// prompt or a text put in by its first n characters (the width of the code in the entries).
QString CodeOf(const QComboBox *list, int n);
// The list's text, typed or chosen, is taken: it is what the list shows from now on.
void Keep(QComboBox *list);
// The list shows again what it showed before the weigh master typed into it.
void Untype(QComboBox *list);

} // namespace ChoiceLists
