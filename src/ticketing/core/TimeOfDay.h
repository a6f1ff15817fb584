#pragma once
#include <QTime>

#include <cstdint>

// A time of day kept in a whole number, as every time field of the ticket and the truck record
// holds it: hours x 100 + minutes ("hhmm"), 1435 for 2:35 pm.
namespace TimeOfDay {
int32_t hhmm(const QTime &time);
} // namespace TimeOfDay
