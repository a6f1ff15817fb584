#pragma once
#include <QStringView>

// A one-letter setting compared with a single blank (" ": "not set"). Grid cells are trimmed, so
// a blank setting reads as the empty text; both count as blank, as does any run of blanks.
bool IsBlankSetting(QStringView setting);
