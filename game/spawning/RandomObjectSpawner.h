#pragma once
#include <vector>

#include "game/spawning/SpawnerBase.h"

namespace game {

// Spawns, when asked to, one of its templates drawn by weight.
class RandomObjectSpawner : public SpawnerBase {
public:
    struct ObjectTemplate {
        int probability = 1;  // weight
        engine::Ref<engine::Prefab> templateObject;
    };
    std::vector<ObjectTemplate> m_templates;

    // A random draw in [0, sum of weights) mapped by TemplateFor.
    const engine::Prefab* GetTemplate() override;
    // The entry whose weight band [b, b + probability) holds r, walking in
    // order from b = 0; nullptr when none does (all weights 0).
    const engine::Prefab* TemplateFor(int r) const;
    int MaxProbability();

private:
    int _maxProbability = -1;
};

}  // namespace game
