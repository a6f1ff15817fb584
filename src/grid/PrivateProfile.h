#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Options files: "[Section]" lines, each followed by "key=value" lines. Section and key names
// are matched ignoring case; blanks around names and values are ignored, and a value written
// with blanks at either end (or quotes around it) is kept in double quotes. Lines starting
// with ";" are comments. Files are Windows-1252 bytes with CR LF line ends; what is not
// changed keeps its bytes.
//
// A bare file name stands for a file in the configuration folder; names are found ignoring
// case. Every call reads the file anew, and writes replace the file atomically, so a failed
// write leaves the old file whole.
namespace PrivateProfile {

// The file that a profile name stands for.
QString filePath(const QString &name);
// The value of `key` in `section`; nullopt when the file, section or key is missing.
std::optional<QString> value(const QString &file, const QString &section, const QString &key);
// The key names of `section`, in file order, each once.
QStringList keys(const QString &file, const QString &section);
// Writes the value, creating the file, section or entry as needed. On failure returns false
// and sets `errorCode` to the system's error number.
bool write(const QString &file, const QString &section, const QString &key, const QString &value, int &errorCode);

} // namespace PrivateProfile
