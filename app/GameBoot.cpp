#include "app/GameBoot.h"

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"

namespace app {

void BootGame(const AppOptions& options) {
    engine::PlayerPrefs::Open(options.dataDir);
    engine::Random::InitState(options.seed.value_or(1));
    content::matchSettings().matchSeconds = options.matchSeconds;
    content::matchSettings().bots = options.bots;
    if (options.effectsPreview) {
        // The effects stage stands alone: no loading screen, menu or match.
        content::RegisterScenes();
        engine::SceneManager::LoadScene("EffectsPreview");
        return;
    }
    if (options.characterPreview) {
        content::RegisterScenes();
        engine::SceneManager::LoadScene("CharacterPreview");
        return;
    }
    content::BootScenes();
}

}  // namespace app
