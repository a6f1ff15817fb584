/*
 * Scans the field once, left to right, and answers only yes or no; it works out no value.
 */
#include "grid/core/StoredNumber.h"

namespace StoredNumber {

bool Reads(QStringView field)
{
    const QStringView t = field.trimmed();
    if (t.isEmpty())
        return true;
    qsizetype i = t[0] == u'-' || t[0] == u'+' ? 1 : 0;
    qsizetype end = t.size();
    int digits = 0;
    // The letter counts as a digit, so "p" alone passes, and so does "-5q" with sign and letter
    // together.
    if (end > i && t[end - 1] >= u'p' && t[end - 1] <= u'y') {
        --end; // the last digit, negative
        ++digits;
    }
    bool point = false;
    for (; i < end; ++i) {
        if (t[i] == u'.' && !point)
            point = true;
        else if (t[i] >= u'0' && t[i] <= u'9')
            ++digits;
        else
            return false;
    }
    return digits > 0;
}

} // namespace StoredNumber
