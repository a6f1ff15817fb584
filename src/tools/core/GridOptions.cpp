/*
 * Converts font sizes between typed text and numbers, and holds the swatch colours. Bigger,
 * Smaller and UsableFontSize all parse through FontSizeValue, so a text it refuses gives no result
 * in them either.
 */
#include "tools/core/GridOptions.h"

#include <QRegularExpression>
#include <cmath>

const std::array<qint32, 11> GridOptions::Swatches = {
    0xFFFFFF, 0xFF, 0xFF0000, 0xFFFF00, 0xFFFF, 0xFF00, 0xC0C0C0, 0xFF00FF,
    qint32(0x80000005u), qint32(0x80000002u), qint32(0x80000013u)};

std::optional<double> GridOptions::FontSizeValue(const QString &text)
{
    // The whole text, blanks around it aside: "14x25" is no size, not 14.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+))\s*$)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

QString GridOptions::FontSizeText(double size)
{
    // 11.25 becomes "11.2500", then "11.25"; 10 becomes "10.0000", "10." and "10". The point stops
    // the first loop from cutting the zero of the 10.
    QString text = QString::number(std::round(size * 10000) / 10000, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

std::optional<QString> GridOptions::Bigger(const QString &text)
{
    const std::optional<double> v = FontSizeValue(text);
    if (!v)
        return std::nullopt;
    return FontSizeText(*v + 1);
}

std::optional<QString> GridOptions::Smaller(const QString &text)
{
    const std::optional<double> v = FontSizeValue(text);
    // 5.5 still goes down to 4.5, but 5 stops here: 4 is a size UsableFontSize refuses.
    if (!v || *v <= 5)
        return std::nullopt;
    return FontSizeText(*v - 1);
}

std::optional<double> GridOptions::UsableFontSize(const QString &text)
{
    const std::optional<double> v = FontSizeValue(text);
    if (!v || *v <= 4)
        return std::nullopt;
    return v;
}
