/*
 * Keeps the reset calls in a function-local static list, which is built on first use, whichever
 * module registers first.
 */
#include "platform/core/SharedState.h"

#include <vector>

namespace {
std::vector<std::function<void()>> &resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void SharedState::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void SharedState::resetAll()
{
    for (const auto &reset : resets())
        reset();
}
