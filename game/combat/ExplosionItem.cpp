/*
 * Pushes and tints a debris fragment. Awake looks up both kinds of body, and AddForce sends the
 * same outward impulse to whichever of them exist, so Awake has to run first.
 */
#include "game/combat/ExplosionItem.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/combat/SimplePhysics.h"

namespace TopDownShooter {

void ExplosionItem::Awake() {
    PoolItemBase::Awake();
    m_body = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    m_simpleBody = engine::Ref<SimplePhysics>(GetComponent<SimplePhysics>());
    m_transform = transform();
}

void ExplosionItem::AddForce(const engine::Vector3& center, float force, float torque) {
    // The direction has its length removed, so a fragment's distance from the centre does not
    // change the strength. The same vector is the axis of the torque.
    engine::Vector3 d = engine::Normalized(m_transform->position() - center);
    if (engine::Rigidbody* body = m_body.get()) {
        body->AddForce(d * force, engine::ForceMode::Impulse);
        body->AddTorque(d * torque, engine::ForceMode::Impulse);
    }
    if (SimplePhysics* simple = m_simpleBody.get()) {
        simple->AddForce(d * force);
        simple->AddTorque(d * torque);
    }
}

void ExplosionItem::ChangeColor(const engine::Color& color) {
    engine::Renderer* r = m_renderer.get();
    // A missing renderer and a renderer without a shared material end alike: a warning, and no
    // tint.
    engine::Material* shared = r ? r->sharedMaterial() : nullptr;
    if (!shared) {
        engine::Log::Warning("Ne ukazan renderer v {}", name());
        return;
    }
    shared->SetColor("_Color", color);
}

}  // namespace TopDownShooter
