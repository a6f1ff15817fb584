#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Files read and written in one piece. A file is written beside itself and put in place only once
// every byte of it is on the disk, so a full disk, a crash or a failed write leaves the old file
// whole. Text files the program reads whole (options, help, notes, screens, layouts) are read up
// to a size limit, so that a huge file or a device that never ends cannot hang the program.
namespace WholeFile {

// The most a text file may hold: far beyond any options, help, notes, screen or layout file.
constexpr qint64 textLimit = 16 * 1024 * 1024;

enum class Read { Done, Unreadable, TooLarge };

// Reads the file into `bytes`; a file of more than `limit` bytes is not read (TooLarge). When it
// is not read, `error` (if given) tells why.
Read read(const QString &path, QByteArray &bytes, QString *error = nullptr, qint64 limit = textLimit);
// The user's message for a file that is too large to read.
QString tooLargeText(const QString &path, qint64 limit = textLimit);
// Writes `bytes` as the file's whole new content. On failure returns false, sets `error` to the
// reason, and the file is as it was.
bool write(const QString &path, QByteArrayView bytes, QString &error);

} // namespace WholeFile
