#include "platform/core/DateEntryMask.h"

#include <algorithm>

namespace DateEntryMask {
namespace {

// Slashes after the second and the fourth character. What goes past the year's two digits
// stays; the blanks of the padding stay up to the year's two places, for the next digits typed
// to take.
QString masked(const QString &text)
{
    QString s = text.leftJustified(8, QLatin1Char(' '));
    s.remove(QLatin1Char('/'));
    QString year = s.mid(4);
    while (year.size() > 2 && year.endsWith(QLatin1Char(' ')))
        year.chop(1);
    return s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QLatin1Char('/') + year;
}

} // namespace

Masked Apply(const QString &text, int caret, int lastKey)
{
    QString t = text;
    int p = caret;
    if (lastKey == SlashKey) {
        // The slash typed is dropped (the mask's own are the only ones); it ends the part it was
        // typed in: a month or day of one digit gets its leading 0 and the caret goes on to the
        // next part. Typed after a part ended (just past the mask's slash) it moves nothing.
        if (p >= 1 && p <= t.size() && t[p - 1] == QLatin1Char('/'))
            t.remove(--p, 1);
        t = masked(t);
        const int start = p <= 2 ? 0 : p <= 5 ? 3 : 6;
        const QString part = t.mid(start, 2).trimmed();
        if (start < 6 && !part.isEmpty() && !part.contains(QLatin1Char(' '))) {
            t.replace(start, 2, part.rightJustified(2, QLatin1Char('0')));
            p = start + 3;
        }
        return {t, std::clamp(p, 0, int(t.size()))};
    }
    if ((p == 2 || p == 5) && lastKey != NoKey) {
        if (lastKey == BackspaceKey) {
            // Backspace over a slash takes the digit before it too.
            if (p - 1 < t.size())
                t[p - 1] = QLatin1Char(' ');
            --p;
        } else if (lastKey != DeleteKey) {
            ++p; // over the slash
        }
    }
    t = masked(t);
    return {t, std::clamp(p, 0, int(t.size()))};
}

} // namespace DateEntryMask
