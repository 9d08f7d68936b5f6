#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Watches whether the picture shows the character the camera follows. Each
// sampled frame the line from the camera to the character's chest either
// passes clear or meets scenery drawn solid; scenery drawn see-through (a
// faded occluder) lets the eye through. Runs of hidden frames are kept as
// stretches, in seconds.
class CameraSightMeter {
public:
    float chestHeight = 1.f;       // above the character's feet
    float seeThroughAlpha = 0.5f;  // scenery at most this opaque does not hide

    // One frame of `dt` seconds with the camera at `eye` following `character`.
    void Sample(const engine::Vector3& eye, const engine::Transform& character, float dt);
    // A frame in which the camera follows nobody: it ends a running stretch.
    void Skip();

    uint64_t frames() const { return m_frames; }
    uint64_t hiddenFrames() const { return m_hiddenFrames; }
    // Every finished stretch, plus the running one.
    std::vector<float> stretches() const;
    int StretchesLongerThan(float seconds) const;

    // The first collider on the line from `eye` to `at` that is scenery drawn
    // solid, or none. Characters, shots and everything under `ignore` are no scenery.
    engine::Collider* SolidBlocker(const engine::Vector3& eye, const engine::Vector3& at,
                                   const engine::Transform* ignore) const;
    // Whether what draws this object lets the eye through. A piece whose own
    // renderers are all off is drawn solid by a combined static mesh; an
    // object that draws nothing hides nothing.
    bool DrawnSeeThrough(const engine::GameObject& object) const;

private:
    uint64_t m_frames = 0;
    uint64_t m_hiddenFrames = 0;
    std::vector<float> m_stretches;
    float m_running = 0.f;
};

}  // namespace game
