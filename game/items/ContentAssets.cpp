#include "game/items/ContentAssets.h"

#include "engine/core/AssetRegistry.h"
#include "engine/core/Prefab.h"

// Sprites and clips come with the renderer and the mixer; until their headers
// exist, names of those kinds resolve to nothing.
#if __has_include("engine/render/Sprite.h")
#include "engine/render/Sprite.h"
#define TDS_HAVE_SPRITE 1
#endif
#if __has_include("engine/audio/AudioClip.h")
#include "engine/audio/AudioClip.h"
#define TDS_HAVE_AUDIO_CLIP 1
#endif

namespace game {

engine::Prefab* ContentAssets::FindTemplate(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::AssetRegistry::Find<engine::Prefab>(name);
}

engine::Sprite* ContentAssets::FindSprite([[maybe_unused]] const std::string& name) {
#ifdef TDS_HAVE_SPRITE
    if (!name.empty()) return engine::AssetRegistry::Find<engine::Sprite>(name);
#endif
    return nullptr;
}

engine::AudioClip* ContentAssets::FindClip([[maybe_unused]] const std::string& name) {
#ifdef TDS_HAVE_AUDIO_CLIP
    if (!name.empty()) return engine::AssetRegistry::Find<engine::AudioClip>(name);
#endif
    return nullptr;
}

}  // namespace game
