/*
 * Passes the calls of a record entry screen on to a grid window, so the screen can read, change
 * and check rows through its owner interface. The window is watched and not owned: each method
 * tests the pointer first and gives an empty answer, such as -1, 0 or a blank string, once the
 * window is gone. The current row is the grid's own, and the checks of values and rows depend on
 * it.
 */
#include "grid/TickGridEntryOwner.h"

#include "grid/FieldConversion.h"
#include "grid/TickGridForm.h"

// With no grid the last column is -1, so a loop from 0 up to it runs no times.
int TickGridEntryOwner::GetLastCol() const { return m_grid ? m_grid->GetLastCol() : -1; }
QString TickGridEntryOwner::ColName(int Col) const { return m_grid ? m_grid->ColName(Col) : QString(); }
int TickGridEntryOwner::ColFieldNumber(int Col) const { return m_grid ? m_grid->ColFieldNumber(Col) : 0; }
int TickGridEntryOwner::ColNumberFromField(const QString &Field) const
{
    return m_grid ? m_grid->ColNumberFromField(Field) : -1;
}
int TickGridEntryOwner::ColDisplaySize(int Col) const { return m_grid ? m_grid->ColDisplaySize(Col) : 0; }
bool TickGridEntryOwner::IsKeyField(int Col) const { return m_grid && m_grid->IsKeyField(Col); }
bool TickGridEntryOwner::ColIsViewOnly(int Col) const
{
    // A column the file keeps as it was saved is shown, not changed, like a column for viewing.
    return m_grid && (m_grid->ColIsViewOnly(Col) || !m_grid->KeptColumnRefusal(Col).isEmpty());
}
bool TickGridEntryOwner::ColIsNumeric(int Col) const { return m_grid && m_grid->ColIsNumeric(Col); }
bool TickGridEntryOwner::IsDate(int Col) const { return m_grid && m_grid->IsDate(Col); }
int TickGridEntryOwner::Row() const { return m_grid ? m_grid->Row() : 0; }
void TickGridEntryOwner::SetRow(int row)
{
    if (m_grid)
        m_grid->SetRow(row);
}
int TickGridEntryOwner::Rows() const { return m_grid ? m_grid->Rows() : 0; }

QString TickGridEntryOwner::TextMatrix(int row, int col)
{
    if (!m_grid)
        return {};
    // The grid may have read a part of the record or none of it yet, so the row is completed
    // first; otherwise an unread column would look blank.
    m_grid->completeRow(row);
    return m_grid->TextMatrix(row, col);
}

void TickGridEntryOwner::SetTextMatrix(int row, int col, const QString &text)
{
    if (m_grid)
        m_grid->SetTextMatrix(row, col, text);
}
void TickGridEntryOwner::RemoveItem(int row)
{
    if (m_grid)
        m_grid->RemoveItem(row);
}
void TickGridEntryOwner::PreEdit(int GridRow, const QString &TypeOfEdit)
{
    if (m_grid)
        m_grid->PreEdit(GridRow, TypeOfEdit);
}
void TickGridEntryOwner::AddEditedRow(int GridRow, const QString &TypeOfEdit)
{
    if (m_grid)
        m_grid->AddEditedRow(GridRow, TypeOfEdit);
}
int TickGridEntryOwner::nextRow(int Move) { return m_grid ? m_grid->nextRow(-1, Move) : 0; }
void TickGridEntryOwner::LoadShowing()
{
    if (m_grid)
        m_grid->LoadShowing();
}

QString TickGridEntryOwner::FormatDisplay(int Col, const QString &Value) const
{
    // Text is shown as typed; numbers and dates in the column's own form.
    if (!m_grid || Col < 0 || Col >= m_grid->Cols() || (!m_grid->ColIsNumeric(Col) && !m_grid->IsDate(Col)))
        return Value;
    // The value as the file would hold it, then as the column shows a stored value; a value
    // the file cannot hold is left as typed.
    const FieldLayout &column = m_grid->m_columns.column(Col);
    const std::optional<QString> stored = FieldConversion::FileOutputValue(column, Value);
    if (!stored)
        return Value;
    // If the stored form cannot be shown again, the text stays as typed instead of turning blank.
    return FieldConversion::GetDisplayFromFile(column, *stored).value_or(Value);
}

QString TickGridEntryOwner::Refusal(int Col, const QString &Value) const
{
    if (!m_grid || Col < 0 || Col >= m_grid->Cols())
        return QString();
    // The current row matters here: a kept column still accepts a value equal to the one that row
    // already holds.
    return m_grid->ValueRefusal(m_grid->Row(), Col, Value);
}

QString TickGridEntryOwner::TypedRefusal(int Col, const QString &Value) const
{
    if (!m_grid || Col < 0 || Col >= m_grid->Cols())
        return QString();
    // Unlike Refusal, this judges the text by itself; neither the current row nor the rule for
    // kept columns plays a part.
    return m_grid->TypedRefusal(Col, Value);
}

QString TickGridEntryOwner::RowRefusal(const QStringList &cells) const
{
    // The current row is left out of the search for duplicates, so the cells must be those of the
    // row the grid now stands on.
    return m_grid ? m_grid->RowRefusal(m_grid->Row(), cells) : QString();
}

void TickGridEntryOwner::SelRow()
{
    if (m_grid)
        m_grid->GoToRow(m_grid->Row());
}

void TickGridEntryOwner::AddSearch(int keyCode, int order, const QString &caption, int type)
{
    if (m_grid)
        m_grid->AddSearch(keyCode, order, caption, type);
}

void TickGridEntryOwner::AddTitle(const QString &title)
{
    if (m_grid)
        m_grid->AddScreenTitle(title);
}

void TickGridEntryOwner::LoadOnly(const QList<QPair<int, QString>> &conditions)
{
    if (m_grid)
        m_grid->SetLoadOnly(conditions);
}
