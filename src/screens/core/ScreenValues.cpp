/*
 * Converts between the texts of a screen definition or record and the values that controls work
 * with: colours, check-box states, padded list values, order numbers and macros. The functions
 * keep no state, so they can be called in any order. Those that parse a text return nothing when
 * it can't be read, which leaves the choice of a fallback or message to the caller. CheckConvert
 * builds on CheckPair, and TranslateColor hands texts without a "Q" to HexColor.
 */
#include "screens/core/ScreenValues.h"

#include "printing/core/Format.h"

#include <array>
#include <cmath>

namespace {

// The 16 palette colours, blue in the high byte.
constexpr std::array<quint32, 16> kPalette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                              0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                              0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// Record values are compared without the blanks around them: a blank field's cell is empty.
bool sameValue(const QString &a, const QString &b) { return sameText(a.trimmed(), b.trimmed()); }

} // namespace

namespace ScreenValues {

std::optional<ScreenColour> HexColor(const QString &text)
{
    // Eight hexadecimal digits fill 32 bits; a longer text is refused even if its extra digits are
    // leading zeros.
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Transparent carries the value 0, so two transparent colours compare equal.
    if (value == 0xFFFFFFFFu)
        return ScreenColour{true, 0};
    return ScreenColour{false, value};
}

std::optional<ScreenColour> TranslateColor(const QString &text)
{
    // "Q" is no hexadecimal digit, so testing for it anywhere can't take a valid hexadecimal
    // colour away from HexColor.
    if (!text.contains(QLatin1Char('q'), Qt::CaseInsensitive))
        return HexColor(text);
    bool ok = false;
    // "Q9" gives 9 and so 0xFF0000, which is blue here; "5Q" leaves "Q", which is no number, and
    // gives nothing.
    const int code = text.mid(1).toInt(&ok);
    if (!ok || code < 0 || code >= int(kPalette.size()))
        return std::nullopt;
    return ScreenColour{false, kPalette[std::size_t(code)]};
}

QString UnTranslateColor(quint32 colour)
{
    // The palette values are all different, so at most one code fits: 0x0000FF gives "Q12", while
    // 0x00ABCD is not in the table and gives "ABCD".
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == colour)
            return QStringLiteral("Q%1").arg(i);
    return QString::number(colour, 16).toUpper();
}

QPair<QString, QString> CheckPair(const QString &checkVal)
{
    const QString pair = checkVal.isEmpty() ? QStringLiteral("Y;N") : checkVal;
    const qsizetype at = pair.indexOf(QLatin1Char(';'));
    // Without a ";" the off-text is empty, so CheckConvert takes a blank value as unchecked.
    if (at < 0)
        return {pair, QString()};
    return {pair.left(at), pair.mid(at + 1)};
}

std::optional<QString> CheckConvert(const QString &value, const QString &checkVal)
{
    const auto [on, off] = CheckPair(checkVal);
    // The pair's own texts are tried before "1" and "0", which matters when the pair uses these
    // digits: with "0;1" the value "1" is the off-text and gives "0". With "Y;N", "y" gives "1"
    // and "1" gives "Y".
    if (sameValue(value, on))
        return QStringLiteral("1");
    if (sameValue(value, off))
        return QStringLiteral("0");
    if (value == QLatin1String("1"))
        return on;
    if (value == QLatin1String("0"))
        return off;
    return std::nullopt;
}

QString CheckValMessage(const QString &value, const QString &checkVal)
{
    const QString pair = checkVal.isEmpty() ? QStringLiteral("Y;N") : checkVal;
    return QStringLiteral("Error in CheckVal: %1 is not a valid value for this CheckBox. Use %2.").arg(value, pair);
}

QString Pad(const QString &text, int width)
{
    if (width <= 0)
        return text; // no width given: a value cut to nothing would lose the user's choice
    // With width 4 "AB" becomes "AB" and two blanks; with width 3 "ABCDE" becomes "ABC".
    return text.size() >= width ? text.left(width) : text + QString(width - text.size(), QLatin1Char(' '));
}

int FindEntry(const QStringList &storedValues, const QString &value)
{
    const QString wanted = value.trimmed();
    for (int i = 0; i < storedValues.size(); ++i)
        if (sameText(storedValues[i].trimmed(), wanted))
            return i;
    return -1;
}

QString NotInListText(const QString &value)
{
    const QString shown = value.trimmed();
    return (shown.isEmpty() ? QStringLiteral("(blank)") : shown) + QStringLiteral(" - not in the list");
}

std::optional<qint32> OrderNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // The range is checked before the cast because converting a double outside the range of qint32
    // is undefined. Infinity equals its own floor, so it needs the separate isfinite test. "5.5"
    // fails the floor test; "-3" passes.
    if (!ok || !std::isfinite(value) || value != std::floor(value) || std::abs(value) > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(value);
}

QString ExpandMacros(const QString &value, const QString &programFolder, const QDateTime &now)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = value.indexOf(QLatin1Char('<'), from);
        // A "<" without a later ">" ends the loop, and the text from there on is copied unchanged
        // by the last line.
        const qsizetype close = open < 0 ? -1 : value.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        out += value.mid(from, open - from);
        const QString name = value.mid(open + 1, close - open - 1);
        if (sameText(name, QStringLiteral("Path"))) {
            out += programFolder;
        } else {
            // The day number since 1899-12-30 with the time of day as its fraction.
            const double serial = double(QDate(1899, 12, 30).daysTo(now.date())) +
                                  now.time().msecsSinceStartOfDay() / 86400000.0;
            // Noon on 2000-01-01 is passed as "36526.50000000"; eight decimals keep the time finer
            // than a millisecond.
            out += Format::apply(QString::number(serial, 'f', 8), name);
        }
        // The search goes on behind the ">", so text put in for a macro is not itself searched for
        // macros. In "A<Path>B" it resumes at index 7, the "B".
        from = close + 1;
    }
    return out + value.mid(from);
}

} // namespace ScreenValues
