#include "grid/GridShared.h"

GridShared &GridShared::instance()
{
    static GridShared shared;
    return shared;
}
