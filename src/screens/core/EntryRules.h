#pragma once
// The rules of the record entry screen that need no window: when a field counts as changed, and
// how far the page scrolls to show a control.
#include <QList>
#include <QString>

namespace EntryRules {

// A screen value against the grid cell: numeric columns by their numeric value (a text that
// is no number compares as text), any other column exactly.
bool FieldChanged(bool numeric, const QString &screenValue, const QString &cellText);

struct ScrollState {
    int value = 0;       // scroll bar value
    int smallChange = 0; // scroll bar small change
    int max = 0;         // scroll bar maximum
    int pageHeight = 0;  // height of the page
    int visibleHeight = 0;
};
// The page's top for a scroll bar value.
int PageTopFor(const ScrollState &s, int value);
// The scroll bar value that shows a control of the page (its top and height on the page),
// stepping three small changes at a time from the current value. Always ends: at either end of
// the range, with no step to take, or when a control taller than the view has its top shown.
int ScrollValueToShow(const ScrollState &s, int controlTop, int controlHeight);

} // namespace EntryRules
