#include "platform/ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::function<void(int)> &handler()
{
    static std::function<void(int)> h;
    return h;
}
} // namespace

namespace ProgramEnd {

void endProgram(int exitCode)
{
    if (handler()) {
        handler()(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::exit(exitCode);
}

void setHandler(std::function<void(int)> h) { handler() = std::move(h); }

} // namespace ProgramEnd
