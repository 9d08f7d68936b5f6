#include "app/GameBoot.h"

#include <cstdio>
#include <stdexcept>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/TouchScreen.h"
#include "game/character/TouchControlsSetting.h"
#include "game/match/RankingData.h"
#include "game/match/ScoreManager.h"

namespace app {

void BootGame(const AppOptions& options) {
    if (options.replaySettings) {
        std::string why;
        if (!engine::PlayerPrefs::OpenInMemory(*options.replaySettings, &why))
            throw std::runtime_error("the recording's profile is damaged: " + why);
    } else {
        engine::PlayerPrefs::Open(options.dataDir);
    }
    if (options.noSave) engine::PlayerPrefs::StopSaving();
    engine::Random::InitState(options.seed.value_or(1));
    content::matchSettings().matchSeconds = options.matchSeconds;
    content::matchSettings().bots = options.bots;
    if (!options.arena.empty()) content::matchSettings().arena = options.arena;
    // The menu offers the stored arena only to a person's own run: one named on the command line,
    // recorded, replayed or played headless keeps the arena it names (the default one when none).
    content::matchSettings().arenaFixed =
        options.arenaGiven || options.headless || !options.recordFile.empty() || !options.replayFile.empty();
    // The autopilot plays on the keyboard's keys and the mouse: a run it plays
    // never takes the touch controls. A replay decides as its recording did.
    if (options.touchScreen) engine::TouchScreen::Force(options.touchScreen);
    std::optional<bool> touch = options.touchControls;
    if (!touch && options.replayFile.empty() && (options.headless || options.autopilot)) touch = false;
    TopDownShooter::TouchControlsSetting::OverrideForRun(touch);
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

void PrintRanking() {
    auto* scores = engine::FindObjectOfType<game::ScoreManager>();
    if (!scores) {
        std::printf("No score table in this scene.\n");
        return;
    }
    std::printf("\n%-5s %-16s %12s %10s %8s\n", "Rank", "Name", "Object bonus", "Bot bonus", "Score");
    int rank = 1;
    // Rank is the row's place in the returned list, so equal scores still get consecutive numbers.
    for (const game::RankingData& row : scores->CreateRankingList())
        std::printf("%-5d %-16s %12.0f %10.0f %8.0f\n", rank++, row.name.c_str(), row.objectBonus, row.botBonus,
                    row.score());
    std::printf("\n");
}

}  // namespace app
