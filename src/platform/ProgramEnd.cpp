#include "platform/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
std::function<void(int)> &handler()
{
    static std::function<void(int)> h;
    return h;
}
std::vector<std::function<void()>> &finalSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

bool ending = false;
} // namespace

namespace ProgramEnd {

void endProgram(int exitCode)
{
    if (!ending) {
        // A step that meets a fatal error of its own ends the program without the steps again.
        ending = true;
        for (const std::function<void()> &step : finalSteps())
            step();
        ending = false;
    }
    if (handler()) {
        handler()(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::exit(exitCode);
}

void setHandler(std::function<void(int)> h) { handler() = std::move(h); }

void addFinalStep(std::function<void()> step) { finalSteps().push_back(std::move(step)); }

} // namespace ProgramEnd
