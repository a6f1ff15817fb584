#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the record entry screen may ask of the grid whose row it shows: the column facts of the
// record layout, the cells of the current row, the edit list, and moving between records.
// The screen never sees the grid window itself.
class RecordEntryOwner {
public:
    virtual ~RecordEntryOwner() = default;

    virtual int GetLastCol() const = 0;
    virtual QString ColName(int Col) const = 0;
    virtual int ColFieldNumber(int Col) const = 0;
    virtual int ColNumberFromField(const QString &Field) const = 0; // -1 when none
    virtual int ColDisplaySize(int Col) const = 0;
    virtual bool IsKeyField(int Col) const = 0;
    virtual bool ColIsViewOnly(int Col) const = 0;
    virtual bool ColIsNumeric(int Col) const = 0;
    virtual bool IsDate(int Col) const = 0;

    virtual int Row() const = 0;
    virtual void SetRow(int row) = 0;
    virtual int Rows() const = 0;
    // A record row is read in full (every column) before its cells are given out.
    virtual QString TextMatrix(int row, int col) = 0;
    virtual void SetTextMatrix(int row, int col, const QString &text) = 0;
    virtual void RemoveItem(int row) = 0;

    virtual void PreEdit(int GridRow, const QString &TypeOfEdit) = 0;
    virtual void AddEditedRow(int GridRow, const QString &TypeOfEdit) = 0;
    // The next shown row from the current one (Move 1 or -1); below 1 or not below Rows() when none.
    virtual int nextRow(int Move) = 0;
    virtual void LoadShowing() = 0;

    // The text the grid column shows for a value typed on the screen.
    virtual QString FormatDisplay(int Col, const QString &Value) const = 0;
    // Why the value typed for the column is refused, naming the field ("PO: "..." is longer than
    // its 12 characters", "AXLES: "7b" is not a number"); empty when the field takes it.
    virtual QString Refusal(int Col, const QString &Value) const = 0;
    // Why a value typed for the column with no record in mind (a value looked for) is no value
    // its field holds, naming the field; empty when it is one.
    virtual QString TypedRefusal(int Col, const QString &Value) const = 0;
    // Why the current row is not kept holding `cells` (the screen's values, by column) as a whole
    // ("TICKET 10466 is already a ticket of the sales file: ..."); empty when it is.
    virtual QString RowRefusal(const QStringList &cells) const = 0;
    // Selects and shows the current row in the grid.
    virtual void SelRow() = 0;
    // A search key of the screen definition: key code, field order, caption, search type.
    virtual void AddSearch(int keyCode, int order, const QString &caption, int type) = 0;
    // A "title:" line of the screen definition: the grid's caption shows the title after its own.
    virtual void AddTitle(const QString &title) = 0;
    // The grid's next load for browsing keeps only the records whose columns hold the given
    // values (column, value as the grid shows it; compared blanks around and letter case aside);
    // a table loaded hidden keeps every record.
    virtual void LoadOnly(const QList<QPair<int, QString>> &conditions) = 0;
};
