/*
 * Turns content names into registry assets. Each lookup answers an empty name itself, without
 * asking the registry, and otherwise returns what the registry finds under that name for the one
 * asset type it asks for.
 */
#include "game/items/ContentAssets.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"

namespace game {

engine::Prefab* ContentAssets::FindTemplate(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::AssetRegistry::Find<engine::Prefab>(name);
}

engine::Sprite* ContentAssets::FindSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::AssetRegistry::Find<engine::Sprite>(name);
}

engine::AudioClip* ContentAssets::FindClip(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::AssetRegistry::Find<engine::AudioClip>(name);
}

}  // namespace game
