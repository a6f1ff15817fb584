#include "grid/CFileSearch.h"

#include "grid/DirPaths.h"

#include <QDir>
#include <QStringList>

namespace {
// The entries of `folder` the filters and pattern give, each as folder + "/" + name, joined by "|".
QString listed(const QString &folder, const QStringList &patterns, QDir::Filters filters)
{
    const QStringList names = QDir(folder).entryList(patterns, filters | QDir::Hidden | QDir::System |
                                                                   QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QString &name : names)
        paths.append(DirPaths::JoinPath(folder, name));
    return paths.join(QLatin1Char('|'));
}
} // namespace

QString CFileSearch::ReturnList() const { return m_Results.mid(1); }

void CFileSearch::StartSearch(const QString &SearchFileName, const QString &Path)
{
    if (!SearchFileName.isEmpty())
        FileName = SearchFileName;
    if (!Path.isEmpty())
        BasePath = Path;
    SearchFolder(BasePath);
    if (!NoRecurseDirectories)
        SearchSubFolders(BasePath);
}

void CFileSearch::SearchFolder(const QString &folder)
{
    const QString found = ListMatchingFiles(folder);
    if (!found.isEmpty())
        m_Results += QLatin1Char('|') + found;
}

void CFileSearch::SearchSubFolders(const QString &folder)
{
    const QString subFolders = ListSubFolders(folder);
    if (subFolders.isEmpty())
        return;
    for (const QString &entry : subFolders.split(QLatin1Char('|'))) {
        SearchFolder(entry);
        SearchSubFolders(entry);
    }
}

QString CFileSearch::ListMatchingFiles(const QString &folder) const
{
    return listed(folder, {FileName}, QDir::Files | QDir::Dirs);
}

QString CFileSearch::ListSubFolders(const QString &folder) const
{
    // Every real folder is entered, a name with a dot included; links to folders are not
    // followed, so a link back up cannot make the search endless.
    return listed(folder, {}, QDir::Dirs | QDir::NoSymLinks);
}
