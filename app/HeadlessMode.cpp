#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/character/Autopilot.h"
#include "game/character/PlayerController.h"
#include "game/character/MovementCharacterController.h"
#include "game/items/Database.h"
#include "game/items/ExperienceTable.h"
#include "game/match/GameplayManager.h"
#include "game/match/RankingData.h"
#include "game/match/ScoreManager.h"
#include "game/progression/DatabaseManager.h"

namespace app {

namespace {

// Plays the part of the person at the screen: presses Play when the menu is
// up and notices when the match is over.
struct HeadlessDirector {
    bool matchOver = false;
    void OnLevelLoaded() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (scene && scene->name() == "Menu") engine::ui::UIMessenger::Send(game::EVENTS::LoadGameScene);
    }
    void OnEndGame() { matchOver = true; }
};

void PrintRanking() {
    auto* scores = engine::FindObjectOfType<game::ScoreManager>();
    if (!scores) {
        std::printf("No score table in this scene.\n");
        return;
    }
    std::printf("\n%-5s %-16s %12s %10s %8s\n", "Rank", "Name", "Object bonus", "Bot bonus", "Score");
    int rank = 1;
    for (const game::RankingData& row : scores->CreateRankingList())
        std::printf("%-5d %-16s %12.0f %10.0f %8.0f\n", rank++, row.name.c_str(), row.objectBonus, row.botBonus,
                    row.score());
    std::printf("\n");
}

void PrintProfile() {
    auto* db = engine::FindObjectOfType<game::DatabaseManager>();
    if (!db || !db->Database) return;
    float exp = db->PlayerData().GetExperience(game::ExperienceType::Account);
    const game::ExperienceTable* table = db->Database->GetExperienceTable(game::ExperienceType::Account);
    int level = table ? table->GetLevel(exp) : 0;
    std::printf("Player %s: account level %d, %.0f experience\n", db->Username().Value().c_str(), level, exp);
}

}  // namespace

int RunHeadless(const AppOptions& options) {
    constexpr float kFrame = 1.f / 60.f;
    HeadlessDirector director;
    game::EventHandler::RegisterEvent(game::EVENTS::ON_LEVEL_LOADED, &director, &HeadlessDirector::OnLevelLoaded);
    game::EventHandler::RegisterEvent(game::EVENTS::END_GAME_EVENT, &director, &HeadlessDirector::OnEndGame);

    // Nobody at the keyboard: the autopilot plays the character through the same input a person uses.
    auto autopilot = TopDownShooter::Autopilot::Install();
    BootGame(options);

    // A match longer than its timer plus a generous margin has stalled.
    const float matchSeconds = options.matchSeconds.value_or(300.f);
    const uint64_t maxFrames = static_cast<uint64_t>((matchSeconds + 120.f) / kFrame);
    engine::Runtime& runtime = engine::Runtime::Get();
    uint64_t frames = 0;
    int lastReported = -1;
    while (!director.matchOver && frames < maxFrames) {
        runtime.Frame(kFrame);
        ++frames;
        // Progress: one line every 30 simulated seconds of the match.
        if (auto* gameplay = game::GameplayManager::Instance();
            gameplay && game::GameplayManager::state == game::GameplayManager::State::Started) {
            int left = static_cast<int>(gameplay->m_timer->Value());
            if (left % 30 == 0 && left != lastReported) {
                lastReported = left;
                engine::Log::Info("match: {} s left, score {}", left, gameplay->m_score->Value());
            }
        }
    }
    runtime.Frame(kFrame);  // let the end-of-match handlers finish their frame

    game::EventHandler::UnregisterEvent(game::EVENTS::ON_LEVEL_LOADED, &director, &HeadlessDirector::OnLevelLoaded);
    game::EventHandler::UnregisterEvent(game::EVENTS::END_GAME_EVENT, &director, &HeadlessDirector::OnEndGame);
    if (!director.matchOver) {
        std::fprintf(stderr, "topdown: the match did not end within %llu frames\n",
                     static_cast<unsigned long long>(maxFrames));
        return 1;
    }
    auto* gameplay = game::GameplayManager::Instance();
    std::printf("Final score: %d\n", gameplay ? gameplay->m_score->Value() : 0);
    PrintRanking();
    PrintProfile();
    std::printf("Simulated %.1f s in %llu frames\n", engine::Time::time(), static_cast<unsigned long long>(frames));
    return 0;
}

}  // namespace app
