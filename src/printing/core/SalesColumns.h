#pragma once
#include "printing/core/SalesRecord.h"

#include <QStringList>

#include <functional>

// The sales table ("stfsales.dat"): column 0 is the deleted mark, columns 1 to 3 hold sales
// record fields 1 to 3 and column c from 4 on holds field c + 1 (the unnamed field 4 has no
// column). Cells are the grid's display texts: numbers as decimal text, the sale date as
// "MM/DD/YY".
namespace SalesColumns {

constexpr int ColumnCount = 145;

// The cells of a new row of the table for the record (the deleted mark " ").
QStringList cellsOf(const SalesRecord &sales);

// The record of a row's cells; a missing cell is empty, a number cell without a whole number of
// its size gives 0.
SalesRecord recordOf(const QStringList &cells);

// The columns a saved ticket's money is worked from or held in: its price and kind, weights and
// quantities, amounts, rates, tax and total. One changed alone leaves the price and the amounts
// disagreeing.
bool MoneyColumn(int column);

// The most characters the weigh master's free-text boxes take, so that what is typed fits the
// sales columns it is saved in; NoLimit (a text box's own limit) where a column has no width.
struct TypedLimits {
    int PO = 0;
    int Release = 0;
    // The ticketing window's delivery box: cut into lines of DeliveryLine characters, line k
    // going to ship-to line k and delivery line k; it ends at the first line whose columns are
    // narrower than a whole line.
    int Delivery = 0;
    // The review window's delivery boxes: delivery lines 1 and 2, and 3 and 4, joined.
    int Delivery1_2 = 0;
    int Delivery3_4 = 0;
    // Where those boxes are cut into their two lines: the widths of delivery lines 1 and 3
    // (DeliveryLine where a line has no column).
    int Deliver1 = 0;
    int Deliver3 = 0;
    // The digits of the pallet count (0: any count).
    int Pallets = 0;
};
constexpr int DeliveryLine = 30;
constexpr int NoLimit = 32767;

// The limits of a sales table whose column c is `width(c)` characters wide.
TypedLimits typedLimits(const std::function<int(int column)> &width);

// The review window's boxes the weigh master types text into: the P.O., the release and the
// delivery lines, two to a box.
struct TypedTexts {
    QString PO, Release, Delivery1_2, Delivery3_4;
};
// The boxes as they show the ticket: a first delivery line that a second follows is filled out
// with blanks to its width, so that the box is cut back into the same two lines.
TypedTexts typedTextsOf(const TicketValues &ticket, const TypedLimits &limits);
// The ticket with the texts of the boxes: the P.O. and the release as typed, a delivery box cut
// into its two lines at the first line's width (without the blanks that fill the first line
// out). A delivery box that shows the ticket's lines as typedTextsOf gives them leaves them as
// they are.
void takeTypedTexts(TicketValues &ticket, const TypedTexts &typed, const TypedLimits &limits);

} // namespace SalesColumns
