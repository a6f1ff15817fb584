/*
 * Stops at the first character other than a plain blank, tabs included.
 */
#include "ticketing/BlankSetting.h"

bool IsBlankSetting(QStringView setting)
{
    for (QChar c : setting) {
        if (c != u' ')
            return false;
    }
    return true;
}
