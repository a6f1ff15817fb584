#pragma once
#include <QStringView>

// One-letter settings of the program options and the control record ("Y", "N", "?" ...).

// A setting compared with a single blank (" ": "not set"). Grid cells are trimmed, so a blank
// setting reads as the empty text; both count as blank, as does any run of blanks.
bool IsBlankSetting(QStringView setting);

// The setting is `value`, compared without regard to case ("y" is "Y").
bool SettingIs(QStringView setting, QStringView value);
