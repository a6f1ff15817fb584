#pragma once
#include <QString>

// Parts of a path and file existence. Paths may use "\" or "/" as the folder separator.
namespace FileTools {

// Part 0 the file name, 1 the folder, 2 the extension, 3 the base name; any other part gives
// the empty text. Part 1 of an existing folder is the folder with a separator at its end, and
// the caller's variable gets that separator too; otherwise it is the text up to and including
// the last separator, or the empty text when there is none.
QString GetPathPart(QString &path, int part);
QString GetPathPart(const QString &path, int part);
// `path` with "/" appended unless it already ends in a separator; the caller's variable too.
QString AddSlash(QString &path);
// True for an existing file or folder, found ignoring case; false for anything else.
bool FileExists(const QString &path);
// The name of a companion file of a data file: its last three characters replaced by
// `extension` and, when `thirdChar` is not empty, the third character of the file name itself
// (never of its folder) replaced by thirdChar's first ("stfTruck.dat", "img", "i" gives
// "stiTruck.img").
QString CompanionName(const QString &datFile, const QString &extension, const QString &thirdChar);

} // namespace FileTools
