#include "printing/TicketLayoutStore.h"

#include "platform/Cp1252.h"
#include "printing/core/TicketLayoutFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace TicketLayoutStore {

bool readText(const QString &path, QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    text = Cp1252::decode(f.readAll());
    return true;
}

bool save(const QString &path, const TicketLayoutModel &model, QString *error)
{
    const QString refused = TicketLayoutFile::unwritable(model, QFileInfo(path).fileName());
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(Cp1252::encode(TicketLayoutFile::write(model))) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace TicketLayoutStore
