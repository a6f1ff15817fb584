/*
 * Decides whether one text matches a find text under the chosen search type, keeping no state
 * between calls.
 */
#include "grid/SearchRules.h"

#include "platform/core/VbNumbers.h"

namespace SearchRules {

bool SearchMatches(QStringView Text, QStringView Find, int sType)
{
    switch (sType) {
    case FirstWord:
        return Text.startsWith(Find, Qt::CaseInsensitive);
    case AnyWord: {
        if (Text.startsWith(Find, Qt::CaseInsensitive))
            return true;
        // Some word of the text (after a blank) begins with the find text.
        for (qsizetype at = Text.indexOf(QLatin1Char(' ')); at >= 0; at = Text.indexOf(QLatin1Char(' '), at + 1))
            if (Text.sliced(at + 1).startsWith(Find, Qt::CaseInsensitive))
                return true;
        return false;
    }
    case Anywhere:
        return Text.contains(Find, Qt::CaseInsensitive);
    case Numeric:
        // Only the leading numbers count, so "12.0" matches "12 ft".
        return VbNumbers::val(Text) == VbNumbers::val(Find);
    case Date:
        // Dates are compared as text, not as calendar values: "1/2/24" does not match "01/02/24".
        return Text.trimmed().compare(Find.trimmed(), Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

} // namespace SearchRules
