/*
 * Holds the shared match settings and ties scene names to their builders.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/SceneBuilders.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/SceneManager.h"

namespace content {

MatchSettings& matchSettings() {
    static MatchSettings settings;
    // A static initializer runs once, so the reset is added on the first call only and later
    // clears the overrides.
    static const bool resettable = engine::ProcessState::AddReset([] { settings = MatchSettings{}; });
    (void)resettable;
    return settings;
}

void RegisterScenes() {
    // The order sets each scene's index, so append new ones.
    engine::SceneManager::SetBuildList({
        {"Scenes/Boot", BuildBootScene},
        {"Scenes/Menu", BuildMenuScene},
        {"Scenes/Game", BuildGameScene},
        {"Scenes/EffectsPreview", BuildEffectsPreviewScene},
        {"Scenes/CharacterPreview", BuildCharacterPreviewScene},
    });
}

}  // namespace content
