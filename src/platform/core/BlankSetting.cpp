/*
 * Tests short option texts: blank means nothing but plain spaces, and values match in either case.
 */
#include "platform/core/BlankSetting.h"

bool IsBlankSetting(QStringView setting)
{
    for (QChar c : setting) {
        if (c != u' ')
            return false;
    }
    return true;
}

bool SettingIs(QStringView setting, QStringView value)
{
    return setting.compare(value, Qt::CaseInsensitive) == 0;
}
