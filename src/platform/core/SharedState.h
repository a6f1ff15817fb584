#pragma once
#include <functional>

// The program's shared modules (one object each: the start-up values, the grids' shared values,
// the ticket in progress, ...) put themselves on this list when they are first used, with the
// call that takes them back to their start values. resetAll() resets every one of them; the
// tests call it before each test.
namespace SharedState {

void add(std::function<void()> reset);
void resetAll();

// The one object of a module: created on first use and put on the list with its `reset`.
// Never destroyed (some hold windows, which must not outlive the application object).
template <class Module>
Module &object(void (Module::*reset)())
{
    static Module *const module = [reset] {
        auto *created = new Module;
        add([created, reset] { (created->*reset)(); });
        return created;
    }();
    return *module;
}

} // namespace SharedState
