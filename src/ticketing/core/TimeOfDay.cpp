/*
 * Packs a time into one number; an invalid time gives 0, as midnight does.
 */
#include "ticketing/core/TimeOfDay.h"

int32_t TimeOfDay::hhmm(const QTime &time)
{
    return time.isValid() ? time.hour() * 100 + time.minute() : 0;
}
