/*
 * Turns a sales record into a row of table cells and back, and guards edits of those cells. One
 * list of member pointers drives both directions: a field number picks the pointer, columnOf gives
 * its column, and the pointer's type decides between text and number handling. The same mapping
 * tells which columns hold money and finds the widths that limit typed text. For the review boxes,
 * typedTextsOf joins delivery lines and takeTypedTexts cuts them again; both need the same limits,
 * or the cut falls away from the join.
 */
#include "printing/core/SalesColumns.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <variant>

namespace SalesColumns {

namespace {

using Field = std::variant<int16_t SalesRecord::*, int32_t SalesRecord::*, QString SalesRecord::*>;

// The fields of the sales record in their order (field n at position n - 1).
const std::array<Field, 145> Fields = {
    &SalesRecord::SalesCo,
    &SalesRecord::SalesPlant,
    &SalesRecord::SalesDate,
    &SalesRecord::S4,
    &SalesRecord::SalesTicket,
    &SalesRecord::SalesCust,
    &SalesRecord::S7,
    &SalesRecord::SalesProductCode,
    &SalesRecord::SalesCategory,
    &SalesRecord::SalesPO,
    &SalesRecord::SalesHaulCode,
    &SalesRecord::SalesRecordType,
    &SalesRecord::SalesPriceType,
    &SalesRecord::SalesPrice,
    &SalesRecord::SalesFreightIncluded,
    &SalesRecord::SalesProductMinAnswer,
    &SalesRecord::SalesTax,
    &SalesRecord::SalesAmount,
    &SalesRecord::SalesHaulRateType,
    &SalesRecord::SalesTruckRate,
    &SalesRecord::SalesFreightTotal,
    &SalesRecord::SalesMinTonFlag,
    &SalesRecord::SalesTruckMinTons,
    &SalesRecord::SalesMinHaulAnswer,
    &SalesRecord::SalesFreightTaxable,
    &SalesRecord::SalesMisc1Type,
    &SalesRecord::SalesMisc1,
    &SalesRecord::SalesMisc2Type,
    &SalesRecord::SalesMisc2,
    &SalesRecord::SalesMisc3Type,
    &SalesRecord::SalesMisc3,
    &SalesRecord::SalesMisc4Type,
    &SalesRecord::SalesMisc4,
    &SalesRecord::SalesMisc5,
    &SalesRecord::SalesTotalAll,
    &SalesRecord::SalesVendorRateType,
    &SalesRecord::SalesVendorRate,
    &SalesRecord::SalesFreightVendor,
    &SalesRecord::S39,
    &SalesRecord::S40,
    &SalesRecord::SalesTaxable,
    &SalesRecord::SalesTaxRate,
    &SalesRecord::SalesTaxGroup,
    &SalesRecord::SalesTaxCode,
    &SalesRecord::SalesDiscount,
    &SalesRecord::LastLoadFlag,
    &SalesRecord::S47,
    &SalesRecord::S48,
    &SalesRecord::SalesMisc5Type,
    &SalesRecord::SalesZone,
    &SalesRecord::SalesZoneUsed,
    &SalesRecord::SalesGross,
    &SalesRecord::SalesTare,
    &SalesRecord::SalesQty,
    &SalesRecord::SalesTonsQty,
    &SalesRecord::SalesUM,
    &SalesRecord::SalesTonnes,
    &SalesRecord::SalesOrdered,
    &SalesRecord::SalesRemaining,
    &SalesRecord::SalesComPort,
    &SalesRecord::SalesBound,
    &SalesRecord::SalesBulkCode,
    &SalesRecord::S63,
    &SalesRecord::SalesJob,
    &SalesRecord::SalesTruck,
    &SalesRecord::SalesVendor,
    &SalesRecord::SalesRelease,
    &SalesRecord::SalesSalesman,
    &SalesRecord::S69,
    &SalesRecord::S70,
    &SalesRecord::S71,
    &SalesRecord::S72,
    &SalesRecord::SalesApproved,
    &SalesRecord::S74,
    &SalesRecord::SalesStatus,
    &SalesRecord::S76,
    &SalesRecord::S77,
    &SalesRecord::S78,
    &SalesRecord::S79,
    &SalesRecord::S80,
    &SalesRecord::S81,
    &SalesRecord::S82,
    &SalesRecord::S83,
    &SalesRecord::S84,
    &SalesRecord::S85,
    &SalesRecord::S86,
    &SalesRecord::S87,
    &SalesRecord::S88,
    &SalesRecord::S89,
    &SalesRecord::S90,
    &SalesRecord::S91,
    &SalesRecord::S92,
    &SalesRecord::SalesTimeLeave,
    &SalesRecord::SalesTimeBack,
    &SalesRecord::S95,
    &SalesRecord::SalesTareTime,
    &SalesRecord::S97,
    &SalesRecord::SalesPalletQty,
    &SalesRecord::SalesReturnPallets,
    &SalesRecord::S100,
    &SalesRecord::S101,
    &SalesRecord::SalesStockPile,
    &SalesRecord::S103,
    &SalesRecord::SalesPriorRRL,
    &SalesRecord::SalesNextRRL,
    &SalesRecord::SalesManualGen,
    &SalesRecord::SalesFreightLump,
    &SalesRecord::S108,
    &SalesRecord::S109,
    &SalesRecord::S110,
    &SalesRecord::SalesInvoice,
    &SalesRecord::S112,
    &SalesRecord::S113,
    &SalesRecord::S114,
    &SalesRecord::S115,
    &SalesRecord::CustCustName,
    &SalesRecord::SalesJobDesc,
    &SalesRecord::S118,
    &SalesRecord::S119,
    &SalesRecord::S120,
    &SalesRecord::S121,
    &SalesRecord::SalesQuantity,
    &SalesRecord::S123,
    &SalesRecord::S124,
    &SalesRecord::SalesShipTo1,
    &SalesRecord::SalesShipTo2,
    &SalesRecord::SalesShipTo3,
    &SalesRecord::SalesShipTo4,
    &SalesRecord::OrderDeliver1,
    &SalesRecord::OrderDeliver2,
    &SalesRecord::OrderDeliver3,
    &SalesRecord::OrderDeliver4,
    &SalesRecord::S133,
    &SalesRecord::SalesShipped,
    &SalesRecord::SalesToday,
    &SalesRecord::S136,
    &SalesRecord::S137,
    &SalesRecord::S138,
    &SalesRecord::S139,
    &SalesRecord::S140,
    &SalesRecord::S141,
    &SalesRecord::SalesFreightSurcharge,
    &SalesRecord::S143,
    &SalesRecord::S144,
    &SalesRecord::S145,};

// The date is an int32_t like many other fields, so its type alone would give a plain day count;
// both conversions test for this number before they visit the pointer.
constexpr int DateField = 3;
// Day 1 is 1899-12-31 and day 2 is 1900-01-01. Day 0 stands for no date.
const QDate DayZero(1899, 12, 30);

// The column of field n; -1 for the field without a column.
int columnOf(int field) { return field <= 3 ? field : field == 4 ? -1 : field - 1; }

// Day 45000 becomes "03/15/23". The text drops the century, so a date outside 1930 to 2029 does
// not come back from dayOf as the same day.
QString dateText(int32_t day)
{
    // Without this case day 0 would show as "12/30/99", which dayOf would read as a day in 1999.
    if (day == 0)
        return QStringLiteral("00/00/00");
    return DayZero.addDays(day).toString(QStringLiteral("MM/dd/yy"));
}

// Text that is no date gives 0. That is also how "00/00/00" comes back as day 0: it parses as
// three numbers, but month 0 makes the date invalid.
int32_t dayOf(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return 0;
    bool okM = false, okD = false, okY = false;
    const int month = parts[0].toInt(&okM), day = parts[1].toInt(&okD), year = parts[2].toInt(&okY);
    if (!okM || !okD || !okY)
        return 0;
    // Years 0 to 29 become 2000 to 2029 and 30 to 99 become 1930 to 1999; a year of 100 or more is
    // taken as written. "03/15/23" is thus 2023-03-15, day 45000.
    const QDate date(year < 100 ? (year < 30 ? 2000 + year : 1900 + year) : year, month, day);
    return date.isValid() ? int32_t(DayZero.daysTo(date)) : 0;
}

template <class Int>
Int numberOf(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // The range test comes before the cast: 40000 for an int16_t field gives 0, where the bare
    // cast would wrap to -25536.
    if (!ok || value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return 0;
    return Int(value);
}

} // namespace

// Walks the fields by number, not the columns, so the text of field 4 is left out of the row and
// is lost if the record is rebuilt from it.
QStringList cellsOf(const SalesRecord &sales)
{
    // The list starts with 145 empty cells so that the loop can assign by index; field 145 lands
    // in column 144, the last one.
    QStringList cells(ColumnCount);
    cells[0] = QStringLiteral(" ");
    for (int n = 1; n <= int(Fields.size()); ++n) {
        const int column = columnOf(n);
        if (column < 0)
            continue;
        if (n == DateField) {
            cells[column] = dateText(sales.SalesDate);
            continue;
        }
        std::visit(
            [&](auto member) {
                // The member pointer's type is known at compile time, so the branch that does not
                // fit a text or a number field is dropped instead of failing to compile.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(sales.*member)>, QString>)
                    cells[column] = sales.*member;
                else
                    cells[column] = QString::number(sales.*member);
            },
            Fields[n - 1]);
    }
    return cells;
}

// Undoes cellsOf with the same field walk. The deleted mark in column 0 is not read, so a deleted
// row gives a record like any other.
SalesRecord recordOf(const QStringList &cells)
{
    SalesRecord sales;
    for (int n = 1; n <= int(Fields.size()); ++n) {
        const int column = columnOf(n);
        if (column < 0)
            continue;
        // The bounds test lets a row shorter than the table through; what it lacks becomes day 0,
        // number 0 or empty text.
        const QString cell = column < cells.size() ? cells[column] : QString();
        if (n == DateField) {
            sales.SalesDate = dayOf(cell);
            continue;
        }
        std::visit(
            [&](auto member) {
                using Type = std::remove_cvref_t<decltype(sales.*member)>;
                // Text keeps its blanks while numberOf trims: " 12 " is 12 in a number field and
                // stays " 12 " in a text field.
                if constexpr (std::is_same_v<Type, QString>)
                    sales.*member = cell;
                else
                    sales.*member = numberOf<Type>(cell);
            },
            Fields[n - 1]);
    }
    return sales;
}

namespace {

// The fields a saved ticket's money is worked from or held in: who bought what, where it went
// and how it was hauled; its price and kind, weights and quantities; amounts, rates, minimums,
// add-ons, tax and total.
const std::array<Field, 47> KeptFields = {
    &SalesRecord::SalesCust,          &SalesRecord::SalesProductCode,   &SalesRecord::SalesHaulCode,
    &SalesRecord::SalesJob,           &SalesRecord::SalesZone,          &SalesRecord::SalesZoneUsed,
    &SalesRecord::SalesPriceType,     &SalesRecord::SalesPrice,         &SalesRecord::SalesFreightIncluded,
    &SalesRecord::SalesProductMinAnswer, &SalesRecord::SalesTax,        &SalesRecord::SalesAmount,
    &SalesRecord::SalesHaulRateType,  &SalesRecord::SalesTruckRate,     &SalesRecord::SalesFreightTotal,
    &SalesRecord::SalesMinTonFlag,    &SalesRecord::SalesTruckMinTons,  &SalesRecord::SalesMinHaulAnswer,
    &SalesRecord::SalesFreightTaxable, &SalesRecord::SalesMisc1Type,    &SalesRecord::SalesMisc1,
    &SalesRecord::SalesMisc2Type,     &SalesRecord::SalesMisc2,         &SalesRecord::SalesMisc3Type,
    &SalesRecord::SalesMisc3,         &SalesRecord::SalesMisc4Type,     &SalesRecord::SalesMisc4,
    &SalesRecord::SalesMisc5Type,     &SalesRecord::SalesMisc5,         &SalesRecord::SalesTotalAll,
    &SalesRecord::SalesVendorRateType, &SalesRecord::SalesVendorRate,   &SalesRecord::SalesFreightVendor,
    &SalesRecord::SalesTaxable,       &SalesRecord::SalesTaxRate,       &SalesRecord::SalesTaxGroup,
    &SalesRecord::SalesDiscount,      &SalesRecord::SalesGross,         &SalesRecord::SalesTare,
    &SalesRecord::SalesQty,           &SalesRecord::SalesTonsQty,       &SalesRecord::SalesUM,
    &SalesRecord::SalesTonnes,        &SalesRecord::SalesPalletQty,     &SalesRecord::SalesFreightLump,
    &SalesRecord::SalesQuantity,      &SalesRecord::SalesFreightSurcharge};

// A number cell as its number (blanks around), any other text as it stands without blanks and
// letter case.
QString keyPart(const QString &cell)
{
    // "007" and "7" both give "7", and "12a" gives "12A". Digits too long for 64 bits fail the
    // parse and are compared as text, leading zeros included.
    const QString text = cell.trimmed();
    bool whole = false;
    const qlonglong number = text.toLongLong(&whole);
    return whole ? QString::number(number) : text.toUpper();
}

} // namespace

// Finds the field behind the column by trying columnOf on the field numbers, then looks for its
// pointer in KeptFields. Column 13 is field 14, the price, and gives true; column 9 is field 10,
// the P.O., and gives false.
bool MoneyColumn(int column)
{
    for (int n = 1; n <= int(Fields.size()); ++n)
        if (columnOf(n) == column)
            return std::find(KeptFields.begin(), KeptFields.end(), Fields[n - 1]) != KeptFields.end();
    // Reached for the deleted mark in column 0 and for columns beyond the table, which belong to
    // no field.
    return false;
}

bool IsSalesFile(const QString &dataFile)
{
    // The folder is cut off before the comparison, so a copy of the table in another folder counts
    // as the sales file too.
    return QFileInfo(dataFile).fileName().compare(QLatin1String(DataFile), Qt::CaseInsensitive) == 0;
}

QString KeptColumnRefusal(int column, const QString &name)
{
    // The empty result means the edit may go ahead, so callers test for emptiness, not for a flag.
    return MoneyColumn(column) ? name.trimmed() + QStringLiteral(" of a saved ticket is not changed here: its price, "
                                                                 "weights and amounts stay as it was priced and printed")
                               : QString();
}

// Company " 01", plant "2" and ticket "00450" give "1|2|450". Equal keys mean the same ticket,
// however the cells were typed.
QString TicketKey(const QString &company, const QString &plant, const QString &ticket)
{
    // Rows without a number must not share a key, or two blank tickets would look like duplicates;
    // callers have to skip the empty key.
    if (ticket.trimmed().isEmpty())
        return QString();
    // The bar keeps the parts apart: company 1 with plant 23 would otherwise run together with
    // company 12 and plant 3.
    return keyPart(company) + QLatin1Char('|') + keyPart(plant) + QLatin1Char('|') + keyPart(ticket);
}

// Builds the message without testing anything; comparing TicketKey values is what shows that a
// number is taken.
QString TicketTakenRefusal(const QString &ticket)
{
    return QStringLiteral("TICKET %1 is already a ticket of the sales file: a ticket number is on one ticket only")
        .arg(ticket.trimmed());
}

TypedLimits typedLimits(const std::function<int(int column)> &width)
{
    // Takes a field number, not a column, and asks for the width of its column. A negative width
    // counts as 0, no width.
    auto fieldWidth = [&](int field) { return std::max(0, width(columnOf(field))); };
    constexpr int PO = 10, Vendor = 66, Release = 67, PalletQty = 98, ShipTo1 = 125, Deliver1 = 129;
    TypedLimits limits;
    limits.PO = fieldWidth(PO);
    limits.Vendor = fieldWidth(Vendor);
    limits.Pallets = fieldWidth(PalletQty);
    limits.Release = fieldWidth(Release);
    // A line is saved in two columns, so the narrower one counts. Widths of 30, 30, 20 and 30 give
    // 30 + 30 + 20 = 80 and stop there, because text beyond a short line would be cut at 30
    // characters and overflow it.
    for (int k = 0; k < 4; ++k) {
        const int line = std::min(fieldWidth(ShipTo1 + k), fieldWidth(Deliver1 + k));
        limits.Delivery += std::min(line, DeliveryLine);
        if (line < DeliveryLine)
            break;
    }
    limits.Delivery1_2 = fieldWidth(Deliver1) + fieldWidth(Deliver1 + 1);
    limits.Delivery3_4 = fieldWidth(Deliver1 + 2) + fieldWidth(Deliver1 + 3);
    // The cut needs a real position even without a column: a width of 0 would push the whole box
    // into the second line.
    limits.Deliver1 = fieldWidth(Deliver1) > 0 ? fieldWidth(Deliver1) : DeliveryLine;
    limits.Deliver3 = fieldWidth(Deliver1 + 2) > 0 ? fieldWidth(Deliver1 + 2) : DeliveryLine;
    // Must follow the sums, which need 0 for a missing width. Pallets is left out because 0
    // already means any count there, and the two cut positions are nonzero by now.
    for (int *limit :
         {&limits.PO, &limits.Vendor, &limits.Release, &limits.Delivery, &limits.Delivery1_2, &limits.Delivery3_4})
        if (*limit == 0)
            *limit = NoLimit;
    return limits;
}

namespace {

// With width 5, "AB" and "CD" give "AB   CD". A first line longer than the width is not shortened,
// so such a pair cannot be cut back at the width.
QString joinedLines(const QString &first, const QString &second, int firstWidth)
{
    return second.isEmpty() ? first : first.leftJustified(firstWidth) + second;
}

void takeLines(const QString &typed, int firstWidth, QString &first, QString &second)
{
    // Tested while the old lines are still in place. An untouched box must not be cut again: a
    // 35-character first line with a width of 30 would lose its last 5 characters to the second
    // line.
    if (typed == joinedLines(first, second, firstWidth))
        return;
    first = typed.left(firstWidth);
    // Removes the filling that joinedLines added, along with blanks typed at the end of the line.
    // The second line keeps its leading blanks.
    while (first.endsWith(u' '))
        first.chop(1);
    second = typed.mid(firstWidth);
}

} // namespace

// The values follow the member order of TypedTexts; swapping two of them would still compile,
// since they are all texts.
TypedTexts typedTextsOf(const TicketValues &ticket, const TypedLimits &limits)
{
    return {ticket.TicketPO, ticket.TicketRelease,
            joinedLines(ticket.TicketDeliver1, ticket.TicketDeliver2, limits.Deliver1),
            joinedLines(ticket.TicketDeliver3, ticket.TicketDeliver4, limits.Deliver3)};
}

// The ticket must still hold the delivery lines the boxes were filled from, because takeLines
// compares against them to spot an unchanged box.
void takeTypedTexts(TicketValues &ticket, const TypedTexts &typed, const TypedLimits &limits)
{
    ticket.TicketPO = typed.PO;
    ticket.TicketRelease = typed.Release;
    takeLines(typed.Delivery1_2, limits.Deliver1, ticket.TicketDeliver1, ticket.TicketDeliver2);
    takeLines(typed.Delivery3_4, limits.Deliver3, ticket.TicketDeliver3, ticket.TicketDeliver4);
}

} // namespace SalesColumns
