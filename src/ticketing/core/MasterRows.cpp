/*
 * Reads the master grids by their row convention: walkSiteRows filters the record rows through
 * isDeleted and isSiteRow, which read through cell, and hands the rest to the caller's visit.
 */
#include "ticketing/core/MasterRows.h"

namespace MasterRows {

QString cell(const GridCells &grid, int row, int column)
{
    return column >= 0 && column < grid.Cols() ? grid.TextMatrix(row, column) : QString();
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool equalsNumber(const QString &cell, int number)
{
    bool ok = false;
    const double value = trimBlanks(cell).toDouble(&ok);
    // A failed conversion yields 0, so without `ok` an empty cell would equal company or plant
    // number 0.
    return ok && value == number;
}

bool isDeleted(const GridCells &grid, int row, int deletedColumn)
{
    return sameText(cell(grid, row, deletedColumn), u"D");
}

bool isSiteRow(const GridCells &grid, int row, SiteKeys site, int companyColumn)
{
    return equalsNumber(cell(grid, row, companyColumn), site.CompanyNumber)
        && equalsNumber(cell(grid, row, companyColumn + 1), site.PlantNumber);
}

int walkSiteRows(const GridCells *grid, SiteKeys site, Convention convention,
                 const std::function<bool(int row)> &visit)
{
    if (!grid)
        return 0;
    const int rows = grid->Rows();
    // Starting at 1 passes over the row that holds no record and keeps 0 free to mean that no row
    // stopped the walk.
    for (int row = 1; row < rows; ++row) {
        if (convention.skipDeleted && isDeleted(*grid, row, convention.deletedColumn))
            continue;
        if (!isSiteRow(*grid, row, site, convention.companyColumn))
            continue;
        if (visit(row))
            return row;
    }
    return 0;
}

} // namespace MasterRows
