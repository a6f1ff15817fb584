#pragma once
#include <QString>

// File names read from the plant's files use "\" or "/" and were written for a file system that
// ignores case. resolvePath finds the file: the exact name first, then a unique case-insensitive
// match of each part of the path. A name that matches nothing comes back as given (with "/"),
// so that new files keep the name they were given.
namespace FileLookup {
QString resolvePath(const QString &name);
// "\" separators become "/".
QString normalSeparators(const QString &name);
} // namespace FileLookup
