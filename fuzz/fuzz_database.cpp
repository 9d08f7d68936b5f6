// The content database: the loader and the validator take any text, and a
// database they accept can be loaded by the game (the profile built from its
// defaults, its lookups, tables and store texts) without a fault.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Log.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/DatabaseLoader.h"
#include "game/items/ExperienceTable.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"
#include "game/progression/DatabaseManager.h"
#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::SetConsoleLevel(engine::LogLevel::Off), true);
    (void)quiet;
    std::vector<game::ContentProblem> problems;
    auto db = game::DatabaseLoader::LoadText(std::string(reinterpret_cast<const char*>(data), size), problems);
    if (!db) return 0;
    if (!problems.empty()) __builtin_trap();  // a database comes back only without problems

    // The game's load: a manager with this database builds the first-run profile.
    engine::Runtime::Reset();
    game::EventHandler::ResetForTests();
    engine::PlayerPrefs::UseMemoryOnly();
    auto* manager = engine::AddComponent<game::DatabaseManager>(engine::CreateObject("Database"), db);
    game::PlayerData& profile = manager->PlayerData();
    for (int i = -1; i <= profile.ItemCount(); ++i) {
        game::IItemCategory* category = nullptr;
        game::IInventoryItem* item = nullptr;
        (void)profile.TryGetItem(i, category, item);
    }
    for (auto type : {game::ExperienceType::Object, game::ExperienceType::Bot, game::ExperienceType::Account})
        manager->AddExperience(type, 2147483647);
    int highestSlot = -1;
    for (game::DatabaseItem* item : db->Items()) {
        (void)db->GetItem(item->ID());
        if (auto* skin = dynamic_cast<game::ItemCollection*>(item)) (void)skin->GetShowableData();
        if (auto* weapon = dynamic_cast<game::WeaponItem*>(item)) {
            (void)weapon->GetShowableData();
            if (weapon->Index < 0 || weapon->Index > game::WeaponItem::kMaxIndex) __builtin_trap();
            highestSlot = std::max(highestSlot, weapon->Index);
            (void)db->GetSpeed(weapon->AnimationInex);
        }
    }
    for (const auto* type : db->ItemTypes()) (void)db->FilterItems(type);
    for (const auto& table : db->ExperienceTables()) (void)table.GetLevel(static_cast<float>(table.Max - 1));
    engine::Runtime::Reset();
    return 0;
}
