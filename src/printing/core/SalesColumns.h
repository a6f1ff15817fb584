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

// The sales data file, and whether a data file's name (in any folder or letter case) names it.
constexpr const char *DataFile = "stfsales.dat";
bool IsSalesFile(const QString &dataFile);

// The column of the ticket number, and those of the company and plant it is numbered within.
constexpr int CompanyColumn = 1;
constexpr int PlantColumn = 2;
constexpr int TicketColumn = 4;

// The columns a saved ticket's money is worked from or held in: its customer, product, job,
// zone and FOB or delivered code; its price and kind, weights and quantities, amounts, rates,
// tax and total. One changed alone leaves the price and the amounts disagreeing.
bool MoneyColumn(int column);

// Why a column of a saved ticket is not changed by hand (naming it by `name`); empty for a
// column that is.
QString KeptColumnRefusal(int column, const QString &name);

// What a row's ticket is known by: its company, plant and number (blanks around, letter case
// and leading zeros of a number aside); empty for a row without a ticket number.
QString TicketKey(const QString &company, const QString &plant, const QString &ticket);

// Why a ticket number is not given to a second ticket of the sales file.
QString TicketTakenRefusal(const QString &ticket);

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
    // The hauler (vendor) asked for at the price preview.
    int Vendor = 0;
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
