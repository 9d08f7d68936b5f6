#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace content {

// Keeps the weapon in the character's hand: after the body is posed, the grip
// (where the shooter hangs the weapon model) moves to the hand bone, level and
// facing where the character faces so the shots keep their direction, and the
// shooter's fire point moves to the muzzle of the model in hand (a pair's
// second gun goes to the other hand). Where poses
// are not evaluated (headless) both stay at their authored places.
class HandGrip : public engine::Component {
public:
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> offHand;  // optional: carries a paired weapon's "Second" gun
    engine::Ref<engine::Transform> grip;
    engine::Ref<engine::Transform> firePoint;      // the shooter's bullet point
    engine::Vector3 gripOffset{0, -0.02f, 0.06f};  // from the fist's centre, in the facing's frame

    void LateUpdate() override;

private:
    // The pair's second gun keeps its own distance along the barrel; it is read from the model
    // before the first move, as the gun's local place changes with every move after that.
    engine::Ref<engine::Transform> m_second;
    float m_secondAlong = 0.f;
};

}  // namespace content
