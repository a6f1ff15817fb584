/*
 * Searches the master grids for the row that carries a given key, within the rows of one site. The
 * searches for a single row hand their comparison to findRow, which reports through its return
 * value, the shared FoundFlag and, where given, a flag for that file. FindGroupInGrid instead
 * visits every row of a tax group and adds up its values. Each search overwrites FoundFlag, so it
 * speaks only for the latest one.
 */
#include "ticketing/core/GridScans.h"

#include "platform/core/SharedState.h"
#include "ticketing/core/MasterRows.h"
#include "ticketing/core/MoneyAmounts.h"

using MasterRows::cell;
using MasterRows::sameText;
using MasterRows::trimBlanks;

namespace {

// Trim(column) = key, without regard to case.
bool trimmedIs(const GridCells &grid, int row, int column, const QString &key)
{
    // Only the cell is trimmed here; the key is compared as the caller passes it.
    return sameText(trimBlanks(cell(grid, row, column)), key);
}

// The kind of a tax group by its column 8: "E" when it holds an E, else "L" (a lump amount) when
// it holds an L, else "%".
QString taxGroupKind(const QString &column8)
{
    // E is tested before L, so a column holding both letters gives "E"; a plain "4.5" gives "%".
    if (column8.contains(u'E', Qt::CaseInsensitive))
        return QStringLiteral("E");
    if (column8.contains(u'L', Qt::CaseInsensitive))
        return QStringLiteral("L");
    return QStringLiteral("%");
}

} // namespace

GridScans &GridScans::shared() { return SharedState::object(&GridScans::Reset); }

// Assigning a fresh object returns every member to its initial value, including any added later.
void GridScans::Reset()
{
    *this = GridScans{};
}

bool GridScans::findRow(const GridCells *grid, SiteKeys site, bool skipDeleted, int &foundRow, bool *fileFlag,
                        const std::function<bool(const GridCells &, int)> &matches)
{
    // Cleared first, so that a search without a hit does not keep the answer of the one before.
    FoundFlag = false;
    const int row = MasterRows::walkSiteRows(grid, site, {.skipDeleted = skipDeleted},
                                             [&](int r) { return matches(*grid, r); });
    // Row 0 is the header, so only a positive row is a hit. Without one foundRow keeps its old
    // value, and the caller must look at the result before using it.
    if (row > 0) {
        foundRow = row;
        FoundFlag = true;
    }
    if (fileFlag)
        *fileFlag = FoundFlag;
    return FoundFlag;
}

bool GridScans::FindTruckInGrid(const GridCells *TruckGrid, SiteKeys site, const QString &key, int &TruckRow)
{
    return findRow(TruckGrid, site, true, TruckRow, &TruckFound,
                   [&](const GridCells &g, int r) { return trimmedIs(g, r, 3, key); });
}

bool GridScans::FindCustInGrid(const GridCells *CustGrid, SiteKeys site, const QString &key, int &CustRow)
{
    return findRow(CustGrid, site, true, CustRow, &CustFound,
                   [&](const GridCells &g, int r) { return trimmedIs(g, r, 3, key); });
}

bool GridScans::FindJobInGrid(const GridCells *JobGrid, SiteKeys site, const QString &key, int &JobRow)
{
    // Compares only the job code in column 4; FindChosenJob also requires the customer.
    return findRow(JobGrid, site, true, JobRow, &JobFound,
                   [&](const GridCells &g, int r) { return trimmedIs(g, r, 4, key); });
}

bool GridScans::FindZoneInGrid(const GridCells *ZoneGrid, SiteKeys site, const QString &key, int &ZoneRow)
{
    return findRow(ZoneGrid, site, true, ZoneRow, &ZoneFound,
                   [&](const GridCells &g, int r) { return trimmedIs(g, r, 3, key); });
}

bool GridScans::FindTicketInGrid(const GridCells *SalesGrid, SiteKeys site, const QString &TicketToFind,
                                 int &SalesRow)
{
    // Tickets have no flag of their own, so the answer is in the return value and FoundFlag alone.
    return findRow(SalesGrid, site, true, SalesRow, nullptr,
                   [&](const GridCells &g, int r) { return trimmedIs(g, r, 4, TicketToFind); });
}

bool GridScans::FindJPDInGrid(const GridCells *JPDGrid, SiteKeys site, const QString &custKey,
                              const QString &jobKey, const QString &productKey, int &JPDRow)
{
    // The three cells are compared as the grid holds them, without the trimming that FindChosenJPD
    // does.
    return findRow(JPDGrid, site, true, JPDRow, &JPDFound, [&](const GridCells &g, int r) {
        return sameText(cell(g, r, 3), custKey) && sameText(cell(g, r, 4), jobKey)
            && sameText(cell(g, r, 5), productKey);
    });
}

bool GridScans::FindGroupInGrid(const GridCells *TaxGroupGrid, SiteKeys site, const QString &key)
{
    FoundFlag = false;
    // Values are added to what TaxGroupValue already holds, and nothing here sets it to 0, so a
    // new sum needs it cleared beforehand.
    MasterRows::walkSiteRows(TaxGroupGrid, site, {}, [&](int r) {
        if (!trimmedIs(*TaxGroupGrid, r, 3, key))
            return false;
        const QString value = cell(*TaxGroupGrid, r, 8);
        // A value is charged as it stands (4.5 % is not 4 % or 5 %); a sum that does not fit, or
        // a number too long to be a value, leaves it as it was.
        try {
            // The sum is kept in ten-thousandths: rows of 4.5 and 1.25 add 45000 and 12500,
            // together 57500.
            const MoneyAmounts::Number n = MoneyAmounts::number(value);
            const int32_t part = MoneyAmounts::rounded(n.units * 10000, n.scale, "the tax group");
            TaxGroupValue = MoneyAmounts::fit(int64_t{TaxGroupValue} + part, "the tax group");
        } catch (const MoneyAmounts::OutOfRange &) {
        }
        // Reached even when the value was left out of the sum, so the row still counts as found.
        // The last matching row decides the kind: "4.5" followed by "2L" ends as "L".
        TaxGroupType = taxGroupKind(value);
        FoundFlag = true;
        return false; // every row of the group counts
    });
    TaxGroupFound = FoundFlag;
    return FoundFlag;
}

bool GridScans::FindChosenJob(const GridCells *JobGrid, SiteKeys site, const QString &TypedJob,
                              const QString &CurCust, int &JobRow)
{
    // Deleted rows are not skipped here, unlike in FindJobInGrid, and the job must belong to the
    // current customer.
    return findRow(JobGrid, site, false, JobRow, &JobFound, [&](const GridCells &g, int r) {
        return trimmedIs(g, r, 4, TypedJob) && trimmedIs(g, r, 3, CurCust);
    });
}

bool GridScans::FindChosenJPD(const GridCells *JPDGrid, SiteKeys site, const QString &TypedProduct,
                              const QString &CurCust, const QString &CurJob, int &JPDRow)
{
    // All three codes must match, since the same product can be priced for several customers and
    // jobs. Deleted rows are not skipped here either.
    return findRow(JPDGrid, site, false, JPDRow, &JPDFound, [&](const GridCells &g, int r) {
        return trimmedIs(g, r, 5, TypedProduct) && trimmedIs(g, r, 3, CurCust) && trimmedIs(g, r, 4, CurJob);
    });
}

bool GridScans::FindChosenProduct(const GridCells *ProductGrid, SiteKeys site, const QString &TypedProduct,
                                  int &ProdRow)
{
    // Skips deleted rows, unlike the other two searches for a chosen entry, and depends on neither
    // customer nor job.
    return findRow(ProductGrid, site, true, ProdRow, &ProductFound,
                   [&](const GridCells &g, int r) { return trimmedIs(g, r, 3, TypedProduct); });
}
