/*
 * Fetches the shared GridShared object from SharedState, handing it the reset method.
 */
#include "grid/GridShared.h"

#include "platform/core/SharedState.h"

GridShared &GridShared::instance() { return SharedState::object(&GridShared::reset); }
