// Saving the edit list: each active entry prepared in the record-I/O block and appended to the
// data file's edit log. No data file is ever written.
#include "grid/TickGridForm.h"

#include "grid/RecordEntryScreen.h"
#include "grid/RecordIoBlock.h"
#include "platform/Cp1252.h"
#include "platform/FileLookup.h"
#include "platform/Prompts.h"
#include "platform/VbNumbers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace {
constexpr int headerLength = 20; // "~" and the running count, blank-padded; then CR LF
}

bool TickGridForm::RecordFromRow(const EditEntry &entry, QString &record, QStringList *refused) const
{
    const QList<QStringView> parts = QStringView(entry.RecordText).split(QChar(11));
    // A record of the file keeps the bytes of every field whose cell still shows them: a cell
    // that shows fewer decimals than its field holds must not change the field unless edited.
    const bool stored = entry.RecordNumber >= 1;
    const QString original = record;
    bool written = true;
    for (int c = 0; c <= GetLastCol(); ++c) {
        const QString value = c + 1 < parts.size() ? parts[c + 1].toString() : QString();
        const qsizetype at = ReadStart(c) - 1;
        if (at < 0 || at >= record.size())
            continue;
        if (stored && value == fieldText(c, QStringView(original).mid(at, std::max<int>(0, ReadLength(c)))))
            continue;
        const std::optional<QString> field = FileOutputValue(c, value);
        if (!field) {
            written = false;
            if (refused)
                refused->append(ColName(c) + QStringLiteral(": ") + value);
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

void TickGridForm::SaveEditedRows(const QString &outFile, const QString &datFile)
{
    Q_UNUSED(outFile);
    if (m_tracker.isEmpty())
        return;
    RecordIoBlock &block = RecordIoBlock::shared();
    QStringList notWritten;
    for (size_t i = 1; i < m_edits.size(); ++i) {
        if (!m_edits[i].Active)
            continue;
        QStringList refused;
        const QString record = BuildEditRecord(m_edits[i], &refused);
        if (refused.isEmpty()) {
            block.Prepare(record, RecLen, datFile);
            continue;
        }
        const qint32 number = m_edits[i].RecordNumber;
        const QString which = number > 0 ? QStringLiteral("Record ") + QString::number(number)
                                         : QStringLiteral("An added record");
        notWritten.append(which + QStringLiteral(" (") + refused.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    // A value its field cannot hold is never written cut or wrapped: its record is left out.
    if (!notWritten.isEmpty())
        Prompts::message(QStringLiteral("These values are too large for their fields in ") + datFile +
                             QStringLiteral(", so their records are not written:\n") +
                             notWritten.join(QLatin1Char('\n')),
                         QStringLiteral("Value Out of Range"), PromptButtons::Ok, PromptIcon::Exclamation);
}

bool TickGridForm::WriteEditLog(const QString &File)
{
    if (m_tracker.isEmpty())
        return true;
    QFile log(FileLookup::resolvePath(File));
    bool written = log.open(QIODevice::ReadWrite);
    if (written) {
        const QByteArray header = log.read(headerLength);
        // A damaged header cannot make the count overflow or outgrow its 20 characters.
        constexpr double largestCount = 1e15;
        const double previous = std::clamp(VbNumbers::val(Cp1252::decode(header.mid(1))), -largestCount, largestCount);
        const qint64 count = qint64(previous) + EditCount(QStringLiteral("C")) + EditCount(QString());
        const QByteArray first = ("~" + QByteArray::number(count)).leftJustified(headerLength, ' ') + "\r\n";
        written = log.seek(0) && log.write(first) == first.size() && log.seek(log.size());
    }
    const QString when = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
    for (size_t i = 1; written && i < m_edits.size(); ++i) {
        const EditEntry &entry = m_edits[i];
        if (!entry.Active)
            continue;
        QString line = entry.EditType + QLatin1Char('|') + QString::number(entry.RecordNumber) + QLatin1Char('|') +
                       when + QStringLiteral("|0|") + entry.RecordText;
        if (entry.EditType.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            line += QLatin1Char('|') + FileRecordText(entry.RecordNumber);
        line += QLatin1String("\r\n");
        const QByteArray bytes = Cp1252::encode(line);
        written = log.write(bytes) == bytes.size();
    }
    written = written && log.flush();
    if (!written) {
        Prompts::message(QStringLiteral("The edit log could not be written: ") + File + QLatin1Char('\n') +
                             log.errorString() + QStringLiteral("\nThe edits are kept."),
                         QStringLiteral("Edit Log"), PromptButtons::Ok, PromptIcon::Critical);
    }
    return written;
}

bool TickGridForm::saveAndLogEdits()
{
    if (Cols() == 0 || datFile.isEmpty())
        return true;
    SaveEditedRows(DatExt(QStringLiteral("chg"), QString()), datFile);
    return WriteEditLog(DatExt(QStringLiteral("log"), QString()));
}

void TickGridForm::Form_QueryUnload(bool &Cancel)
{
    CancelLoad();
    QCoreApplication::processEvents();
    saveAndLogEdits();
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
