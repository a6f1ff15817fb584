/*
 * Reaches the one shared object through SharedState, handing over its reset.
 */
#include "startup/core/SiteValues.h"

#include "platform/core/SharedState.h"

SiteValues &SiteValues::shared() { return SharedState::object(&SiteValues::reset); }
