/*
 * Reads a cell's leading number, with 0 standing in for no result.
 */
#include "startup/ValueColumns.h"

#include "platform/VbNumbers.h"

namespace ValueColumns {

int32_t cellToLong(const QString &cell)
{
    return VbNumbers::toInt32(VbNumbers::val(cell)).value_or(0);
}

} // namespace ValueColumns
