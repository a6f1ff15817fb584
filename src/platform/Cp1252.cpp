#include "platform/Cp1252.h"

#include <QFile>

namespace {
// 0x80-0x9F; 0 marks the five bytes the code page leaves undefined (kept as the C1 control).
constexpr char16_t high[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

namespace Cp1252 {

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0 && high[b - 0x80]) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return out;
}

namespace {
char16_t capitalOf(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return char16_t(c - 0x20); // ASCII and Latin-1 letters: capital 0x20 below
    if (c == 0xFF)
        return 0x0178; // ÿ -> Ÿ
    if (c == 0x0161 || c == 0x0153 || c == 0x017E)
        return char16_t(c - 1); // š œ ž -> Š Œ Ž
    return c;
}
} // namespace

QString toUpper(const QString &text)
{
    // A text in capitals already is given back as it is, without a copy.
    qsizetype i = 0;
    while (i < text.size() && capitalOf(text[i].unicode()) == text[i].unicode())
        ++i;
    if (i == text.size())
        return text;
    QString out = text;
    for (; i < out.size(); ++i)
        out[i] = QChar(capitalOf(out[i].unicode()));
    return out;
}

namespace {
// The byte of a character; false when the code page lacks it.
bool byteOf(char16_t c, char &b)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100) || (c >= 0x80 && c < 0xA0 && !high[c - 0x80])) {
        b = static_cast<char>(c);
        return true;
    }
    for (int k = 0; k < 32; ++k)
        if (high[k] == c) {
            b = static_cast<char>(0x80 + k);
            return true;
        }
    return false;
}
} // namespace

QByteArray encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!byteOf(text[i].unicode(), out[i]))
            out[i] = '?';
    return out;
}

qsizetype unencodable(const QString &text)
{
    char b = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!byteOf(text[i].unicode(), b))
            return i;
    return -1;
}

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

WholeFile::Read readLines(const QString &path, QList<QByteArray> &lines)
{
    QByteArray bytes;
    const WholeFile::Read read = WholeFile::read(path, bytes);
    lines = splitLines(bytes);
    return read;
}

} // namespace Cp1252
