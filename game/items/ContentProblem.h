#pragma once
#include <string>

namespace game {

// One thing wrong with a content file: where (e.g. `items[3] "rifle"`) and what.
struct ContentProblem {
    std::string place;
    std::string message;

    std::string ToString() const { return place.empty() ? message : place + ": " + message; }
};

}  // namespace game
