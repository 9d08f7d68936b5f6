/*
 * Keeps one process-wide flag, true by default, whose first SetShown call registers a reset to
 * true with ProcessState.
 */
#include "engine/core/Presentation.h"

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
bool g_shown = true;
}

bool Presentation::shown() { return g_shown; }
void Presentation::SetShown(bool shown) {
    static const bool resettable = ProcessState::AddReset([] { g_shown = true; });
    (void)resettable;
    g_shown = shown;
}

}  // namespace engine
