// The few members of the File Maintenance window that the record commands and the edit list
// rely on: going to a row, the current column and the count of valid rows.
#include "grid/TickGridForm.h"

#include "grid/GridTableModel.h"

#include <QTableView>

void TickGridForm::GoToRow(qint32 row)
{
    if (row != 0 && row >= Rows())
        row = nextRow(0, 1);
    if (row == 0)
        row = Row();
    if (row >= Rows())
        row = 0;
    SetRow(row);
    if (!grid || row < 1)
        return;
    const QModelIndex first = m_model->index(row - 1, 0);
    grid->setCurrentIndex(first);
    grid->selectRow(row - 1);
    if (!RowIsVisible(row)) {
        // Three rows of context above the row when there is room.
        const int top = row - 3 > 1 ? row - 3 : row;
        grid->scrollTo(m_model->index(top - 1, 0), QAbstractItemView::PositionAtTop);
    }
}

int TickGridForm::Col() const
{
    return grid && grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
}

void TickGridForm::UpdateValidRows(qint32 Adds, qint32 Deletes)
{
    ValidRows = static_cast<qint32>(RowMap.size() - 1) + Adds - Deletes;
}
