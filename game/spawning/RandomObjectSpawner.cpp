/*
 * Draws one template by weight. The sum of the weights is taken on the first draw and kept, so the
 * weights have to be set before then.
 */
#include "game/spawning/RandomObjectSpawner.h"

#include "engine/core/Random.h"

namespace game {

int RandomObjectSpawner::MaxProbability() {
    if (_maxProbability < 0) {
        _maxProbability = 0;
        for (const ObjectTemplate& t : m_templates) _maxProbability += t.probability;
    }
    return _maxProbability;
}

// Weights 2, 0 and 3 give the bands 0 to 1, none, and 2 to 4, so a draw of 2 picks the third
// entry.
const engine::Prefab* RandomObjectSpawner::TemplateFor(int r) const {
    int bound = 0;
    for (const ObjectTemplate& t : m_templates) {
        if (bound <= r && r < bound + t.probability) return t.templateObject.get();
        bound += t.probability;
    }
    return nullptr;
}

const engine::Prefab* RandomObjectSpawner::GetTemplate() {
    return TemplateFor(engine::Random::Range(0, MaxProbability()));
}

}  // namespace game
