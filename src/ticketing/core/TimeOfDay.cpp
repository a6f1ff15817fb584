#include "ticketing/core/TimeOfDay.h"

namespace TimeOfDay {

int32_t hhmm(const QTime &time)
{
    return time.hour() * 100 + time.minute();
}

} // namespace TimeOfDay
