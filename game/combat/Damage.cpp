/*
 * Handles a projectile's collision: shows a pooled impact effect, deals area damage if it has a
 * radius, then hands the projectile back to its pool. The pool manager is fetched once in Awake;
 * without it the impact effect is skipped but the damage still runs.
 */
#include "game/combat/Damage.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraImpulse.h"
#include "game/combat/HitPoint.h"
#include "game/combat/PoolBullet.h"
#include "game/spawning/PoolManager.h"

namespace TopDownShooter {

void Damage::Awake() { m_poolManager = engine::Ref<game::PoolManager>(game::PoolManager::Instance()); }

void Damage::Start() {
    m_tranform = transform();
    if (AutoDestroy) engine::Destroy(gameObject(), 5.f);
}

void Damage::OnCollisionEnter(const engine::Collision&) {
    if (!m_tranform) m_tranform = transform();
    const engine::Vector3 position = m_tranform->position();
    if (const engine::Prefab* impact = BulletImpact.get())
        if (game::PoolManager* pool = m_poolManager.get())
            if (engine::GameObject* item = pool->GetPoolItem(impact->name())) {
                // Placed before activation so the effect starts at the hit point, with the
                // prefab's rotation rather than the projectile's.
                engine::TransformOf(item)->SetPositionAndRotation(position, impact->localRotation);
                engine::SetActive(item, true);
            }
    // With a radius of 0 this handler deals no damage.
    if (ExplosionRadius > 0.f) {
        game::CameraImpulse::Explosion(position, ExplosionRadius);
        // Everything in range but what reports the shooter's own id.
        for (engine::Collider* collider : engine::Physics::OverlapSphere(position, ExplosionRadius, ~0u)) {
            if (!collider) continue;
            auto* hp = engine::GetComponent<HitPoint>(collider->gameObject());
            // Damage has no falloff: a DamagePower of 50 is passed on as 50 at the centre and at
            // the edge alike.
            if (hp && hp->PlayerId() != playerID) hp->ApplyDamage(DamagePower, playerID);
        }
    }
    if (PoolBullet* bullet = m_poolBullet.get()) bullet->PoolDeactivate();
    else engine::Log::Error("------------------");
}

}  // namespace TopDownShooter
