#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace content {

// Shows the weapon in the character's hand: after the body is posed, the grip
// (where the shooter hangs the weapon model) moves to the hand bone, level and
// facing where the character faces (a pair's second gun goes to the other
// hand). Only the picture: the shots still leave from the model as it sits at
// the grip's authored place (FirePoint), so a shown match fires as an unseen
// one. Where poses are not evaluated (headless) the grip stays authored.
class HandGrip : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> offHand;  // optional: carries a paired weapon's "Second" gun
    engine::Ref<engine::Transform> grip;
    engine::Vector3 gripOffset{0, -0.02f, 0.06f};  // from the fist's centre, in the facing's frame

    void LateUpdate() override;

private:
    // The pair's second gun keeps its own distance along the barrel; it is read from the model
    // before the first move, as the gun's local place changes with every move after that.
    engine::Ref<engine::Transform> m_second;
    float m_secondAlong = 0.f;
};

}  // namespace content
