#pragma once
#include <QString>
#include <QStringView>

// The match rules of the simple find panel. Search types (the position in the panel's type
// list plus 1): 1 "First Word", 2 "Any Word", 3 "Anywhere", 4 "Numeric", 5 "Date". Texts are
// compared without regard to case; any other type matches nothing.
namespace SearchRules {

enum SearchType { FirstWord = 1, AnyWord = 2, Anywhere = 3, Numeric = 4, Date = 5 };

bool SearchMatches(QStringView Text, QStringView Find, int sType);

} // namespace SearchRules
