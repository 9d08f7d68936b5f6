// The encrypted item storage file: a damaged, cut or foreign file loads as
// false and leaves the items as they were. The decrypted form is fuzzed on
// its own too, since random bytes seldom get past the cipher's padding.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "game/items/Database.h"
#include "game/items/DatabaseLoader.h"
#include "game/progression/ItemGraphFormatter.h"
#include "game/progression/ItemStorage.h"

namespace {
std::shared_ptr<game::Database> SmallDatabase() {
    std::vector<game::ContentProblem> problems;
    return game::DatabaseLoader::LoadText(R"({
      "itemTypes": [{"id": "skin", "name": "Skin"}, {"id": "weapon", "name": "Weapon"}, {"id": "body", "name": "Body"}],
      "categories": [{"id": "Body", "name": "Body", "itemTypes": ["body"]},
                     {"id": "Weapon", "name": "Weapon", "itemTypes": ["weapon"]}],
      "items": [
        {"kind": "part", "id": "body_a", "name": "Armour", "type": "body"},
        {"kind": "skin", "id": "skin_a", "name": "Soldier", "type": "skin", "hp": 100, "parts": [{"category": "Body", "item": "body_a"}]},
        {"kind": "weapon", "id": "pistol", "name": "Pistol", "type": "weapon", "index": 0, "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light"}
      ],
      "experienceTables": [
        {"type": "Object", "max": 10, "levels": [{"from": 0, "to": 10}]},
        {"type": "Bot", "max": 10, "levels": [{"from": 0, "to": 10}]},
        {"type": "Account", "max": 10, "levels": [{"from": 0, "to": 10}]}
      ],
      "weaponCategory": "Weapon", "defaultSkin": "skin_a", "defaultWeapon": "pistol"
    })",
                                          problems);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("fuzz-storage-" + std::to_string(::getpid()));
    static const std::shared_ptr<game::Database> db = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Off);
        // A fixed test key and vector (AES-128), given the way players give theirs.
        ::setenv("TOPDOWN_STORAGE_KEY", "AAECAwQFBgcICQoLDA0ODw==", 1);
        ::setenv("TOPDOWN_STORAGE_IV", "EBESExQVFhcYGRobHB0eHw==", 1);
        fs::create_directories(dir / "ItemStorage");
        return SmallDatabase();
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The plaintext form on its own.
    auto items = game::ItemGraphFormatter().Deserialize(bytes, *db);
    if (items) {
        std::string again = game::ItemGraphFormatter().Serialize(*items);
        if (again != bytes) __builtin_trap();  // one form per list of items
    }

    // The file as it lies on disk, read through the cipher.
    {
        std::ofstream out(dir / "ItemStorage" / "fuzz", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    game::ItemStorage storage("fuzz", db, dir);
    auto before = storage.Items();
    if (!storage.Load() && storage.Items() != before) __builtin_trap();
    return 0;
}
