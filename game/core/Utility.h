#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace game {

class Utility {
public:
    Utility() = delete;
    // A frame-stepped linear interpolation for the caller to start: the
    // callback gets from..to at elapsed / duration each frame while elapsed is
    // below duration (never `to` itself; never called for duration <= 0).
    static engine::Routine Tween(float from, float to, float duration, std::function<void(float)> callback);
};

}  // namespace game
