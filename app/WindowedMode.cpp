#include <iostream>

#include "app/AppOptions.h"

namespace app {

// The window, renderer and input devices come next; until then the program
// plays the headless match so that ./play always does something useful.
int RunWindowed(const AppOptions& options) {
    std::cerr << "topdown: the windowed game is not built yet; playing the headless match instead\n";
    return RunHeadless(options);
}

}  // namespace app
