/*
 * Lets a record entry screen work on a grid window through the RecordEntryOwner interface, with no
 * data of its own beyond a pointer to that window. The current row and the cells are the grid's,
 * so a change made through this class is a change to the grid.
 */
#pragma once
#include "grid/RecordEntryOwner.h"

#include <QPointer>

class TickGridForm;

// A grid window as the owner of the record entry screen. Every call on a grid window that has
// gone does nothing (and answers as an empty grid).
class TickGridEntryOwner : public RecordEntryOwner {
public:
    explicit TickGridEntryOwner(TickGridForm *grid) : m_grid(grid) {}

    int GetLastCol() const override;
    QString ColName(int Col) const override;
    int ColFieldNumber(int Col) const override;
    int ColNumberFromField(const QString &Field) const override;
    int ColDisplaySize(int Col) const override;
    bool IsKeyField(int Col) const override;
    bool ColIsViewOnly(int Col) const override;
    bool ColIsNumeric(int Col) const override;
    bool IsDate(int Col) const override;
    int Row() const override;
    void SetRow(int row) override;
    int Rows() const override;
    // Not const, because asking for a cell may make the grid read the rest of that row first.
    QString TextMatrix(int row, int col) override;
    void SetTextMatrix(int row, int col, const QString &text) override;
    void RemoveItem(int row) override;
    void PreEdit(int GridRow, const QString &TypeOfEdit) override;
    void AddEditedRow(int GridRow, const QString &TypeOfEdit) override;
    int nextRow(int Move) override;
    void LoadShowing() override;
    QString FormatDisplay(int Col, const QString &Value) const override;
    QString Refusal(int Col, const QString &Value) const override;
    QString TypedRefusal(int Col, const QString &Value) const override;
    QString RowRefusal(const QStringList &cells) const override;
    void SelRow() override;
    void AddSearch(int keyCode, int order, const QString &caption, int type) override;
    void LoadOnly(const QList<QPair<int, QString>> &conditions) override;
    void AddTitle(const QString &title) override;

private:
    // QPointer turns null when the window is destroyed, which lets this object outlive it; a plain
    // pointer would be left dangling.
    QPointer<TickGridForm> m_grid;
};
