#pragma once
#include <optional>
#include <string>

namespace content {

// What the command line may change in the authored scenes.
struct MatchSettings {
    std::optional<float> matchSeconds;  // overrides the game scene's match length
    std::optional<int> bots;            // overrides the arena's own number of bots
    std::string arena = "city";         // the arena played (content/arenas/<arena>)
    // The command line (or a recording, or a headless run) names the arena: the menu
    // shows it but neither changes it nor offers the stored choice.
    bool arenaFixed = false;
};

MatchSettings& matchSettings();

// Puts the game's scenes in the build list: 0 "Scenes/Boot", 1 "Scenes/Menu", 2 "Scenes/Game",
// 3 "Scenes/EffectsPreview", the effects stage opened by --effects-preview,
// and 4 "Scenes/CharacterPreview", the character stage opened by --character-preview.
void RegisterScenes();

}  // namespace content
