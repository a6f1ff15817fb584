/*
 * Reads cells as numbers through VbNumbers; the 16-bit conversion gives 0 when toInt16 yields
 * nothing.
 */
#include "grid/core/RowColumns.h"

#include "platform/core/VbNumbers.h"

namespace RowColumns {

int16_t cellToInt16(const QString &cell)
{
    return VbNumbers::toInt16(VbNumbers::val(cell)).value_or(0);
}

int32_t cellToInt32(const QString &cell)
{
    return VbNumbers::wholeOf(cell);
}

} // namespace RowColumns
