#pragma once
#include "grid/core/GridCells.h"
#include "ticketing/core/SiteKeys.h"

#include <QString>

#include <cstdint>
#include <functional>

// The row scans of the master grids and what they leave behind: the found flags and the tax group
// results. Each scan walks the rows of the site, clears FoundFlag first, stores the matching row in
// the caller's found-row field (which keeps its value when nothing matched), and sets FoundFlag
// and the file's own flag. Keys are compared without regard to case. A grid that is not loaded
// (null) finds nothing. Each scan returns FoundFlag.
class GridScans {
public:
    // The one set of flags of the ticketing window and the procedures it calls.
    static GridScans &shared();

    bool FoundFlag = false;     // result of the latest scan
    bool TruckFound = false;
    bool CustFound = false;
    bool JobFound = false;
    bool JPDFound = false;
    bool ProductFound = false;
    bool ZoneFound = false;
    bool TaxGroupFound = false;

    // FindGroupInGrid adds to the group's value (a percent, or an amount for the kinds "L" and
    // "E") in ten-thousandths, so that 2.5 is 25000; the caller sets it before the scan.
    int32_t TaxGroupValue = 0;
    QString TaxGroupType;       // "E", "L" or "%"

    void Reset();

    // Live rows whose trimmed key column equals the key.
    bool FindTruckInGrid(const GridCells *TruckGrid, SiteKeys site, const QString &key, int &TruckRow);
    bool FindCustInGrid(const GridCells *CustGrid, SiteKeys site, const QString &key, int &CustRow);
    // The job code alone: the customer column is not compared.
    bool FindJobInGrid(const GridCells *JobGrid, SiteKeys site, const QString &key, int &JobRow);
    bool FindZoneInGrid(const GridCells *ZoneGrid, SiteKeys site, const QString &key, int &ZoneRow);
    // Sets FoundFlag only.
    bool FindTicketInGrid(const GridCells *SalesGrid, SiteKeys site, const QString &TicketToFind, int &SalesRow);
    // Customer (or record type), job (or level/zone) and product, compared with the cells as they
    // stand: a cell with a trailing blank does not match.
    bool FindJPDInGrid(const GridCells *JPDGrid, SiteKeys site, const QString &custKey,
                       const QString &jobKey, const QString &productKey, int &JPDRow);
    // Every live row of the group: TaxGroupValue grows by the leading number of column 8 as it
    // stands (to four places, halves to even) and TaxGroupType is the kind of the last.
    bool FindGroupInGrid(const GridCells *TaxGroupGrid, SiteKeys site, const QString &key);

    // The scans of the choice procedures. The job and job/product price choices take deleted rows
    // as well; the chosen product does not.
    bool FindChosenJob(const GridCells *JobGrid, SiteKeys site, const QString &TypedJob,
                       const QString &CurCust, int &JobRow);
    bool FindChosenJPD(const GridCells *JPDGrid, SiteKeys site, const QString &TypedProduct,
                       const QString &CurCust, const QString &CurJob, int &JPDRow);
    bool FindChosenProduct(const GridCells *ProductGrid, SiteKeys site, const QString &TypedProduct,
                           int &ProdRow);

private:
    // The common scan: the first site row that `matches` goes into foundRow; sets FoundFlag, then
    // the file's flag (when given) from it.
    bool findRow(const GridCells *grid, SiteKeys site, bool skipDeleted, int &foundRow, bool *fileFlag,
                 const std::function<bool(const GridCells &grid, int row)> &matches);
};
