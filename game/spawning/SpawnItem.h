#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace game {

// A pick-up that comes back: 4 seconds after its copy is gone (taken), a new
// one appears at this object's position. The first appears 4 seconds after start.
class SpawnItem : public engine::Component {
public:
    static constexpr float kRespawnTime = 4.f;

    engine::Ref<engine::Prefab> Item;

    void FixedUpdate() override;
    engine::GameObject* currentItem() const { return _currentItem.get(); }

private:
    void Spawn();
    engine::Ref<engine::GameObject> _currentItem;
    float _spawnTime = kRespawnTime;
};

}  // namespace game
