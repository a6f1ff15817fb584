// Saving the edit list: each active entry prepared in the record-I/O block, written to the data
// file through the record store and appended to the data file's edit log.
#include "grid/TickGridForm.h"

#include "grid/RecordEntryScreen.h"
#include "grid/RecordIoBlock.h"
#include "grid/core/RecordStore.h"
#include "grid/core/RecordText.h"
#include "platform/core/BlankSetting.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/core/Prompts.h"
#include "platform/core/VbNumbers.h"
#include "tools/core/EditLogText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace {
constexpr int headerLength = 20; // "~" and the running count, blank-padded; then CR LF
const QString dataFileFailure = QStringLiteral("The data file could not be written: ");
const QString additionsFailure = QStringLiteral("No record was added: ");

// What the weigh master is told of a failed save: a data file's failure as it stands, a log's
// with the log's name.
QString saveFailure(const QString &log, const QString &error)
{
    return error.startsWith(dataFileFailure) || error.startsWith(additionsFailure)
               ? error
               : QStringLiteral("The edit log could not be written: ") + log + QLatin1Char('\n') + error;
}

// The word on the edits after a failed save; the additions held back say themselves which edits
// were written and which are kept.
QString editsKept(const QString &failure)
{
    return failure.startsWith(additionsFailure) ? QString() : QStringLiteral("\nThe edits are kept.");
}
}

bool TickGridForm::EditChangesField(const EditEntry &entry, int col, QStringView record) const
{
    if (entry.RecordText.cellEquals(col, recordFieldText(col, record)))
        return false; // the field holds the value already
    // Measured against the record as this grid read it, when that is known: a field the edit
    // left alone keeps what the file holds now, though another program changed it meanwhile.
    return entry.StoredText.isNull() || !entry.RecordText.cellEquals(col, entry.StoredText);
}

QStringList TickGridForm::FieldsChangedOnDisk(const EditEntry &entry) const
{
    QStringList fields;
    QByteArray bytes;
    if (entry.RecordNumber < 1 || entry.StoredText.isNull() || !SettingIs(entry.EditType, u"C") ||
        !GetDatRecord(entry.RecordNumber, bytes))
        return fields;
    const QString record = Cp1252::decode(bytes);
    for (int c = 0; c <= GetLastCol(); ++c) {
        const QString onDisk = recordFieldText(c, record);
        if (EditChangesField(entry, c, record) && !entry.StoredText.cellEquals(c, onDisk))
            fields.append(QStringLiteral("Record %1, %2: \"%3\" replaced by \"%4\"")
                              .arg(entry.RecordNumber)
                              .arg(ColName(c).trimmed(), onDisk.trimmed(), entry.RecordText.cell(c).trimmed()));
    }
    return fields;
}

QString TickGridForm::WrittenRecordText(const EditEntry &entry, QStringView record) const
{
    QString text;
    for (int c = 0; c <= GetLastCol(); ++c) {
        text += QChar(RecordText::CellMark);
        RecordText::appendCell(text, EditChangesField(entry, c, record) ? entry.RecordText.cell(c)
                                                                        : recordFieldText(c, record));
    }
    return text;
}

bool TickGridForm::RecordFromRow(const EditEntry &entry, QString &record, QStringList *refused) const
{
    // A record of the file keeps the bytes of every field the edit does not change: a cell
    // that shows fewer decimals than its field holds must not change the field unless edited.
    const bool stored = entry.RecordNumber >= 1;
    const QString original = record;
    bool written = true;
    for (int c = 0; c <= GetLastCol(); ++c) {
        const qsizetype at = ReadStart(c) - 1;
        if (at < 0 || at >= record.size())
            continue;
        if (stored && !EditChangesField(entry, c, original))
            continue;
        const QString value = entry.RecordText.cell(c);
        const std::optional<QString> field = FileOutputValue(c, value);
        if (!field) {
            written = false;
            if (refused)
                refused->append(FieldRefusal(c, value));
            continue;
        }
        // Written over the field's own characters only, never past the end of the record.
        const qsizetype length = std::min<qsizetype>(field->size(), record.size() - at);
        if (length > 0)
            record.replace(at, length, field->constData(), length);
    }
    return written;
}

QString TickGridForm::BuildEditRecord(const EditEntry &entry, QStringList *refused) const
{
    QByteArray bytes;
    GetDatRecord(entry.RecordNumber, bytes);
    QString record = Cp1252::decode(bytes);
    if (record.endsWith(QLatin1String("\r\n")))
        record.replace(record.size() - 2, 2, QStringLiteral("##"));
    if (entry.EditType.compare(QLatin1String("D"), Qt::CaseInsensitive) != 0)
        RecordFromRow(entry, record, refused);
    return record;
}

int TickGridForm::DeleteFlagColumn() const
{
    for (int c = 0; c <= GetLastCol(); ++c)
        if (ColName(c).trimmed().endsWith(QLatin1String("DELETE FLAG"), Qt::CaseInsensitive))
            return c;
    return GetLastCol() >= 0 && ReadLength(0) == 1 ? 0 : -1;
}

bool TickGridForm::RecordToWrite(const EditEntry &entry, QByteArray &data, QStringList *refused) const
{
    QString record;
    if (SettingIs(entry.EditType, u"D") && entry.RecordNumber >= 1) {
        // A file with no field to mark it keeps the record as stored; its log has the deletion.
        const int flag = DeleteFlagColumn();
        QByteArray stored;
        if (!GetDatRecord(entry.RecordNumber, stored))
            return false;
        record = Cp1252::decode(stored);
        const std::optional<QString> mark = flag >= 0 ? FileOutputValue(flag, QStringLiteral("D")) : std::nullopt;
        const qsizetype at = flag >= 0 ? ReadStart(flag) - 1 : -1;
        if (mark && at >= 0 && at < record.size())
            record.replace(at, std::min<qsizetype>(mark->size(), record.size() - at), mark->constData(),
                           std::min<qsizetype>(mark->size(), record.size() - at));
    } else {
        QStringList cells;
        record = BuildEditRecord(entry, &cells);
        if (!cells.isEmpty()) {
            if (refused)
                refused->append(cells);
            return false;
        }
    }
    data = Cp1252::encode(record.left(RecLen - PreRecLen));
    return data.size() == RecLen - PreRecLen;
}

QStringList TickGridForm::PrepareEditedRows(const QString &datFile)
{
    QStringList notWritten;
    if (m_tracker.isEmpty())
        return notWritten;
    RecordIoBlock &block = RecordIoBlock::shared();
    for (size_t i = 1; i < m_edits.size(); ++i) {
        QByteArray stored;
        // An entry whose stored record cannot be read is passed by, as a failing step is.
        if (!m_edits[i].Active || !GetDatRecord(m_edits[i].RecordNumber, stored))
            continue;
        QStringList refused;
        QByteArray data;
        if (RecordToWrite(m_edits[i], data, &refused)) {
            block.Prepare(BuildEditRecord(m_edits[i]), RecLen, datFile);
            continue;
        }
        const qint32 number = m_edits[i].RecordNumber;
        const QString which = number > 0 ? QStringLiteral("Record ") + QString::number(number)
                                         : QStringLiteral("An added record");
        notWritten.append(which + QStringLiteral(" (") + refused.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return notWritten;
}

QString TickGridForm::NotWrittenText(const QString &datFile, const QStringList &notWritten)
{
    return QStringLiteral("These values do not fit their fields in ") + datFile +
           QStringLiteral(", so their records are not written:\n") + notWritten.join(QLatin1Char('\n'));
}

void TickGridForm::SaveEditedRows(const QString &outFile, const QString &datFile)
{
    Q_UNUSED(outFile);
    // A value its field cannot hold is never written cut, wrapped or with a character changed:
    // its record is left out, and stays in the list.
    const QStringList notWritten = PrepareEditedRows(datFile);
    if (!notWritten.isEmpty())
        Prompts::message(NotWrittenText(datFile, notWritten), QStringLiteral("Value Out of Range"), PromptButtons::Ok,
                         PromptIcon::Exclamation);
}

bool TickGridForm::HasUnloggedEdits() const
{
    return std::any_of(m_edits.begin() + 1, m_edits.end(), [](const EditEntry &e) { return e.NeedsLogging(); });
}

QString TickGridForm::appendToEditLog(const QString &File)
{
    // The data file's own log gets the entries together with the data file; a copy written for
    // viewing leaves the data file alone.
    const QString path = FileLookup::resolvePath(File);
    const auto samePath = [](const QString &a, const QString &b) {
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    };
    const bool own = samePath(path, FileLookup::resolvePath(DatExt(QStringLiteral("log"), QString())));
    RecordStore store(FileLookup::resolvePath(datFile), BeginReadFile - PreRecLen, RecLen);
    // A file that ends in a part record takes no addition; its other edits are written.
    const QString additionRefused = own ? store.AdditionRefused() : QString();
    bool additionsKept = false;
    std::vector<size_t> due;
    QList<RecordStore::Write> writes;
    QStringList replaced;
    for (size_t i = 1; i < m_edits.size(); ++i) {
        if (!m_edits[i].NeedsLogging())
            continue;
        if (own) {
            // A record that cannot be written (a value too large for its field) is neither
            // written nor logged: it stays in the list.
            QByteArray data;
            if (!RecordToWrite(m_edits[i], data, nullptr))
                continue;
            if (m_edits[i].RecordNumber == 0 && !additionRefused.isEmpty()) {
                additionsKept = true;
                continue;
            }
            writes.append({m_edits[i].RecordNumber, data});
            replaced.append(FieldsChangedOnDisk(m_edits[i]));
        }
        due.push_back(i);
    }
    // The additions held back, and whether the other edits went into the file and its log.
    const auto additionsNotSaved = [&](bool othersWritten) {
        if (!additionsKept)
            return QString();
        return additionsFailure + additionRefused +
               QStringLiteral(".\nThe added records are not saved; they are kept for a save once the file is mended.") +
               (othersWritten ? QStringLiteral("\nThe other edits were written to ") + datFile +
                                    QStringLiteral(" and logged in ") + File + QLatin1Char('.')
                              : QString());
    };
    if (due.empty())
        return additionsNotSaved(false); // the log holds every edit already: the file is not touched

    // The log grows by appending; only its first line, the running count, is read and rewritten.
    QByteArray old;
    if (const QString error = RecordStore::LogFirstLine(path, &old); !error.isEmpty())
        return error;
    const QString when = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
    QByteArray lines;
    qint64 added = 0;
    for (const size_t i : due) {
        const EditEntry &entry = m_edits[i];
        const bool change = entry.EditType.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
        // A stored record is deleted as the file holds it, whatever its row showed: a change not
        // yet saved goes with it, and the log keeps what the file keeps.
        const bool deletion = SettingIs(entry.EditType, u"D") && entry.RecordNumber >= 1;
        QString text = entry.RecordText.text();
        QString before;
        if (change || deletion) {
            // The stored record is read first: a record that cannot be read is not logged blank.
            QByteArray stored;
            if (!GetDatRecord(entry.RecordNumber, stored))
                return ReadErrorText();
            (change ? before : text) = FileRecordText(entry.RecordNumber);
            // A change is logged as the save writes it: a field another program changed since
            // this grid read it, and the edit left alone, keeps the file's value on both sides.
            if (change)
                text = WrittenRecordText(entry, Cp1252::decode(stored));
        }
        lines += Cp1252::encode(EditLogText::EntryLine(entry.EditType, entry.RecordNumber, when, text, before) +
                                QLatin1String("\r\n"));
        added += change ? 2 : 1; // a change counts twice, as the log viewer sizes its list
    }
    // The header is the log's first line, however long. A damaged header cannot make the count
    // overflow or outgrow its 20 characters.
    constexpr double largestCount = 1e15;
    const double previous = std::clamp(VbNumbers::val(Cp1252::decode(old.mid(1))), -largestCount, largestCount);
    const QByteArray header =
        ("~" + QByteArray::number(qint64(previous) + added)).leftJustified(headerLength, ' ') + "\r\n";

    // The data file first (its journal makes the next start put it back unless the log below
    // was written), then the log.
    QList<qint64> records;
    const RecordStore::LogLines log{path, header, lines};
    if (own) {
        const QString failure = store.Begin(writes, log, &records);
        if (!failure.isEmpty())
            return dataFileFailure + failure + QStringLiteral("\nNothing was saved to it or to ") + File +
                   QLatin1Char('.');
    }
    if (const QString failure = own ? store.WriteLog() : RecordStore::AppendLog(log); !failure.isEmpty()) {
        if (own) {
            const QString undone = store.Undo();
            if (!undone.isEmpty())
                return failure + QStringLiteral("\nThe data file could not be put back: ") + undone;
        }
        return failure;
    }
    if (own) {
        store.Finish(); // a journal left behind is removed at the next start: the log holds the save
        EntriesWritten(due, writes, records);
    }
    // A field changed both here and by another program since this grid read it got the value
    // entered here; the weigh master is told which value that replaced.
    if (!replaced.isEmpty())
        Prompts::message(QStringLiteral("These fields of ") + datFile +
                             QStringLiteral(" had been changed by another program since they were read here. "
                                            "The values entered here replaced them:\n") +
                             replaced.join(QLatin1Char('\n')),
                         QStringLiteral("Changed by Another Program"), PromptButtons::Ok, PromptIcon::Exclamation);
    return additionsNotSaved(true);
}

void TickGridForm::EntriesWritten(const std::vector<size_t> &entries, const QList<RecordStore::Write> &writes,
                                  const QList<qint64> &records)
{
    for (size_t k = 0; k < entries.size(); ++k) {
        const int index = int(entries[k]);
        EditEntry &entry = m_edits[index];
        m_tracker.remove(index, entry);
        if (entry.RecordNumber == 0 && k < size_t(records.size())) {
            entry.RecordNumber = qint32(records[k]);
            // The added row shows its appended record from now on, whichever rows before it
            // are still waiting for theirs.
            const qint64 at = qint64(CurrentPartition) * rowLimit + entry.GridRow;
            if (entry.GridRow >= 1 && entry.GridRow <= rowLimit) {
                if (at >= RowMap.size())
                    RowMap.resize(at + 1, 0);
                RowMap[at] = entry.RecordNumber;
            }
            if (FullRowMap.size() == entry.RecordNumber)
                FullRowMap.append(entry.RecordNumber);
        }
        // The record as the file now holds it, as the grid reads it (a text without the blanks
        // around it, a number as its field keeps it), is what the row holds as read; a deletion
        // is measured against the stored record.
        if (SettingIs(entry.EditType, u"D")) {
            entry.StoredText = RowCells();
        } else {
            entry.RecordText = RecordCells(Cp1252::decode(writes[qsizetype(k)].data));
            entry.StoredText = entry.RecordText;
            if (entry.GridRow >= 1 && entry.GridRow < Rows() && FileRow(entry.GridRow) == entry.RecordNumber)
                SetRowCells(entry.GridRow, 0, entry.RecordText);
        }
        entry.Active = false;
        entry.LoggedActive = false;
        entry.LoggedType.clear();
        entry.LoggedText = RowCells();
    }
    showEditStatus();
}

bool TickGridForm::WriteEditLog(const QString &File)
{
    const QString failure = appendToEditLog(File);
    if (failure.isEmpty())
        return true;
    Prompts::message(saveFailure(File, failure) + editsKept(failure), QStringLiteral("Edit Log"), PromptButtons::Ok,
                     PromptIcon::Critical);
    return false;
}

bool TickGridForm::SaveAndLogEdits(QString *failure, bool *valuesDoNotFit)
{
    if (datFile.isEmpty() || !HasUnloggedEdits())
        return true;
    const QString log = DatExt(QStringLiteral("log"), QString());
    QString reason, unfit;
    if (Cols() == 0) {
        // The table could not be read again: the edits are kept for a load that succeeds.
        reason = QStringLiteral("The data file ") + datFile + QStringLiteral(" could not be read, so its edits "
                                                                         "cannot be written to ") + log + QLatin1Char('.');
    } else {
        // The records that fit are written and logged; the others stay in the list, and the save
        // has failed for them.
        const QStringList notWritten = PrepareEditedRows(datFile);
        const QString error = appendToEditLog(log);
        if (!error.isEmpty())
            reason = saveFailure(log, error);
        else if (!notWritten.isEmpty())
            unfit = NotWrittenText(datFile, notWritten);
    }
    if (reason.isEmpty() && unfit.isEmpty())
        return true;
    if (failure)
        *failure = reason.isEmpty() ? unfit : reason;
    else if (reason.isEmpty())
        Prompts::message(unfit, QStringLiteral("Value Out of Range"), PromptButtons::Ok, PromptIcon::Exclamation);
    else
        Prompts::message(reason + editsKept(reason), QStringLiteral("Edit Log"), PromptButtons::Ok,
                         PromptIcon::Critical);
    if (valuesDoNotFit)
        *valuesDoNotFit = reason.isEmpty();
    return false;
}

QList<QPointer<TickGridForm>> TickGridForm::OpenGrids()
{
    QList<QPointer<TickGridForm>> grids;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *grid = qobject_cast<TickGridForm *>(window))
            grids.append(grid);
    return grids;
}

void TickGridForm::LogEveryOpenGrid()
{
    for (const QPointer<TickGridForm> &grid : OpenGrids())
        if (grid && grid->GetNumCols() > 0) // a table whose layout is being read keeps its edits
            grid->SaveAndLogEdits();
}

void TickGridForm::Form_QueryUnload(bool &Cancel)
{
    CancelLoad();
    QCoreApplication::processEvents();
    SaveAndLogEdits();
    if (grid)
        LoadSaveOptions(false); // the preferences of a window the user has seen
    if (RecordEntryScreen *screen = RecordEntryScreen::current())
        screen->Unload();
    Cancel = true;
    hide();
}

void TickGridForm::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}
