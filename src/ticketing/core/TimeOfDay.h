#pragma once
#include <QTime>

#include <cstdint>

namespace TimeOfDay {

// A time of day stored as a number: hours times 100 plus minutes (2:35 pm is 1435, 12:05 am is 5).
int32_t hhmm(const QTime &time);

} // namespace TimeOfDay
