#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// Tweens driven by the player loop (after Update, scaled time): a float goes
// from one value to another over a duration, written through a setter each
// frame. A tween belongs to a target object: it dies with it, and
// Tween::Kill(target) ends every tween of that target, running their
// completions when asked (the way a fade is "completed" before a restart).
class Tween {
public:
    struct Handle {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    static Handle To(Object* target, float from, float to, float duration, std::function<void(float)> setter,
                     Ease ease = Ease::Linear);
    // Runs once when the tween reaches its end (or is killed with completion).
    static void OnComplete(Handle tween, std::function<void()> callback);
    static bool IsActive(Handle tween);
    // Ends one tween; with `complete`, its value jumps to the end and the completion runs.
    static void Kill(Handle tween, bool complete = false);
    // Ends every tween of `target`. Returns how many were running.
    static int Kill(const Object* target, bool complete = false);
    static int ActiveCount();
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
