/*
 * Turns the hits and the death of a HitPoint found among the children into flying debris. Death
 * throws one fragment per entry in Parts, a hit throws a number that grows with the damage, and
 * both go through CreatePart, which takes a pooled item, places, tints, shows and pushes it. Awake
 * subscribes the two handlers and OnDestroy has to remove the same pair.
 */
#include "game/combat/ExplosionController.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "game/combat/ExplosionItem.h"
#include "game/combat/HitPoint.h"
#include "game/spawning/PoolManager.h"

namespace TopDownShooter {

void ExplosionController::Awake() {
    m_hitPoint = engine::Ref<HitPoint>(GetComponentInChildren<HitPoint>(true));
    if (HitPoint* hp = m_hitPoint.get()) {
        hp->OnDie.Add(this, &ExplosionController::Explosion);
        hp->OnHit.Add(this, &ExplosionController::SmallExplosion);
    }
}

void ExplosionController::OnDestroy() {
    if (HitPoint* hp = m_hitPoint.get()) {
        hp->OnDie.Remove(this, &ExplosionController::Explosion);
        hp->OnHit.Remove(this, &ExplosionController::SmallExplosion);
    }
}

engine::Transform* ExplosionController::GetTransform() {
    if (!m_transform) m_transform = transform();
    return m_transform;
}

game::PoolManager* ExplosionController::poolManager() {
    if (!m_poolManager) m_poolManager = engine::Ref<game::PoolManager>(engine::FindObjectOfType<game::PoolManager>());
    return m_poolManager.get();
}

void ExplosionController::CreatePart(const engine::Prefab& templateObject) {
    game::PoolManager* pool = poolManager();
    engine::GameObject* item = pool ? pool->GetPoolItem(templateObject.name()) : nullptr;
    if (!item) return;
    // Drawn one by one: the compilers order a call's arguments differently.
    engine::RandomStream& looks = engine::Random::Cosmetic();
    // With the default Width 5 and Length 10 a fragment starts up to 2.5 from the centre on x and
    // 5 on z. The offset is added as it is, so turning the object does not turn this area.
    const float across = looks.Range(-Width / 2.f, Width / 2.f);
    const float along = looks.Range(-Length / 2.f, Length / 2.f);
    const engine::Vector3 offset(across, Height, along);
    // The place comes before the push, because AddForce takes its direction from where the
    // fragment stands relative to this object.
    engine::TransformOf(item)->SetPosition(GetTransform()->position() + offset);
    auto* fragment = engine::GetComponent<ExplosionItem>(item);
    if (fragment) fragment->ChangeColor(Color);
    engine::SetActive(item, true);
    if (fragment) fragment->AddForce(GetTransform()->position(), Force, Torque);
    ++m_thrown;
}

void ExplosionController::Explosion(std::string) {
    for (auto& part : Parts)
        if (const engine::Prefab* p = part.get()) CreatePart(*p);
}

void ExplosionController::SmallExplosion(int amount) {
    HitPoint* hp = m_hitPoint.get();
    // An empty Parts would make the modulo below divide by zero, and MaxHitPoint is the divisor of
    // the count.
    if (Parts.empty() || !hp || hp->MaxHitPoint <= 0.f) return;
    const int partCount = static_cast<int>(Parts.size());
    // With 5 parts and 100 maximum health, 50 damage gives 2.5 and the loop throws 3; 10 damage
    // gives 0.5, raised to 2. A single part caps the count at 1.
    float n = static_cast<float>(amount * partCount) / hp->MaxHitPoint;
    float count = std::min(static_cast<float>(partCount), std::max(2.f, n));
    // The parts in turn: which kinds the pool hands out (and grows) follows the
    // hits alone, so a shown match builds the same objects as an unseen one.
    for (int i = 0; static_cast<float>(i) < count; ++i)
        if (const engine::Prefab* p = Parts[static_cast<size_t>(m_nextPart++ % partCount)].get()) CreatePart(*p);
}

}  // namespace TopDownShooter
