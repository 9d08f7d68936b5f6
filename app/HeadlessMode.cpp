#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "content/scenes/HeadlessMatch.h"
#include "engine/core/Engine.h"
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
    content::HeadlessMatch match;
    BootGame(options);
    int lastReported = -1;
    auto result = match.Run(options.matchSeconds.value_or(300.f), [&](uint64_t) {
        // Progress: one line every 30 simulated seconds of the match.
        auto* gameplay = game::GameplayManager::Instance();
        if (!gameplay || game::GameplayManager::state != game::GameplayManager::State::Started) return;
        int left = static_cast<int>(gameplay->m_timer->Value());
        if (left % 30 == 0 && left != lastReported) {
            lastReported = left;
            engine::Log::Info("match: {} s left, score {}", left, gameplay->m_score->Value());
        }
    });
    if (!result.ended) {
        std::fprintf(stderr, "topdown: the match did not end within %llu frames\n",
                     static_cast<unsigned long long>(result.frames));
        return 1;
    }
    auto* gameplay = game::GameplayManager::Instance();
    std::printf("Final score: %d\n", gameplay ? gameplay->m_score->Value() : 0);
    PrintRanking();
    PrintProfile();
    PrintProfileReport();
    std::printf("Simulated %.1f s in %llu frames\n", result.simulatedSeconds, static_cast<unsigned long long>(result.frames));
    return 0;
}

}  // namespace app
