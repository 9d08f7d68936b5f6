#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace TopDownShooter {
class HitPoint;
}

namespace content {

// The flash's four edges over the HUD canvas `canvas`.
void BuildDamageEdgeFlash(engine::GameObject* canvas);

// Remembers where the last damaging body that touched the character came
// from (the way the shot flew in), for the screen-edge flash.
class DamageSource : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Unit direction on the floor from the character toward the shooter, and the time it was seen.
    engine::Vector3 direction{0};
    float time = -1.f;

private:
    void Note(engine::GameObject* other);
};

// A red glow along the edge of the screen that faces where the player was
// hit from, fading in a moment; all four edges when the way is unknown
// (flames, blasts).
class DamageEdgeFlash : public engine::Component {
public:
    enum Edge { Top, Bottom, Left, Right };
    std::array<engine::Ref<engine::ui::Image>, 4> edges;
    float m_duration = 0.45f;
    float peakAlpha = 0.7f;

    void LateUpdate() override;
    // Flashes for a hit from `direction` (world, on the floor; zero: from everywhere).
    void Flash(const engine::Vector3& direction);
    float alpha(Edge edge) const { return m_alpha[edge]; }
    // How strongly each edge lights for a hit from a direction given in screen terms (x right, y up).
    static std::array<float, 4> EdgeWeights(engine::Vector2 onScreen);

private:
    engine::Ref<TopDownShooter::HitPoint> m_player;
    float m_lastHealth = -1.f;
    std::array<float, 4> m_weight{};
    std::array<float, 4> m_alpha{};
    float m_timeLeft = 0.f;
};

}  // namespace content
