/*
 * Steps a callback through an interpolation across frames; the callback runs before elapsed grows,
 * so the first value it gets is from.
 */
#include "game/core/Utility.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

engine::Routine Utility::Tween(float from, float to, float duration, std::function<void(float)> callback) {
    float elapsed = 0.f;
    while (elapsed < duration) {
        if (callback) callback(engine::Lerp(from, to, elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace game
