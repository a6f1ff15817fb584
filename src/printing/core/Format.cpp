/*
 * Turns a field's value text into display text under a format string. Control enters at apply,
 * which first has problem reject what cannot be rendered, then reads the value as a number and
 * picks the text, date or number path. A format is cut into sections at ";" and each section into
 * tokens, so the later steps never deal with quotes or escapes again. Numbers travel as decimal
 * digit strings rather than doubles: they are scaled, rounded and then dealt out to the
 * placeholders. There is no state between calls, and whatever cannot be formatted comes back as
 * the unchanged value text.
 */
#include "printing/core/Format.h"

#include "platform/core/VbNumbers.h"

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

// Gives one token per unquoted character, while a quoted run becomes a single literal token.
// Literals keep c null, so a quoted or escaped "0", "d" or "." is never taken for a placeholder,
// date letter or point by the tests below.
QList<Token> tokenize(const QString &f)
{
    QList<Token> out;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        // The escaped character is consumed here as a literal. A backslash at the very end has
        // nothing to escape and yields no token.
        if (c == u'\\') {
            if (i + 1 < f.size())
                out.append({QChar(), QString(f[++i])});
        } else if (c == u'"') {
            // A quote that is never closed runs to the end of the format; setting i to the size
            // then ends the loop.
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
    // The list starts with one empty section, so callers may read element 0 even for an empty
    // format.
    QStringList out(QString{});
    bool quoted = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        // Quotes and backslashes stay in the section because it is tokenized afterwards. Inside
        // quotes a backslash is plain text, which matches how tokenize looks for the closing
        // quote.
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

bool isPlaceholder(const Token &t) { return t.c == u'0' || t.c == u'#'; }

// The letters of AM/PM other than "m" are not in this set, so code that walks a date format has to
// try amPmAt before it judges single letters.
bool isDateLetter(QChar c) { return QStringLiteral("dmyhnswq").contains(c.toLower()); }

// Where an AM/PM marker starts: its length ("AM/PM", "am/pm", "A/P", "a/p"), else 0.
int amPmAt(const QList<Token> &tokens, qsizetype i)
{
    for (const char *word : {"AM/PM", "am/pm", "A/P", "a/p"}) {
        const QString w = QString::fromLatin1(word);
        // Unquoted characters have one token each, so the word's length can be measured in tokens.
        // The comparison is case-sensitive: "Am/Pm" is no marker.
        if (i + w.size() > tokens.size())
            continue;
        bool same = true;
        for (qsizetype k = 0; k < w.size() && same; ++k)
            same = tokens[i + k].c == w[k];
        if (same)
            return int(w.size());
    }
    return 0;
}

// A format with a digit placeholder is a number format, whatever letters it holds besides
// (they print as they stand: "0.00 tons").
bool isNumberFormat(const QList<Token> &tokens)
{
    for (const Token &t : tokens)
        if (isPlaceholder(t))
            return true;
    return false;
}

// Number formats with letters also pass this test ("0.00 tons" holds "n" and "s"), so callers
// check isNumberFormat first.
bool isDateFormat(const QList<Token> &tokens)
{
    for (const Token &t : tokens)
        if (!t.c.isNull() && isDateLetter(t.c))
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

// Where the exponent mark ("E+", "E-", "e+", "e-") of a scientific number format stands; -1
// when there is none.
qsizetype exponentAt(const QList<Token> &tokens)
{
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
        if ((tokens[i].c == u'E' || tokens[i].c == u'e') && (tokens[i + 1].c == u'+' || tokens[i + 1].c == u'-'))
            return i;
    return -1;
}

// A decimal number as digit strings, without sign: intDigits has no leading zeros ("" for 0).
struct Digits {
    QString intDigits;
    QString fracDigits;
};

// Takes the shortest decimal text that reads back as the same double, so rounding works on the
// digits a person would see. 1.005 is stored slightly below that value, yet it arrives here as "1"
// and "005" and rounds to 1.01 at two places.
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
    // Digits move across the point one at a time, with zeros supplied when a side runs out: 12.5
    // shifted by 2 becomes 1250, and shifted by -3 becomes 0.0125. No floating-point arithmetic
    // means no new rounding error.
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
    // Restores the rule that intDigits has no leading zeros: 0.05 shifted by 2 has collected "05"
    // and must become "5".
    while (d.intDigits.startsWith(u'0'))
        d.intDigits.remove(0, 1);
}

// Rounds to `places` decimals, halves away from zero.
void roundTo(Digits &d, int places)
{
    // With too few decimals there is nothing to round, but the fraction is padded to exactly the
    // requested length, because formatNumberSection indexes it by placeholder.
    if (d.fracDigits.size() <= places) {
        d.fracDigits = d.fracDigits.leftJustified(places, u'0');
        return;
    }
    // Only the first dropped digit decides, which is enough for halves away from zero since the
    // sign is kept elsewhere.
    const bool up = d.fracDigits[places] >= u'5';
    QString all = d.intDigits + d.fracDigits.left(places);
    if (up) {
        // The carry runs over integer and fraction digits as one string. For 9.996 at two places
        // "999" turns to "000" and gains a leading 1, giving "1000", which is split again into
        // "10" and "00". For 0.7 at no places the string is empty and simply becomes "1".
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
        // A comma goes where the count of digits still to come is a multiple of three: in "12345"
        // that is before the 3.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// The layout of a number section: where its point and placeholders stand.
struct NumberLayout {
    qsizetype point = -1, firstDigit = -1, lastIntDigit = -1;
    // The last integer placeholder of the grouped run: the placeholders up to the first literal
    // that stands between integer placeholders ("#,##0\.00" groups "#,##0" and keeps ".00").
    qsizetype groupEnd = -1;
    bool grouping = false;
    int percent = 0, scale = 0, fracPlaces = 0;
};

// Works in passes, since the meaning of a comma depends on where the integer placeholders end,
// which is known only after the first pass. Indexes refer to the token list passed in, and -1
// means absent.
NumberLayout layoutOf(const QList<Token> &tokens)
{
    NumberLayout n;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QChar c = tokens[i].c;
        if (c == u'.' && n.point < 0)
            n.point = i;
        else if (isPlaceholder(tokens[i]) && n.point < 0) {
            if (n.firstDigit < 0)
                n.firstDigit = i;
            n.lastIntDigit = i;
        } else if (c == u'%')
            ++n.percent;
    }
    n.groupEnd = n.lastIntDigit;
    // Looks for the first token between integer placeholders that is neither placeholder nor
    // comma, then steps back to the placeholder before it. In "#,##0\.00" the escaped point is
    // token 5, so groupEnd is 4 while lastIntDigit is 7. The step back ends at firstDigit at the
    // latest.
    for (qsizetype i = n.firstDigit + 1; n.firstDigit >= 0 && i < n.lastIntDigit; ++i) {
        if (!isPlaceholder(tokens[i]) && tokens[i].c != u',') {
            n.groupEnd = i - 1;
            while (!isPlaceholder(tokens[n.groupEnd]))
                --n.groupEnd;
            break;
        }
    }
    if (n.firstDigit < 0 && n.point >= 0)
        n.firstDigit = n.point;
    for (qsizetype i = n.firstDigit < 0 ? tokens.size() : n.firstDigit; i < tokens.size(); ++i) {
        if (tokens[i].c != u',')
            continue;
        // A comma between groupEnd and lastIntDigit matches neither branch and has no effect. A
        // trailing one scales: "#,##0," shows 1234567 as "1,235".
        if (i < n.groupEnd)
            n.grouping = true;
        else if (i > n.lastIntDigit && (n.point < 0 || i < n.point))
            ++n.scale; // a comma after the last integer placeholder divides by 1000
    }
    for (qsizetype i = n.point + 1; n.point >= 0 && i < tokens.size(); ++i)
        if (isPlaceholder(tokens[i]))
            ++n.fracPlaces;
    return n;
}

// Renders the magnitude alone; the minus sign is the caller's concern. The digits are assigned to
// token positions first and the text is then written in token order, so literals may stand
// anywhere between placeholders.
QString formatNumberSection(Digits d, const QList<Token> &tokens)
{
    const NumberLayout n = layoutOf(tokens);
    const qsizetype point = n.point, lastIntDigit = n.lastIntDigit;
    const bool grouping = n.grouping;
    const int fracPlaces = n.fracPlaces;
    // Scaling has to precede rounding, because it decides which digits are decimals: 0.1234 under
    // "0.00%" becomes 12.34 and keeps both places.
    shift(d, 2 * n.percent - 3 * n.scale);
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
        // The leftmost placeholder takes all remaining digits, so a number wider than its format
        // is not cut: 1234 under "00" prints "1234".
        if (s == 0)
            filled[at] = rest.isEmpty() ? (tokens[at].c == u'0' ? QStringLiteral("0") : QString()) : rest;
        else if (!rest.isEmpty()) {
            filled[at] = rest.right(1);
            rest.chop(1);
        } else
            filled[at] = tokens[at].c == u'0' ? QStringLiteral("0") : QString();
    }
    QString intText;
    // Grouping needs the digits as one string, counted from the right. Digits behind groupEnd are
    // left out, so with "#,##0\.00" 1234567 groups "12345" and leaves "6" and "7" to their own
    // placeholders.
    if (grouping) {
        for (qsizetype s : intSlots)
            if (s <= n.groupEnd)
                intText += filled[s];
        intText = groupThousands(intText);
    }
    // Fraction placeholders, left to right; "#" drops trailing zeros.
    int keep = fracPlaces;
    {
        // Walks back from the last token and shortens keep while "#" places hold zero; a "0"
        // placeholder or a nonzero digit stops it. "0.0#" shows 1.5 as "1.5" and 1 as "1.0". The
        // point is not dropped: "0.##" shows 2 as "2.".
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
            out += t.literal;
        } else if (i == point) {
            out += u'.';
        } else if (isPlaceholder(t) && (point < 0 || i < point)) {
            // The grouped text is written whole at the first integer placeholder, and the others
            // up to groupEnd then write nothing, or their digits would appear twice.
            if (!grouping || i > n.groupEnd)
                out += filled[i];
            else if (i == intSlots.first())
                out += intText;
        } else if (isPlaceholder(t)) {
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

// A scientific section: the mantissa's placeholders before the exponent mark, the exponent's
// after it. The exponent leaves the mantissa as many integer digits as it has placeholders.
QString formatScientific(Digits d, const QList<Token> &tokens, qsizetype mark)
{
    const QList<Token> mantissa = tokens.mid(0, mark);
    const NumberLayout m = layoutOf(mantissa);
    int intPlaces = 0;
    for (qsizetype i = 0; i <= m.lastIntDigit; ++i)
        intPlaces += isPlaceholder(mantissa[i]) ? 1 : 0;
    intPlaces = std::max(intPlaces, 1);
    int exponent = 0;
    if (!isZero(d)) {
        const qsizetype firstFrac = d.fracDigits.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
        // The power of ten of the first nonzero digit: 3 for 1234.5, and -3 for 0.0012, whose
        // fraction "0012" has it at index 2. With one integer placeholder 1234.5 is shifted to
        // 1.2345 and shows as "1.23E+03" under "0.00E+00".
        const int lead = d.intDigits.isEmpty() ? -int(firstFrac) - 1 : int(d.intDigits.size()) - 1;
        exponent = lead - (intPlaces - 1);
        shift(d, -exponent);
        // The rounding is tried on a copy, just to see whether the carry adds an integer digit. d
        // stays unrounded because formatNumberSection rounds it itself.
        Digits rounded = d;
        roundTo(rounded, m.fracPlaces);
        if (rounded.intDigits.size() > intPlaces) { // 9.996 shows as 1.00E+01
            ++exponent;
            shift(d, -1);
        }
    }
    // Skips the exponent letter and its sign. In the exponent "0" sets a minimum width and "#"
    // adds none; what follows its placeholders is printed as it stands.
    qsizetype after = mark + 2;
    int minDigits = 0;
    for (; after < tokens.size() && isPlaceholder(tokens[after]); ++after)
        minDigits += tokens[after].c == u'0' ? 1 : 0;
    QString out = formatNumberSection(d, mantissa) + tokens[mark].c;
    if (exponent < 0)
        out += u'-';
    else if (tokens[mark + 1].c == u'+')
        out += u'+';
    out += QString::number(std::abs(exponent)).rightJustified(minDigits, u'0');
    for (; after < tokens.size(); ++after)
        out += tokens[after].c.isNull() ? tokens[after].literal : QString(tokens[after].c);
    return out;
}

QString formatNumber(double value, const QString &format)
{
    const QStringList parts = sections(format);
    const Digits whole = digitsOf(std::fabs(value));
    QString section = parts[0];
    bool sign = value < 0;
    // A negative section brings its own sign, so none is added: Currency shows -5 as "($5.00)".
    // When that section is missing or empty, the first one is used with a minus in front.
    if (value < 0 && parts.size() > 1 && !parts[1].isEmpty()) {
        section = parts[1];
        sign = false;
    } else if (isZero(whole) && parts.size() > 2 && !parts[2].isEmpty()) {
        section = parts[2];
    }
    const QList<Token> tokens = tokenize(section);
    const qsizetype mark = exponentAt(tokens);
    const QString text = mark < 0 ? formatNumberSection(whole, tokens) : formatScientific(whole, tokens, mark);
    // A negative number that rounds to zero shows no sign.
    return sign && text.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? QLatin1Char('-') + text : text;
}

// Expects a serial the caller has checked with withinDateRange. The whole part counts days and the
// fraction is the time of day: 1.5 is noon on the day after the base date.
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
        // Counts a run of the same letter in either case. Literal tokens have a null c, so quoted
        // text ends a run.
        while (i + n < tokens.size() && tokens[i + n].c.toLower() == lower)
            ++n;
        auto pad = [](int v, bool two) { return two ? QString::number(v).rightJustified(2, u'0') : QString::number(v); };
        const bool pm = time.hour() >= 12;
        // Must come before the letter branches, or the "M" of "AM/PM" would print as a month. A
        // length of 5 means the two-letter form, and the case of the first letter sets the case of
        // the output.
        if (const int marker = amPmAt(tokens, i)) {
            const QString text = marker == 5 ? QStringLiteral("am") : QStringLiteral("a");
            const QString word = pm ? QString(text).replace(u'a', u'p') : text;
            out += t.c == u'A' ? word.toUpper() : word;
            i += marker;
            continue;
        }
        // An AM/PM marker still ahead switches the hour to the 12-hour clock. Looking for the
        // letter "a" is enough, since problem refuses it unquoted outside a marker.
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
                // Without an hour before it, "m" is also minutes when the next token besides
                // literals, colons and blanks is "s", as in "m:ss". In "mm/dd" the slash stops the
                // search and it stays the month.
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
            // Three or more letters give the full year, two the last two digits, and a single "y"
            // the day of the year.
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
            // QDate numbers Monday 1 to Sunday 7; the remainder by 7 makes Sunday 0, so "w" runs
            // from 1 for Sunday to 7 for Saturday. "ww" counts weeks that begin on Sunday, with
            // January 1 in week 1: if that is a Monday, January 7 gives (7 + 1 - 1) / 7 + 1 = 2.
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

// Placeholders fill from the right unless "!" is present: "ab" under "@@@" gives " ab", under
// "!@@@" it gives "ab ". If both case marks occur, the later one wins.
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
    // The case change comes before the length is measured, because upper-casing can lengthen a
    // text.
    QString v = caseChange < 0 ? value.toLower() : caseChange > 0 ? value.toUpper() : value;
    if (places == 0)
        return v;
    // Characters beyond the placeholders stand with the first (or, with "!", the last) one.
    QString extra;
    // No characters are lost when the value is too long: "12345" under "@@-@@" prints "123-45",
    // and with "!" in front "12-345".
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
            // k is the index into the value for this placeholder. When filling from the right it
            // is negative for the missing leading characters, where "@" prints a blank and "&"
            // nothing.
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

// Reads with the C locale, so the point is the decimal sign whatever the machine's settings.
// Infinity and NaN count as no number, since the digit code could not handle their text.
std::optional<double> numberOf(const QString &value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(value.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The named formats: a format text standing for another, or worked out from the value.
struct NamedFormat {
    const char *name;
    const char *format; // nullptr: worked out by its name
};
// A row with a format text is run through apply again, so that text must pass problem and must not
// itself be a name in this table. A row with nullptr needs its own handling in applyNamed.
const NamedFormat NamedFormats[] = {
    {"General Number", nullptr},
    {"Currency", "$#,##0.00;($#,##0.00)"},
    {"Fixed", "0.00"},
    {"Standard", "#,##0.00"},
    {"Percent", "0.00%"},
    {"Scientific", "0.00E+00"},
    {"Yes/No", nullptr},
    {"True/False", nullptr},
    {"On/Off", nullptr},
    {"General Date", nullptr},
    {"Long Date", "dddd, mmmm d, yyyy"},
    {"Medium Date", "dd-mmm-yy"},
    {"Short Date", "mm/dd/yy"},
    {"Long Time", "h:nn:ss AM/PM"},
    {"Medium Time", "hh:nn AM/PM"},
    {"Short Time", "hh:nn"},
};

// Compares the whole text, so callers trim it first. The result points into the static table and
// is nullptr for an ordinary format.
const NamedFormat *namedFormat(const QString &format)
{
    for (const NamedFormat &n : NamedFormats)
        if (format.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

// Day numbers of the years 100 to 9999: other numbers have no date text.
bool withinDateRange(double v) { return v >= -657434.0 && v <= 2958465.0; }

// A number through a named format that has no format text of its own.
QString applyNamed(double value, const QString &valueText, const QString &name)
{
    const auto is = [&](const char *n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("General Number"))
        return VbNumbers::generalText(value);
    if (is("General Date")) {
        if (!withinDateRange(value))
            return valueText;
        // The date, the time of day, or both.
        const bool hasTime = value != std::floor(value);
        // Day 0 is treated as a bare time of day: 0.5 shows "12:00:00 PM". The value 0 has neither
        // part and falls back to the date form below.
        const bool hasDate = std::floor(value) != 0;
        QString format = hasDate ? QStringLiteral("mm/dd/yy") : QString();
        if (hasTime)
            format += (hasDate ? QStringLiteral(" ") : QString()) + QStringLiteral("h:nn:ss AM/PM");
        return formatDate(value, tokenize(format.isEmpty() ? QStringLiteral("mm/dd/yy") : format));
    }
    // What remains are the pairs with a slash, and a name without one would have no second word.
    // The words come from the format as typed, so "YES/NO" prints "YES" or "NO".
    const QStringList words = name.split(u'/');
    return value != 0 ? words[0] : words[1];
}

} // namespace

namespace Format {

QString problem(const QString &format)
{
    if (format.trimmed().isEmpty() || namedFormat(format.trimmed()))
        return {};
    const QStringList parts = sections(format);
    if (parts.size() > 4)
        return QStringLiteral("a format has at most four sections, separated by \";\"");
    // Each section is judged by itself. Letters in a section with digit placeholders are not
    // checked, because they print as they stand.
    for (const QString &part : parts) {
        const QList<Token> tokens = tokenize(part);
        if (isNumberFormat(tokens)) {
            if (isTextFormat(tokens))
                return QStringLiteral("it mixes text placeholders (@ & < > !) with digit placeholders (0 #)");
            // The mark takes two tokens, so a digit placeholder must stand at mark + 2: "0.00E+"
            // is refused. The search for a second exponent starts from there too.
            const qsizetype mark = exponentAt(tokens);
            if (mark >= 0 && (mark + 2 >= tokens.size() || !isPlaceholder(tokens[mark + 2])))
                return QStringLiteral("the exponent (E+ or E-) needs its digit placeholders (0 #) right after it");
            if (mark >= 0 && exponentAt(tokens.mid(mark + 2)) >= 0)
                return QStringLiteral("a number has one exponent (E+ or E-)");
        } else if (isDateFormat(tokens) && !isTextFormat(tokens)) {
            // Markers are skipped whole since "A" and "P" are no date letters; one less is added
            // because the loop adds the last step.
            for (qsizetype i = 0; i < tokens.size(); ++i) {
                if (const int marker = amPmAt(tokens, i)) {
                    i += marker - 1;
                    continue;
                }
                const QChar c = tokens[i].c;
                if (c.isLetter() && !isDateLetter(c))
                    return QStringLiteral("the letter \"%1\" is no part of a date or time: put literal text in "
                                          "double quotes, or use a named format such as Currency or Short Date")
                        .arg(c);
            }
        }
    }
    return {};
}

QString apply(const QString &value, const QString &format)
{
    if (format.isEmpty())
        return value;
    if (!problem(format).isEmpty())
        return value; // a format the engine cannot give shows the value as it is
    const std::optional<double> number = numberOf(value);
    // Names are matched on the trimmed format, while any other format keeps its outer blanks as
    // text to print. The nested apply call goes one level deep, as the table's texts are not
    // names.
    if (const NamedFormat *named = namedFormat(format.trimmed())) {
        if (!number)
            return value;
        if (!named->format)
            return applyNamed(*number, value, format.trimmed());
        return apply(value, QString::fromLatin1(named->format));
    }
    // The kind is decided over all sections together, so one digit placeholder anywhere makes it a
    // number format. That lets a section be pure text: 0 under "0;-0;"none"" prints "none".
    const QList<Token> all = tokenize(format);
    // Tested before the number check, because text formats also apply to values that are not
    // numbers. Text and date formats use their first section and ignore the rest.
    if (isTextFormat(all) && !isNumberFormat(all))
        return formatText(value, tokenize(sections(format)[0]));
    if (!number)
        return value;
    if (!isNumberFormat(all) && isDateFormat(all)) {
        if (!withinDateRange(*number))
            return value;
        return formatDate(*number, tokenize(sections(format)[0]));
    }
    // Formats made of literals alone also end here and print their literals in place of the
    // number.
    return formatNumber(*number, format);
}

} // namespace Format
