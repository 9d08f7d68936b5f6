/*
 * Collisions send a fixed 40-point damage message; ReceiveMessage passes such messages to
 * GetBulletDamage, which swaps the object for its replacement once health runs out.
 */
#include "game/combat/BreakObject.h"

#include "engine/core/Engine.h"

namespace TopDownShooter {

void BreakObject::OnCollisionEnter(const engine::Collision&) {
    if (health > 0.f) gameObject()->SendMessageUpwards("GetBulletDamage", std::any(40.f));
}

bool BreakObject::ReceiveMessage(const std::string& message, const std::any* argument) {
    if (message != "GetBulletDamage") return false;
    const float* amount = argument ? std::any_cast<float>(argument) : nullptr;
    // A missing argument, or one holding another type such as int, counts as 0 damage.
    GetBulletDamage(amount ? *amount : 0.f);
    return true;
}

void BreakObject::GetBulletDamage(float damage) {
    health -= damage;
    // From 100, hits of 40 leave 60, then 20, then -20, so the third one breaks it.
    if (health > 0.f) return;
    if (const engine::Prefab* broken = destroyed_ob.get())
        engine::Instantiate(*broken, transform()->position(), transform()->rotation());
    engine::Destroy(gameObject());
}

}  // namespace TopDownShooter
