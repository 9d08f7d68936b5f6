#pragma once
#include "engine/core/Component.h"

namespace game {

class IPoolItem;

// Returns its pooled object to the pool a fixed time after each showing.
class PoolItemAutodestroyer : public engine::Component {
public:
    float m_duration = 1.f;  // authored

    void OnEnable() override;

private:
    IPoolItem* poolItem = nullptr;
};

}  // namespace game
