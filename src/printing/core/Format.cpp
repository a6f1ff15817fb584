#include "printing/core/Format.h"

#include <QDate>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <optional>

namespace {

// One piece of a format: a placeholder or command character, or literal text.
struct Token {
    QChar c;          // the format character, or 0 for literal text
    QString literal;
};

QList<Token> tokenize(const QString &f)
{
    QList<Token> out;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'\\') {
            if (i + 1 < f.size())
                out.append({QChar(), QString(f[++i])});
        } else if (c == u'"') {
            const qsizetype end = f.indexOf(u'"', i + 1);
            out.append({QChar(), f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1)});
            i = end < 0 ? f.size() : end;
        } else {
            out.append({c, QString()});
        }
    }
    return out;
}

// Splits at ";" outside quotes and escapes.
QStringList sections(const QString &f)
{
    QStringList out(QString{});
    bool quoted = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'\\' && !quoted && i + 1 < f.size()) {
            out.last() += c;
            out.last() += f[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted)
            out.append(QString());
        else
            out.last() += c;
    }
    return out;
}

bool isDateFormat(const QList<Token> &tokens)
{
    for (const Token &t : tokens)
        if (!t.c.isNull() && QStringLiteral("dDmMyYhHnNsSwWqQ").contains(t.c))
            return true;
    return false;
}

bool isTextFormat(const QList<Token> &tokens)
{
    for (const Token &t : tokens)
        if (t.c == u'@' || t.c == u'&' || t.c == u'<' || t.c == u'>' || t.c == u'!')
            return true;
    return false;
}

// A decimal number as digit strings, without sign: intDigits has no leading zeros ("" for 0).
struct Digits {
    QString intDigits;
    QString fracDigits;
};

Digits digitsOf(double magnitude)
{
    const QString s = QString::number(magnitude, 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = s.indexOf(u'.');
    Digits d{dot < 0 ? s : s.left(dot), dot < 0 ? QString() : s.mid(dot + 1)};
    while (d.intDigits.startsWith(u'0'))
        d.intDigits.remove(0, 1);
    return d;
}

// Moves the point: positive places multiply by 10^places, negative ones divide.
void shift(Digits &d, int places)
{
    for (; places > 0; --places) {
        d.intDigits += d.fracDigits.isEmpty() ? QChar(u'0') : d.fracDigits[0];
        if (!d.fracDigits.isEmpty())
            d.fracDigits.remove(0, 1);
    }
    for (; places < 0; ++places) {
        d.fracDigits.prepend(d.intDigits.isEmpty() ? QChar(u'0') : d.intDigits.back());
        if (!d.intDigits.isEmpty())
            d.intDigits.chop(1);
    }
    while (d.intDigits.startsWith(u'0'))
        d.intDigits.remove(0, 1);
}

// Rounds to `places` decimals, halves away from zero.
void roundTo(Digits &d, int places)
{
    if (d.fracDigits.size() <= places) {
        d.fracDigits = d.fracDigits.leftJustified(places, u'0');
        return;
    }
    const bool up = d.fracDigits[places] >= u'5';
    QString all = d.intDigits + d.fracDigits.left(places);
    if (up) {
        qsizetype i = all.size() - 1;
        for (; i >= 0 && all[i] == u'9'; --i)
            all[i] = u'0';
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all[i].unicode() + 1);
    }
    d.intDigits = all.left(all.size() - places);
    d.fracDigits = all.right(places);
    while (d.intDigits.startsWith(u'0'))
        d.intDigits.remove(0, 1);
}

bool isZero(const Digits &d)
{
    return d.intDigits.isEmpty() && !d.fracDigits.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

QString groupThousands(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString formatNumberSection(double magnitude, const QList<Token> &tokens)
{
    // Where the placeholders are: the point, the integer and fraction placeholders.
    qsizetype point = -1, firstDigit = -1, lastIntDigit = -1;
    int percent = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QChar c = tokens[i].c;
        if (c == u'.' && point < 0)
            point = i;
        else if ((c == u'0' || c == u'#') && point < 0) {
            if (firstDigit < 0)
                firstDigit = i;
            lastIntDigit = i;
        } else if (c == u'%')
            ++percent;
    }
    if (firstDigit < 0 && point >= 0)
        firstDigit = point;
    bool grouping = false;
    int scale = 0;
    for (qsizetype i = firstDigit < 0 ? tokens.size() : firstDigit; i < tokens.size(); ++i) {
        if (tokens[i].c != u',')
            continue;
        if (i < lastIntDigit)
            grouping = true;
        else if (point < 0 || i < point)
            ++scale; // a comma after the last integer placeholder divides by 1000
    }
    int fracPlaces = 0;
    for (qsizetype i = point + 1; point >= 0 && i < tokens.size(); ++i)
        if (tokens[i].c == u'0' || tokens[i].c == u'#')
            ++fracPlaces;

    Digits d = digitsOf(magnitude);
    shift(d, 2 * percent - 3 * scale);
    roundTo(d, fracPlaces);

    // Integer placeholders, right to left, take the digits; the leftmost takes what is left.
    QList<qsizetype> intSlots;
    for (qsizetype i = 0; i <= lastIntDigit; ++i)
        if (tokens[i].c == u'0' || tokens[i].c == u'#')
            intSlots.append(i);
    QMap<qsizetype, QString> filled;
    QString rest = d.intDigits;
    for (qsizetype s = intSlots.size() - 1; s >= 0; --s) {
        const qsizetype at = intSlots[s];
        if (s == 0)
            filled[at] = rest.isEmpty() ? (tokens[at].c == u'0' ? QStringLiteral("0") : QString()) : rest;
        else if (!rest.isEmpty()) {
            filled[at] = rest.right(1);
            rest.chop(1);
        } else
            filled[at] = tokens[at].c == u'0' ? QStringLiteral("0") : QString();
    }
    QString intText;
    if (grouping) {
        for (qsizetype s : intSlots)
            intText += filled[s];
        intText = groupThousands(intText);
    }
    // Fraction placeholders, left to right; "#" drops trailing zeros.
    int keep = fracPlaces;
    {
        int slot = fracPlaces;
        for (qsizetype i = tokens.size() - 1; i > point && point >= 0; --i) {
            if (tokens[i].c == u'0')
                break;
            if (tokens[i].c == u'#') {
                --slot;
                if (d.fracDigits[slot] != u'0')
                    break;
                keep = slot;
            }
        }
    }

    QString out;
    int fracSlot = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (t.c.isNull()) {
            if (!(grouping && i > firstDigit && i < lastIntDigit))
                out += t.literal;
        } else if (i == point) {
            out += u'.';
        } else if ((t.c == u'0' || t.c == u'#') && (point < 0 || i < point)) {
            if (!grouping)
                out += filled[i];
            else if (i == intSlots.first())
                out += intText;
        } else if (t.c == u'0' || t.c == u'#') {
            if (fracSlot < keep)
                out += d.fracDigits[fracSlot];
            ++fracSlot;
        } else if (t.c == u',') {
            // thousands or scaling: no text of its own
        } else {
            out += t.c;
        }
    }
    return out;
}

QString formatNumber(double value, const QString &format)
{
    const QStringList parts = sections(format);
    const Digits whole = digitsOf(std::fabs(value));
    QString section = parts[0];
    bool sign = value < 0;
    if (value < 0 && parts.size() > 1 && !parts[1].isEmpty()) {
        section = parts[1];
        sign = false;
    } else if (isZero(whole) && parts.size() > 2 && !parts[2].isEmpty()) {
        section = parts[2];
    }
    const QList<Token> tokens = tokenize(section);
    const QString text = formatNumberSection(std::fabs(value), tokens);
    // A negative number that rounds to zero shows no sign.
    return sign && text.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? QLatin1Char('-') + text : text;
}

QString formatDate(double serial, const QList<Token> &tokens)
{
    const double days = std::floor(serial);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    const int seconds = static_cast<int>(std::llround((serial - days) * 86400.0)) % 86400;
    const QTime time = QTime(0, 0).addSecs(seconds);
    const QLocale c = QLocale::c();

    QString out;
    bool hourSeen = false; // "m" right after an hour is minutes
    for (qsizetype i = 0; i < tokens.size();) {
        const Token &t = tokens[i];
        if (t.c.isNull()) {
            out += t.literal;
            ++i;
            continue;
        }
        const QChar lower = t.c.toLower();
        qsizetype n = 1;
        while (i + n < tokens.size() && tokens[i + n].c.toLower() == lower)
            ++n;
        auto ahead = [&](const char *word) {
            const QString w = QString::fromLatin1(word);
            if (i + w.size() > tokens.size())
                return false;
            for (qsizetype k = 0; k < w.size(); ++k)
                if (tokens[i + k].c != w[k])
                    return false;
            return true;
        };
        auto pad = [](int v, bool two) { return two ? QString::number(v).rightJustified(2, u'0') : QString::number(v); };
        const bool pm = time.hour() >= 12;
        if (ahead("AM/PM") || ahead("am/pm")) {
            out += t.c == u'A' ? (pm ? "PM" : "AM") : (pm ? "pm" : "am");
            i += 5;
            continue;
        }
        if (ahead("A/P") || ahead("a/p")) {
            out += t.c == u'A' ? (pm ? "P" : "A") : (pm ? "p" : "a");
            i += 3;
            continue;
        }
        bool twelve = false;
        for (qsizetype k = i; k < tokens.size(); ++k)
            if (tokens[k].c == u'A' || tokens[k].c == u'a')
                twelve = true;
        if (lower == u'd') {
            if (n >= 4)
                out += c.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 3)
                out += c.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += pad(date.day(), n == 2);
            hourSeen = false;
        } else if (lower == u'm') {
            bool minutes = hourSeen && n <= 2;
            if (!minutes && n <= 2) {
                for (qsizetype k = i + n; k < tokens.size(); ++k) {
                    if (tokens[k].c.isNull() || tokens[k].c == u':' || tokens[k].c == u' ')
                        continue;
                    minutes = tokens[k].c.toLower() == u's';
                    break;
                }
            }
            if (minutes)
                out += pad(time.minute(), n == 2);
            else if (n >= 4)
                out += c.monthName(date.month(), QLocale::LongFormat);
            else if (n == 3)
                out += c.monthName(date.month(), QLocale::ShortFormat);
            else
                out += pad(date.month(), n == 2);
            hourSeen = false;
        } else if (lower == u'y') {
            if (n >= 3)
                out += QString::number(date.year());
            else if (n == 2)
                out += pad(date.year() % 100, true);
            else
                out += QString::number(date.dayOfYear());
        } else if (lower == u'h') {
            int h = time.hour();
            if (twelve)
                h = h % 12 == 0 ? 12 : h % 12;
            out += pad(h, n >= 2);
            hourSeen = true;
        } else if (lower == u'n') {
            out += pad(time.minute(), n >= 2);
        } else if (lower == u's') {
            out += pad(time.second(), n >= 2);
        } else if (lower == u'w') {
            out += QString::number(n >= 2 ? (date.dayOfYear() + QDate(date.year(), 1, 1).dayOfWeek() % 7 - 1) / 7 + 1
                                          : date.dayOfWeek() % 7 + 1);
        } else if (lower == u'q') {
            out += QString::number((date.month() + 2) / 3);
        } else {
            out += QString(n, t.c);
        }
        i += n;
    }
    return out;
}

QString formatText(const QString &value, const QList<Token> &tokens)
{
    int places = 0;
    bool leftToRight = false;
    int caseChange = 0; // -1 lower, 1 upper
    for (const Token &t : tokens) {
        if (t.c == u'@' || t.c == u'&')
            ++places;
        else if (t.c == u'!')
            leftToRight = true;
        else if (t.c == u'<')
            caseChange = -1;
        else if (t.c == u'>')
            caseChange = 1;
    }
    QString v = caseChange < 0 ? value.toLower() : caseChange > 0 ? value.toUpper() : value;
    if (places == 0)
        return v;
    // Characters beyond the placeholders stand with the first (or, with "!", the last) one.
    QString extra;
    if (v.size() > places) {
        extra = leftToRight ? v.mid(places) : v.left(v.size() - places);
        v = leftToRight ? v.left(places) : v.right(places);
    }
    const qsizetype missing = places - v.size();
    QString out;
    int slot = 0;
    for (const Token &t : tokens) {
        if (t.c.isNull()) {
            out += t.literal;
        } else if (t.c == u'@' || t.c == u'&') {
            const qsizetype k = leftToRight ? slot : slot - missing;
            if (!leftToRight && slot == 0)
                out += extra;
            if (k >= 0 && k < v.size())
                out += v[k];
            else if (t.c == u'@')
                out += u' ';
            if (leftToRight && slot == places - 1)
                out += extra;
            ++slot;
        } else if (t.c != u'!' && t.c != u'<' && t.c != u'>') {
            out += t.c;
        }
    }
    return out;
}

std::optional<double> numberOf(const QString &value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(value.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

namespace Format {

QString apply(const QString &value, const QString &format)
{
    if (format.isEmpty())
        return value;
    const QList<Token> all = tokenize(format);
    if (isTextFormat(all))
        return formatText(value, tokenize(sections(format)[0]));
    const std::optional<double> number = numberOf(value);
    if (!number)
        return value;
    if (isDateFormat(all)) {
        // Dates outside the years 100 to 9999 have no text.
        if (*number < -657434.0 || *number > 2958465.0)
            return value;
        return formatDate(*number, tokenize(sections(format)[0]));
    }
    return formatNumber(*number, format);
}

} // namespace Format
