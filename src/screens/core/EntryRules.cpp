#include "screens/core/EntryRules.h"

#include <algorithm>
#include <cmath>

namespace EntryRules {

namespace {
// Slashes after the second and the fourth character. Nothing typed is dropped: what goes past
// the year's two digits stays, and the date is then refused whole when the field is left.
QString masked(const QString &text)
{
    QString s = text.leftJustified(8, QLatin1Char(' '));
    s.remove(QLatin1Char('/'));
    // The blanks of the padding stay: the next digit typed takes the place of one of them.
    QString year = s.mid(4);
    while (year.size() > 2 && year.endsWith(QLatin1Char(' ')))
        year.chop(1);
    return s.left(2) + QLatin1Char('/') + s.mid(2, 2) + QLatin1Char('/') + year;
}
} // namespace

void DateMaskEdit(QString &text, int &caret, int lastKey)
{
    int p = caret;
    if (lastKey == Qt::Key_Slash) {
        // A slash typed ends the month or the day: a single digit gets its leading 0 and the
        // caret goes on to the next part; the mask's own slashes stay the only ones.
        if (p >= 1 && p - 1 < text.size() && text[p - 1] == QLatin1Char('/'))
            text.remove(--p, 1);
        text = masked(text);
        const int start = p <= 2 ? 0 : p <= 5 ? 3 : 6;
        const QString part = text.mid(start, 2).trimmed();
        if (start < 6 && !part.isEmpty() && !part.contains(QLatin1Char(' '))) {
            text.replace(start, 2, part.rightJustified(2, QLatin1Char('0')));
            p = start + 3;
        }
        caret = std::clamp(p, 0, int(text.size()));
        return;
    }
    if ((p == 2 || p == 5) && lastKey != -1) {
        if (lastKey == Qt::Key_Backspace) {
            if (p - 1 < text.size())
                text[p - 1] = QLatin1Char(' ');
            --p;
        } else if (lastKey != Qt::Key_Delete) {
            ++p; // over the slash
        }
    }
    text = masked(text);
    caret = std::clamp(p, 0, int(text.size()));
}

bool FieldChanged(bool numeric, const QString &screenValue, const QString &cellText)
{
    if (numeric) {
        bool okScreen = false, okCell = false;
        const double a = screenValue.trimmed().toDouble(&okScreen);
        const double b = cellText.trimmed().toDouble(&okCell);
        const bool blankScreen = screenValue.trimmed().isEmpty(), blankCell = cellText.trimmed().isEmpty();
        if ((okScreen || blankScreen) && (okCell || blankCell))
            return (okScreen ? a : 0.0) != (okCell ? b : 0.0);
        return screenValue.trimmed() != cellText.trimmed();
    }
    return screenValue != cellText;
}

int PageTopFor(const ScrollState &s, int value)
{
    if (s.max <= 0)
        return 0;
    return -int(std::lround(double(value) / s.max * (s.pageHeight - s.visibleHeight)));
}

int ScrollValueToShow(const ScrollState &s, int controlTop, int controlHeight)
{
    int value = s.value;
    const int step = 3 * s.smallChange;
    int direction = 0; // never turns back: a step too large for the view stops instead
    while (step > 0) {
        const int top = controlTop + PageTopFor(s, value);
        int next = value;
        if (top < 0) {
            if (direction > 0)
                break;
            next = std::max(value - step, 0);
            direction = -1;
        } else if (top + controlHeight > s.visibleHeight) {
            if (direction < 0)
                break;
            next = std::min(value + step, s.max);
            // A control taller than the view keeps its top in view.
            if (controlHeight > s.visibleHeight && controlTop + PageTopFor(s, next) < 0)
                break;
            direction = 1;
        }
        if (next == value)
            break;
        value = next;
    }
    return value;
}

} // namespace EntryRules
