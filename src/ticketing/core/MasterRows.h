#pragma once
#include "grid/core/GridCells.h"
#include "ticketing/core/SiteKeys.h"

#include <QString>
#include <QStringView>

#include <functional>

// The row convention of the master files in their hidden grids: column 0 holds "D" for a deleted
// record, column 1 the company number and column 2 the plant number (the orders file shifts them
// one column to the right). Records are rows 1 to Rows - 1.
namespace MasterRows {

// The cell as the grid holds it; a column beyond the grid reads as empty.
QString cell(const GridCells &grid, int row, int column);

// The text without leading and trailing blanks.
QStringView trimBlanks(QStringView text);
// Texts compared without regard to case.
bool sameText(QStringView a, QStringView b);

// The cell, with blanks around it removed, reads wholly as a number equal to `number` ("01" is 1).
// Any other text (empty, "1X") never equals.
bool equalsNumber(const QString &cell, int number);

bool isDeleted(const GridCells &grid, int row, int deletedColumn = 0);
bool isSiteRow(const GridCells &grid, int row, SiteKeys site, int companyColumn = 1);

// Visits the record rows (Rows read once) that belong to the site, passing deleted rows when
// `skipDeleted`, until `visit` returns true. Returns that row, or 0 when no row stopped the walk.
// A missing grid (not loaded) has no rows.
struct Convention {
    bool skipDeleted = true;
    int deletedColumn = 0;
    int companyColumn = 1; // the plant follows it
};
int walkSiteRows(const GridCells *grid, SiteKeys site, Convention convention,
                 const std::function<bool(int row)> &visit);

} // namespace MasterRows
