/*
 * Prepares the filter and starting place for an open-file prompt and remembers the chosen folder
 * under the dialog's title. Filter and InitDir may be changed in the caller even when the user
 * cancels.
 */
#include "grid/CmnDlg.h"

#include "grid/RegOpts.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace CmnDlg {

bool ShowOpenDialog(QString &FileName, QString &Filter, QString &InitDir, const QString &Title)
{
    Filter.replace(QLatin1Char('%'), QStringLiteral("All Files (*.*)|*.*"));
    if (InitDir.isEmpty())
        InitDir = RegOpts::GetRegSetting(QStringLiteral("LastPath"), Title, QCoreApplication::applicationDirPath());

    // A name with a folder of its own starts there; a bare name starts in InitDir.
    QString start = InitDir;
    if (!FileName.isEmpty()) {
        const QFileInfo given(FileName);
        // With InitDir "/data", "a.dat" starts at "/data/a.dat", while "/x/a.dat" is used as
        // given.
        start = FileName.contains(QLatin1Char('/')) ? FileName : QDir(InitDir).filePath(given.fileName());
    }

    const QString chosen = Prompts::openFile(Title, start, Filter);
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    RegOpts::SaveRegSetting(QStringLiteral("LastPath"), Title, QFileInfo(chosen).absolutePath());
    return true;
}

} // namespace CmnDlg
