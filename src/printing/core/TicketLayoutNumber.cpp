/*
 * Finds the digits before a four-character extension by walking backwards, then builds the number
 * forwards.
 */
#include "printing/core/TicketLayoutNumber.h"

#include <limits>

namespace TicketLayoutNumber {

std::optional<qint32> of(const QString &path)
{
    const qsizetype end = path.size() - 4;
    qsizetype start = end;
    while (start > 0 && path[start - 1] >= u'0' && path[start - 1] <= u'9')
        --start;
    if (end <= 0 || start == end)
        return std::nullopt;
    qint64 n = 0;
    for (qsizetype i = start; i < end; ++i) {
        n = n * 10 + (path[i].unicode() - u'0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the run is.
        if (n > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return static_cast<qint32>(n);
}

} // namespace TicketLayoutNumber
