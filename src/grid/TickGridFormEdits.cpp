// The grid's edit list: recording, the status refresh, undo and redo, and keeping pending edits
// across re-reads of the file.
#include "grid/TickGridForm.h"

#include "grid/GridTableModel.h"
#include "grid/core/RecordText.h"
#include "platform/core/BlankSetting.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStringView>
#include <QTimer>
#include <QVarLengthArray>

namespace {
// A full list is given room for `ahead` more items (at least its size again), so that a pass
// over many rows moves it once instead of at every doubling.
template <typename List> void makeRoom(List &list, qsizetype ahead)
{
    const auto size = qsizetype(list.size());
    if (size == qsizetype(list.capacity()))
        list.reserve(size + std::max(size, ahead) + 1);
}
} // namespace

void TickGridForm::createEditControls()
{
    cmdUndo = new QPushButton(QStringLiteral("Undo"), this);
    cmdUndo->setToolTip(QStringLiteral("This will undo the last change you made to the records."));
    cmdRedo = new QPushButton(QStringLiteral("Redo"), this);
    cmdRedo->setToolTip(QStringLiteral("This will redo the last change you undid."));
    for (QPushButton *button : {cmdUndo, cmdRedo})
        button->hide(); // the window places them
    mnuUndo = new QAction(QStringLiteral("&Undo"), this);
    mnuUndo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    mnuRedo = new QAction(QStringLiteral("&Redo"), this);
    mnuRedo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    mnuAskDel = new QAction(QStringLiteral("&Ask Before Deleting"), this);
    mnuAskDel->setCheckable(true);
    mnuAskDel->setChecked(true);
    connect(cmdUndo, &QPushButton::clicked, this, &TickGridForm::UndoEdit);
    connect(mnuUndo, &QAction::triggered, this, &TickGridForm::UndoEdit);
    connect(cmdRedo, &QPushButton::clicked, this, &TickGridForm::RedoEdit);
    connect(mnuRedo, &QAction::triggered, this, &TickGridForm::RedoEdit);
    showEditStatus();
}

void TickGridForm::InitNewEditManager()
{
    m_edits.assign(1, EditEntry());
    m_tracker.clear();
    m_lastEntryAtRow.clear();
    m_preEditRow = -1;
    UndoCue.clear();
    RedoCue.clear();
    showEditStatus();
}

// ---- Record texts ----

QString TickGridForm::RowRecordText(qint32 row) const
{
    QString text;
    m_model->AppendMarkedCells(row, GetLastCol() + 1, text);
    return text;
}

template <typename Take> void TickGridForm::storedCells(qint32 recordNumber, Take take) const
{
    QByteArray bytes;
    GetDatRecord(recordNumber, bytes);
    const QString record = Cp1252::decode(bytes);
    for (int c = 0; c <= GetLastCol(); ++c)
        take(recordFieldText(c, record));
}

RowCells TickGridForm::FileRowCells(qint32 recordNumber) const
{
    QByteArray bytes;
    GetDatRecord(recordNumber, bytes);
    return RecordCells(Cp1252::decode(bytes));
}

RowCells TickGridForm::RecordCells(QStringView record) const
{
    std::vector<QString> cells;
    cells.reserve(size_t(GetLastCol() + 1));
    for (int c = 0; c <= GetLastCol(); ++c)
        cells.push_back(recordFieldText(c, record));
    return RowCells::fromCells(cells.data(), int(cells.size()));
}

RowCells TickGridForm::CellsAsRead(const RowCells &cells, qint32 recordNumber) const
{
    QByteArray bytes;
    if (!GetDatRecord(recordNumber, bytes))
        return cells;
    const QString stored = Cp1252::decode(bytes);
    std::vector<QString> out;
    out.reserve(size_t(cells.count()));
    for (int c = 0; c < cells.count(); ++c) {
        QString cell = cells.cell(c);
        if (c <= GetLastCol()) {
            const std::optional<QString> field = FileOutputValue(c, cell);
            if (field && QStringView(stored).mid(ReadStart(c) - 1, field->size()) == *field)
                cell = recordFieldText(c, stored);
        }
        out.push_back(std::move(cell));
    }
    return RowCells::fromCells(out.data(), int(out.size()));
}

QString TickGridForm::FileRecordText(qint32 recordNumber) const
{
    QString text;
    text.reserve(RecLen + GetLastCol() + 1); // the fields and their marks, as most records show
    storedCells(recordNumber, [&text](const QString &cell) {
        text += QChar(RecordText::CellMark);
        RecordText::appendCell(text, cell);
    });
    return text;
}

void TickGridForm::SetRowCells(int row, int entry, const RowCells &cells)
{
    if (entry > 0 && size_t(entry) < m_edits.size())
        m_edits[entry].RecordText = cells;
    if (row >= 1 && row < Rows())
        m_model->SetRow(row, cells);
}

bool TickGridForm::RecordChanged(const EditEntry &entry) const
{
    if (!GetDatRecord(entry.RecordNumber, m_compareBytes))
        return true; // the stored record cannot be compared: the edit stays pending
    if (!entry.StoredText.isNull())
        return changedFromStoredText(entry, m_compareBytes);
    const QString stored = Cp1252::decode(m_compareBytes);
    QString rebuilt = stored;
    // A value its field cannot hold is a change, though it is never written. A field whose
    // capitals would replace the small letters stored is a change too: the file gets them.
    if (!RecordFromRow(entry, rebuilt))
        return true;
    return rebuilt != stored;
}

bool TickGridForm::changedFromStoredText(const EditEntry &entry, QByteArrayView stored) const
{
    // The fields of the cells that differ, each cut to the record, in the order they are written.
    struct Written {
        qsizetype at;
        QString field;
    };
    QVarLengthArray<Written, 4> written;
    for (int c = 0; c <= GetLastCol(); ++c) {
        if (entry.RecordText.cellEquals(c, entry.StoredText))
            continue;
        const qsizetype at = ReadStart(c) - 1;
        if (at < 0 || at >= stored.size())
            continue;
        std::optional<QString> field = FileOutputValue(c, entry.RecordText.cell(c));
        if (!field)
            return true; // a value its field cannot hold
        field->truncate(stored.size() - at);
        if (!field->isEmpty())
            written.append({at, std::move(*field)});
    }
    // Only the fields written can differ, each where no later field is written over it. As in
    // RecordChanged, capitals written over small letters are a change.
    for (qsizetype i = 0; i < written.size(); ++i) {
        const Written &w = written[i];
        const QString was = Cp1252::decode(stored.sliced(w.at, w.field.size()));
        for (qsizetype k = 0; k < w.field.size(); ++k) {
            if (w.field[k] == was[k])
                continue;
            const qsizetype p = w.at + k;
            const bool overwritten = std::any_of(written.cbegin() + i + 1, written.cend(), [p](const Written &later) {
                return p >= later.at && p < later.at + later.field.size();
            });
            if (!overwritten)
                return true;
        }
    }
    return false;
}

// ---- Rows read from the file ----

void TickGridForm::RecordLoaded(int GridRow, int count)
{
    const bool partial = count < Cols();
    if (partial && m_partialRows.size() <= size_t(GridRow))
        m_partialRows.resize(std::max(Rows(), GridRow + 1));
    if (size_t(GridRow) < m_partialRows.size())
        m_partialRows[GridRow] = partial;
    if (m_tracker.isEmpty())
        return;
    const int entry = m_tracker.IndexOfRecord(FileRow(GridRow));
    if (entry == 0 || !SettingIs(m_edits[entry].EditType, u"C"))
        return;
    // The row shows the change, not the stored values, in every column.
    setEntryRow(entry, GridRow);
    SetRowCells(GridRow, 0, m_edits[entry].RecordText);
    if (size_t(GridRow) < m_partialRows.size())
        m_partialRows[GridRow] = false;
}

void TickGridForm::completeRow(int row)
{
    const qint32 record = FileRow(row);
    if (record == 0 || Cols() == 0)
        return;
    const bool partial = size_t(row) < m_partialRows.size() && m_partialRows[row];
    const bool loaded = RowLoaded(row);
    if (loaded && !partial)
        return;
    const int from = loaded ? std::min(11, Cols()) : 0;
    QByteArray bytes;
    if (!GetDatRecord(record, bytes))
        return; // not filled with blanks: the row keeps what it shows
    const QString stored = Cp1252::decode(bytes);
    std::vector<QString> cells;
    cells.reserve(Cols() - from);
    for (int c = from; c < Cols(); ++c)
        cells.push_back(recordFieldText(c, stored));
    if (!cells.empty())
        m_model->SetRowCells(row, from, cells.data(), static_cast<int>(cells.size()));
    if (loaded)
        m_partialRows[row] = false;
    else
        RecordLoaded(row, Cols());
}

void TickGridForm::ChangeRowCells(int GridRow, const QList<std::pair<int, QString>> &cells)
{
    if (GridRow < 1 || GridRow >= Rows())
        return;
    const QString change = QStringLiteral("C");
    PreEdit(GridRow, change);
    for (const auto &[column, text] : cells)
        if (column < Cols())
            SetTextMatrix(GridRow, column, text);
    AddEditedRow(GridRow, change);
}

// ---- Recording ----

int TickGridForm::appendEntry(qint32 recordNumber)
{
    EditEntry entry;
    entry.RecordNumber = recordNumber;
    makeRoom(m_edits, m_rowsAhead);
    m_edits.push_back(std::move(entry));
    return static_cast<int>(m_edits.size()) - 1;
}

void TickGridForm::setEntryRow(int entry, int row)
{
    m_edits[entry].GridRow = row;
    if (row <= 0)
        return;
    if (size_t(row) >= m_lastEntryAtRow.size())
        m_lastEntryAtRow.resize(std::max<size_t>(row + 1, Rows()));
    m_lastEntryAtRow[row] = entry;
}

void TickGridForm::PreEdit(qint32 GridRow, const QString &TypeOfEdit)
{
    Q_UNUSED(TypeOfEdit);
    if (GridRow < 1 || GridRow >= Rows())
        return;
    completeRow(GridRow);
    m_preEditCells = m_model->Cells(GridRow);
    m_preEditRow = GridRow;
}

void TickGridForm::AddEditedRow(qint32 GridRow, const QString &TypeOfEdit)
{
    if (recordRow(GridRow, TypeOfEdit))
        showEditStatus();
}

void TickGridForm::AddEditedRows(const QList<qint32> &GridRows, const QString &TypeOfEdit)
{
    bool recorded = false;
    for (const qint32 row : GridRows)
        recorded = recordRow(row, TypeOfEdit) || recorded;
    if (recorded)
        showEditStatus();
}

void TickGridForm::holdAddedText(qint32 GridRow, EditEntry &entry)
{
    bool changed = false;
    for (int c = 0; c <= GetLastCol() && c < entry.RecordText.count(); ++c) {
        const QString text = entry.RecordText.cell(c);
        const QString held = heldText(c, text, entry.RecordNumber);
        if (held != text) {
            m_model->SetTextMatrix(GridRow, c, held);
            changed = true;
        }
    }
    if (changed)
        entry.RecordText = m_model->Cells(GridRow);
}

QString TickGridForm::heldText(int col, const QString &text, qint32 record) const
{
    if (IsDate(col) || ColIsNumeric(col))
        return text;
    QString capitals = Cp1252::toUpper(text);
    if (capitals == text || (record != 0 && text == FileText(record, col)))
        return text;
    return capitals;
}

bool TickGridForm::recordRow(qint32 GridRow, const QString &TypeOfEdit)
{
    if (GridRow < 1 || GridRow >= Rows() || Cols() == 0)
        return false; // the heading row or no row at all: nothing to record
    completeRow(GridRow); // columns never loaded must not be logged as blanks
    const qint32 record = FileRow(GridRow);
    const bool byRecord = !SettingIs(TypeOfEdit, u"A") && record != 0;
    int index = 0;
    if (byRecord) {
        index = m_tracker.IndexOfRecord(record);
    } else {
        // The keyed entry last recorded at this row. An entry of a record that a reload took out
        // of view keeps its old row number; a row added there later is not that record.
        const int last = size_t(GridRow) < m_lastEntryAtRow.size() ? m_lastEntryAtRow[GridRow] : 0;
        if (last != 0 && m_edits[last].Active && m_edits[last].GridRow == GridRow &&
            m_edits[last].RecordNumber == record)
            index = last;
    }
    const bool created = index == 0;
    if (created)
        index = appendEntry(byRecord ? record : 0);

    EditEntry &entry = m_edits[index];
    RowCells previous = std::move(entry.RecordText);
    entry.RecordText = m_model->Cells(GridRow);
    entry.EditType = TypeOfEdit;
    setEntryRow(index, GridRow);
    if (SettingIs(TypeOfEdit, u"C")) {
        // The cells before the change: what PreEdit kept for this very row, else the row as it
        // was last recorded, else the stored record; an added row never recorded has nothing
        // older than its present cells.
        RowCells old;
        if (m_preEditRow == GridRow)
            old = std::move(m_preEditCells);
        else if (!created)
            old = std::move(previous);
        else if (entry.RecordNumber != 0)
            old = FileRowCells(entry.RecordNumber);
        else
            old = entry.RecordText;
        m_preEditRow = -1;
        m_preEditCells = RowCells();
        // A record with no pending change shows the record as this grid read it, though a
        // value typed back in another form (which wrote nothing) still stands in its cells.
        if (created && entry.RecordNumber != 0)
            entry.StoredText = CellsAsRead(old, entry.RecordNumber);
        UndoCue.push_back({index, true, entry.RecordText, std::move(old)});
    } else {
        if (SettingIs(TypeOfEdit, u"A"))
            holdAddedText(GridRow, entry);
        UndoCue.push_back({index, false, RowCells(), RowCells()});
    }
    RedoCue.clear();
    refreshEntry(index);
    return true;
}

// ---- Status ----

void TickGridForm::RefreshEditStatus(int index)
{
    refreshEntry(index);
    showEditStatus();
}

void TickGridForm::refreshEntry(int index)
{
    if (index > 0 && size_t(index) < m_edits.size()) {
        EditEntry &entry = m_edits[index];
        m_tracker.remove(index, entry);
        if (entry.RecordNumber != 0) {
            if (SettingIs(entry.EditType, u"D"))
                entry.Active = true;
            if (SettingIs(entry.EditType, u"A"))
                entry.EditType = QStringLiteral("C");
            if (SettingIs(entry.EditType, u"C"))
                entry.Active = RecordChanged(entry);
        } else {
            entry.Active = !SettingIs(entry.EditType, u"D");
            if (SettingIs(entry.EditType, u"C"))
                entry.EditType = QStringLiteral("A");
        }
        if (entry.Active)
            m_tracker.add(index, entry);
    }
}

void TickGridForm::showEditStatus()
{
    UpdateValidRows(EditCount(QStringLiteral("A")), EditCount(QStringLiteral("D")));
    timerCaption->start();
    lblChanges->setText(QStringLiteral("Changes: ") + QString::number(EditCount(QString())));
    cmdUndo->setEnabled(!UndoCue.empty());
    cmdRedo->setEnabled(!RedoCue.empty());
    mnuUndo->setEnabled(cmdUndo->isEnabled());
    mnuRedo->setEnabled(cmdRedo->isEnabled());
}

qint32 TickGridForm::EditCount(const QString &EditType) const
{
    return EditType.isEmpty() ? m_tracker.Count() : m_tracker.CountOfType(EditType);
}

// ---- Undo and redo ----

void TickGridForm::UndoEdit()
{
    if (UndoCue.empty())
        return;
    const EditCue cue = UndoCue.back();
    UndoCue.pop_back();
    RedoCue.push_back(cue);
    if (cue.Entry < 1 || size_t(cue.Entry) >= m_edits.size()) {
        showEditStatus();
        return;
    }
    EditEntry &entry = m_edits[cue.Entry];
    if (cue.IsChange) {
        // Whatever the entry's type now (a changed added row is an "A"), a change is undone by
        // putting the older text back.
        SetRowCells(entry.GridRow, cue.Entry, cue.OldCells);
    } else if (SettingIs(entry.EditType, u"A")) {
        DeleteRow(entry.GridRow, true);
        entry.EditType = QStringLiteral("D");
    } else if (SettingIs(entry.EditType, u"D")) {
        RestoreRow(entry.GridRow);
        entry.EditType = QStringLiteral("A");
    }
    RefreshEditStatus(cue.Entry);
}

void TickGridForm::RedoEdit()
{
    if (RedoCue.empty())
        return;
    const EditCue cue = RedoCue.back();
    RedoCue.pop_back();
    UndoCue.push_back(cue);
    if (cue.Entry < 1 || size_t(cue.Entry) >= m_edits.size()) {
        showEditStatus();
        return;
    }
    EditEntry &entry = m_edits[cue.Entry];
    if (cue.IsChange) {
        SetRowCells(entry.GridRow, cue.Entry, cue.NewCells);
    } else if (SettingIs(entry.EditType, u"D")) {
        RestoreRow(entry.GridRow);
        entry.EditType = QStringLiteral("A");
    } else if (SettingIs(entry.EditType, u"A") || SettingIs(entry.EditType, u"C")) {
        // "C": an undone deletion of a stored record, which the refresh turned into a change.
        DeleteRow(entry.GridRow, true);
        entry.EditType = QStringLiteral("D");
    }
    RefreshEditStatus(cue.Entry);
}

void TickGridForm::ResetRedo()
{
    UndoCue.clear();
    RedoCue.clear();
    showEditStatus();
}

// ---- Reloading ----

void TickGridForm::SafeLockEdits()
{
    for (size_t i = 1; i < m_edits.size(); ++i)
        if (m_edits[i].Active && m_edits[i].RecordNumber == 0)
            m_edits[i].GridRow = 0;
}

void TickGridForm::CheckEdits()
{
    if (m_tracker.isEmpty())
        return;
    // Rows of deleted records are hidden together, in one update of the table.
    QList<int> deleted;
    for (int r = 1; r < Rows(); ++r) {
        const int entry = m_tracker.IndexOfRecord(FileRow(r));
        if (entry == 0)
            continue;
        EditEntry &e = m_edits[entry];
        if (SettingIs(e.EditType, u"C")) {
            // The recorded text covers every column, so the row needs no read of its own.
            setEntryRow(entry, r);
            SetRowCells(r, 0, e.RecordText);
            if (size_t(r) < m_partialRows.size())
                m_partialRows[r] = false;
        } else if (SettingIs(e.EditType, u"D")) {
            setEntryRow(entry, r);
            deleted.append(r);
        }
    }
    m_model->SetRowsHidden(deleted, true);
}

void TickGridForm::restoreAddedRows(size_t first)
{
    std::vector<int> added;
    for (size_t i = first; i < m_edits.size(); ++i)
        if (m_edits[i].Active && m_edits[i].RecordNumber == 0)
            added.push_back(static_cast<int>(i));
    if (added.empty())
        return;
    int row = Rows();
    SetRows(row + static_cast<int>(added.size()));
    for (const int entry : added) {
        setEntryRow(entry, row);
        SetRowCells(row, 0, m_edits[entry].RecordText);
        ++row;
    }
}

void TickGridForm::CarryEditsFrom(const TickGridForm &from)
{
    if (Cols() == 0 || &from == this)
        return;
    const size_t first = m_edits.size();
    m_edits.reserve(first + from.m_edits.size());
    for (size_t i = 1; i < from.m_edits.size(); ++i) {
        const EditEntry &carried = from.m_edits[i];
        if (!carried.Active && !carried.NeedsLogging())
            continue; // neither pending nor owed to the log
        const int index = appendEntry(carried.RecordNumber);
        m_edits[index] = carried;
        m_edits[index].GridRow = 0;
        m_edits[index].StoredText = RowCells();
        refreshEntry(index); // measured against the record as the file now holds it
    }
    restoreAddedRows(first);
    CheckEdits();
    showEditStatus();
}

void TickGridForm::SetRowsHidden(const QList<int> &rows, bool hidden) { m_model->SetRowsHidden(rows, hidden); }
