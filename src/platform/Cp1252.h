#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "platform/core/WholeFile.h"

// The plant's files hold one byte per character in the Windows-1252 code page. Bytes are
// decoded only at the edge, where text reaches the user or a QString-based API.
namespace Cp1252 {
QString decode(QByteArrayView bytes);
// Characters outside the code page become "?".
QByteArray encode(const QString &text);
// The position of the first character of the text that the code page lacks; -1 when none.
qsizetype unencodable(const QString &text);
// Upper case character for character within the code page: the text keeps its length, and a
// letter whose capital the code page lacks ("ß", "µ") or a character outside it stays as it is.
QString toUpper(const QString &text);
// Splits text into lines ended by CR LF, LF or CR; a last line without an ending is kept.
QList<QByteArray> splitLines(const QByteArray &bytes);
// Reads a whole text file (up to WholeFile::textLimit bytes) and splits it into lines.
WholeFile::Read readLines(const QString &path, QList<QByteArray> &lines);
} // namespace Cp1252
