#include "tools/core/DateEntryMask.h"

namespace DateEntryMask {

Masked Apply(const QString &text, int caret, int lastKey)
{
    QString t = text;
    int p = caret;
    // A slash typed just after the mask's own slash is that slash: it moves nothing.
    if (lastKey == SlashKey && (p == 4 || p == 7) && p <= t.size() && t[p - 1] == u'/' && t[p - 2] == u'/') {
        t.remove(p - 1, 1);
        --p;
    }
    if ((p == 2 || p == 5) && lastKey != NoKey) {
        if (lastKey == BackspaceKey) {
            if (p - 1 < t.size())
                t[p - 1] = QLatin1Char(' ');
            --p;
        } else if (lastKey != DeleteKey) {
            ++p;
        }
    }
    // Padded to 8 characters; only the mask's own blanks are cut beyond them, never a character
    // typed (12/31/2027 stays what it is, to be refused as no date, not read as 12/31/20).
    while (t.size() > 8 && t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    t = t.leftJustified(8, QLatin1Char(' '));
    t.remove(QLatin1Char('/'));
    return {t.mid(0, 2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4), p};
}

} // namespace DateEntryMask
