#pragma once
#include <functional>

namespace engine {

// Resets for the states that live for the whole process beside the runtime
// (the bus, the UI messenger, stored settings, named assets, the shipped
// database...). Each state adds its reset the first time it is made, so
// ResetAll returns every state in use to how a fresh process would find it;
// tests and tools that run many sessions in one process call it between them.
class ProcessState {
public:
    // Adds a reset; returns true so that a state can add it from a static's initialiser.
    static bool AddReset(std::function<void()> reset);
    // Runs every reset in the order they were added (a reset that makes a new
    // state runs that state's reset in the same pass).
    static void ResetAll();
};

}  // namespace engine
