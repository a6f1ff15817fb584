#pragma once
#include <functional>

// Ends the program at once with an exit code, after a fatal error has been reported to the
// user. The program's handler ends the process; tests install one that records the call, so
// the caller must be ready for endProgram to return and stop its own work then.
namespace ProgramEnd {
void endProgram(int exitCode);
// Work that must be done before the program ends this way (pending edits reaching their logs),
// run once per endProgram, in the order added, before the handler.
void addFinalStep(std::function<void()> step);
// nullptr restores the default, which ends the process.
void setHandler(std::function<void(int)> handler);
} // namespace ProgramEnd
