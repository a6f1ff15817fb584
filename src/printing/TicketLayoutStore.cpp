/*
 * Joins the disk access of WholeFile, the code page conversion and the layout format of
 * TicketLayoutFile into one read and one save.
 */
#include "printing/TicketLayoutStore.h"

#include "platform/Cp1252.h"
#include "platform/core/WholeFile.h"
#include "printing/core/TicketLayoutFile.h"

#include <QFile>
#include <QFileInfo>

namespace TicketLayoutStore {

WholeFile::Read readText(const QString &path, QString &text)
{
    QByteArray bytes;
    const WholeFile::Read read = WholeFile::read(path, bytes);
    // The text is replaced even when the read failed, so callers must go by the returned result.
    text = Cp1252::decode(bytes);
    return read;
}

bool save(const QString &path, const TicketLayoutModel &model, QString *error)
{
    // The check comes before the write, so a refused layout leaves the file on disk untouched.
    const QString refused = TicketLayoutFile::unwritable(model, QFileInfo(path).fileName());
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    QString failure;
    if (!WholeFile::write(path, Cp1252::encode(TicketLayoutFile::write(model)), failure)) {
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

} // namespace TicketLayoutStore
