#pragma once
#include <QString>

// Finds the files matching a name pattern in a folder and, unless told not to, in all of its
// sub-folders, depth first: a folder's own matches come before its sub-folders' trees. The
// paths found accumulate over searches on one object.
class CFileSearch {
public:
    QString BasePath;
    bool NoRecurseDirectories = false;
    QString FileName; // the name pattern ("*.dat"), matched without regard to case

    // The paths found so far separated by "|"; the empty text when none.
    QString ReturnList() const;
    // A non-empty argument replaces FileName or BasePath; then the search runs.
    void StartSearch(const QString &SearchFileName = QString(), const QString &Path = QString());

private:
    void SearchFolder(const QString &folder);
    void SearchSubFolders(const QString &folder);
    QString ListMatchingFiles(const QString &folder) const;
    QString ListSubFolders(const QString &folder) const;
    QString m_Results;
};
