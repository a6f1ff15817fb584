/*
 * Compares a field with its cell and works out scroll positions from plain values, with no state
 * kept between calls; ScrollValueToShow tries each step through PageTopFor, so both agree on where
 * the page lies.
 */
#include "screens/core/EntryRules.h"

#include <algorithm>
#include <cmath>

namespace EntryRules {

bool FieldChanged(bool numeric, const QString &screenValue, const QString &cellText)
{
    if (numeric) {
        bool okScreen = false, okCell = false;
        const double a = screenValue.trimmed().toDouble(&okScreen);
        const double b = cellText.trimmed().toDouble(&okCell);
        const bool blankScreen = screenValue.trimmed().isEmpty(), blankCell = cellText.trimmed().isEmpty();
        // A blank counts as 0, so "" against "0.00" is unchanged, as is "1.5" against "1.50". If
        // either side is other text, the trimmed texts are compared.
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
    // Value 50 of 100, with a page of 1000 and a view of 400, gives -300; the maximum brings the
    // page's bottom to the view's.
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
        // No move means the control is in view or an end of the range is reached.
        if (next == value)
            break;
        value = next;
    }
    return value;
}

} // namespace EntryRules
