/*
 * Keeps two process-wide values: the shown flag, and a count rather than a flag of open scopes, so
 * an inner scope's end leaves the outer one running.
 */
#include "engine/core/Presentation.h"

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
bool g_shown = true;
int g_running = 0;
}  // namespace

bool Presentation::shown() { return g_shown; }
void Presentation::SetShown(bool shown) {
    static const bool resettable = ProcessState::AddReset([] { g_shown = true; });
    (void)resettable;
    g_shown = shown;
}

bool Presentation::running() { return g_running > 0; }
Presentation::Scope::Scope() { ++g_running; }
Presentation::Scope::~Scope() { --g_running; }

}  // namespace engine
