#pragma once
#include <QString>

// Finding a file in the current folder or on the search path.
namespace DirPaths {

// Attribute bits of a listing: folders match as well as files with Directory, hidden
// (dot) files with Hidden.
enum Attribute : int { Normal = 0, Hidden = 2, Directory = 16 };

// The name (without folder) of the first entry matching `fileName` (wildcards allowed, case
// ignored): first as given, then in each folder of PATH in order. Empty when nothing matches.
QString FindOnPath(const QString &fileName, int attributes);
// `folder`, a "/" unless it already ends in a separator, and `fileName`.
QString JoinPath(const QString &folder, const QString &fileName);

} // namespace DirPaths
