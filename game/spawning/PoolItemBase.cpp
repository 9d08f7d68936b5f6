/*
 * Ties a pooled object to the pool found at Awake: deactivating files it as free, destroying
 * removes it, and both do nothing once that pool is gone.
 */
#include "game/spawning/PoolItemBase.h"

#include "game/spawning/PoolManager.h"

namespace game {

const std::string& PoolItemBase::Type() const { return name(); }

void PoolItemBase::Awake() { m_poolManager = engine::Ref<PoolManager>(PoolManager::Instance()); }

void PoolItemBase::PoolDeactivate() {
    if (PoolManager* pool = m_poolManager.get()) pool->DeactivatePoolItem(this);
}

void PoolItemBase::OnDestroy() {
    if (PoolManager* pool = m_poolManager.get()) pool->RemoveItem(this);
}

}  // namespace game
