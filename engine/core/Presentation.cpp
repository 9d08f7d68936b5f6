#include "engine/core/Presentation.h"

namespace engine {

namespace {
bool g_shown = true;
}

bool Presentation::shown() { return g_shown; }
void Presentation::SetShown(bool shown) { g_shown = shown; }

}  // namespace engine
