#pragma once
#include "app/AppOptions.h"

namespace app {

// Everything both the window and the headless match do before the first
// frame: settings folder, seed, the scenes' build list and the boot scene
// (or, with --effects-preview, the effects stage).
void BootGame(const AppOptions& options);

// The end-of-match ranking as a table on the standard output.
void PrintRanking();

}  // namespace app
