/*
 * Replays one grid's active edits on another grid in the order of the edit list, so the second
 * ends up with the same pending work. Added rows go to the end; changes and deletions first look
 * up the row that shows their record.
 */
#include "grid/CarriedEdits.h"

#include "grid/TickGridForm.h"
#include "grid/core/RecordText.h"

#include <QStringView>

namespace {
// The row showing record number `record`, or 0.
int rowOfRecord(const TickGridForm &grid, qint32 record)
{
    // Tries the row with the record's own number first, which spares the scan when rows and
    // records run in step.
    if (record < grid.Rows() && grid.FileRow(record) == record)
        return record;
    for (int row = 1; row < grid.Rows(); ++row)
        if (grid.FileRow(row) == record)
            return row;
    return 0;
}

// Writes a record text (each cell after the character 11) into the row.
void setRowText(TickGridForm &grid, int row, const QString &text)
{
    // The text before the first character 11 is part 0, so cell c is part c + 1. Cells beyond the
    // last part keep what they had.
    const QList<QStringView> parts = RecordText::split(text);
    for (int c = 0; c < grid.Cols() && c + 1 < parts.size(); ++c)
        grid.SetTextMatrix(row, c, parts[c + 1].toString());
}
} // namespace

void CarryEdits(const TickGridForm &from, TickGridForm &into)
{
    if (into.Cols() == 0)
        return;
    const std::vector<EditEntry> &edits = from.EditList();
    for (size_t i = 1; i < edits.size(); ++i) {
        const EditEntry &entry = edits[i];
        if (!entry.Active)
            continue;
        const QString type = entry.EditType.toUpper();
        if (type == QLatin1String("A")) {
            into.SetRows(into.Rows() + 1);
            const int row = into.Rows() - 1;
            setRowText(into, row, entry.RecordText);
            into.AddEditedRow(row, type);
            continue;
        }
        const int row = rowOfRecord(into, entry.RecordNumber);
        if (row == 0)
            continue;
        if (type == QLatin1String("C")) {
            // PreEdit runs while the row still holds its old text, AddEditedRow once the new text
            // is in.
            into.PreEdit(row, type);
            setRowText(into, row, entry.RecordText);
            into.AddEditedRow(row, type);
        } else if (type == QLatin1String("D")) {
            into.DeleteRow(row, false);
        }
    }
}
