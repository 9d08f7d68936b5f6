#include "game/spawning/PoolItemAutodestroyer.h"

#include "game/spawning/IPoolItem.h"

namespace game {

void PoolItemAutodestroyer::OnEnable() {
    poolItem = GetComponent<IPoolItem>();
    // A new showing restarts the countdown.
    CancelInvoke("PoolDeactivate");
    Invoke("PoolDeactivate", m_duration, [this] {
        if (poolItem) poolItem->PoolDeactivate();
    });
}

}  // namespace game
