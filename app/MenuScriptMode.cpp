/*
 * Drives the game from a menu script and prints what its matches led to. RunMenuScript loads the
 * script, boots the game and runs the script with a callback that prints a match's score, ranking
 * and the character's equipment; the notes and the profile follow. The exit code is 2 when the
 * script cannot be loaded, and 1 when it fails while running or a save failed.
 */
#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "content/scenes/MenuScript.h"
#include "content/menu/ProfileReport.h"
#include "engine/core/Component.h"
#include "engine/core/SceneQueries.h"
#include "game/character/PlayerController.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/items/Database.h"
#include "game/items/Inventory.h"
#include "game/items/ItemCategory.h"
#include "game/items/WeaponItem.h"
#include "game/match/GameplayManager.h"
#include "game/match/RankingData.h"
#include "game/match/ScoreManager.h"
#include "game/progression/DatabaseManager.h"

namespace app {

void PrintProfileReport() {
    auto* db = engine::FindObjectOfType<game::DatabaseManager>();
    if (!db) {
        std::printf("No profile in this scene.\n");
        return;
    }
    // The report is passed as an argument, not as the format, so a percent sign in it is printed
    // as it stands.
    std::printf("%s", content::ProfileReport(*db).c_str());
}

// What the player's character wore and held in the match just played, read
// from the character itself: "  played with Head=a Body=b Weapon=c, in hand c, health 100".
void PrintPlayedWith() {
    auto* gameplay = game::GameplayManager::Instance();
    TopDownShooter::PlayerController* player = gameplay ? gameplay->Player() : nullptr;
    if (!player) return;
    std::string line = "  played with";
    if (auto* inventory = player->GetComponent<game::Inventory>())
        for (game::ItemCategory* slot : inventory->EquipmentSlots()) {
            if (!slot) continue;
            // A slot with nothing in it is still listed, as "(none)"; only null slots are left
            // out.
            game::IInventoryItem* item = inventory->GetEquipedItem(slot);
            line += " " + slot->ID() + "=" + (item ? item->ID() : std::string("(none)"));
        }
    // The shooter holds just an index, so the weapon's ID is found by searching the database for a
    // WeaponItem with that Index. The search does not stop at a match: if two weapons shared an
    // index, the later one would be named. Without a shooter, database or match this text stays.
    std::string inHand = "(none)";
    if (auto* shooter = player->GetComponent<TopDownShooter::ShooterController>())
        if (std::shared_ptr<game::Database> db = game::Database::LoadDefault())
            for (game::DatabaseItem* item : db->Items())
                if (auto* weapon = dynamic_cast<game::WeaponItem*>(item);
                    weapon && weapon->Index == shooter->CurrentDbWeaponIndex)
                    inHand = weapon->ID();
    line += ", in hand " + inHand;
    // The figure is the character's maximum, not what was left at the end, and its fraction is
    // cut: 112.5 prints as 112.
    if (auto* hp = player->GetComponentInChildren<TopDownShooter::HitPoint>())
        line += ", health " + std::to_string(static_cast<int>(hp->MaxHitPoint));
    std::printf("%s\n", line.c_str());
}

int RunMenuScript(const AppOptions& options) {
    std::string error;
    auto script = content::MenuScript::Load(options.menuScript, &error);
    if (!script) {
        std::fprintf(stderr, "topdown: %s\n", error.c_str());
        return 2;
    }
    BootGame(options);
    auto result = script->Run(options.matchSeconds.value_or(300.f), [](int match) {
        auto* gameplay = game::GameplayManager::Instance();
        std::printf("Match %d: final score %d\n", match, gameplay ? gameplay->m_score->Value() : 0);
        if (auto* scores = engine::FindObjectOfType<game::ScoreManager>())
            for (const game::RankingData& row : scores->CreateRankingList())
                std::printf("  %-16s %8.0f\n", row.name.c_str(), row.score());
        PrintPlayedWith();
    });
    // Printed before the result is checked, so a script that fails halfway still shows its notes
    // and the profile it reached.
    for (const std::string& note : result.notes) std::printf("%s\n", note.c_str());
    PrintProfileReport();
    if (!result.ok) {
        std::fprintf(stderr, "topdown: menu script %s\n", result.error.c_str());
        return 1;
    }
    std::printf("Menu script done: %d match(es) played\n", result.matchesPlayed);
    return SaveFailureExit();
}

}  // namespace app
