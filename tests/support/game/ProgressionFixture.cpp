/*
 * Builds the item database and the settings folder that progression tests run on. A test first
 * lays its JSON over a fixed base and loads it through the real loader, then may open a private
 * folder, and last makes a manager, which reads both. The folder is emptied before use and deleted
 * in TearDown.
 */
#include "support/game/ProgressionFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/items/DatabaseLoader.h"
#include "game/progression/DatabaseManager.h"
#include "support/ProcessId.h"

namespace game::testing {

std::shared_ptr<Database> SmallProgressionDatabase(const std::string& content) {
    nlohmann::json root = nlohmann::json::parse(R"({
      "itemTypes": [{"id": "head", "name": "Head"}, {"id": "body", "name": "Body"},
                    {"id": "skin", "name": "Skin"}, {"id": "weapon", "name": "Weapon"}],
      "categories": [{"id": "Head", "name": "Head", "itemTypes": ["head"]},
                     {"id": "Body", "name": "Body", "itemTypes": ["body"]},
                     {"id": "Weapon", "name": "Weapon", "itemTypes": ["weapon"]}],
      "experienceTables": [
        {"type": "Object", "max": 1000, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 250}, {"from": 250, "to": 1000}]},
        {"type": "Bot", "max": 1000, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 250}, {"from": 250, "to": 1000}]},
        {"type": "Account", "max": 1000, "levels": [{"from": 0, "to": 100}, {"from": 100, "to": 250}, {"from": 250, "to": 1000}]}
      ],
      "weaponCategory": "Weapon", "defaultSkin": "skin_a", "defaultWeapon": "pistol"
    })");
    nlohmann::json layer = nlohmann::json::parse(content);
    // ASSERT macros need a void function, so a failure here is recorded and loading still goes on.
    EXPECT_TRUE(layer.is_object() && layer.contains("items")) << "the test's content names its items";
    for (auto& [key, value] : layer.items()) root[key] = value;
    std::vector<ContentProblem> problems;
    std::shared_ptr<Database> db = DatabaseLoader::LoadJson(root, problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    EXPECT_NE(db, nullptr);
    return db;
}

void ProgressionTest::UseSoldierInPrivateFolder(const std::string& prefix) {
    // The ids skin_a and pistol must match defaultSkin and defaultWeapon in the base.
    UseDatabase(R"({"items": [
        {"kind": "part", "id": "head_a", "name": "Helmet", "type": "head"},
        {"kind": "skin", "id": "skin_a", "name": "Soldier", "type": "skin", "hp": 100,
         "parts": [{"category": "Head", "item": "head_a"}]},
        {"kind": "weapon", "id": "pistol", "name": "Pistol", "type": "weapon", "index": 0,
         "animation": "Handgun", "magazine": 12, "reloadTime": 1, "ammo": "Light"}]})");
    UsePrivateFolder(prefix);
}

void ProgressionTest::UsePrivateFolder(const std::string& prefix) {
    // The suite's name is not part of the path, so same-named tests of two suites in one process
    // share a folder. Clearing it first keeps one from reading what another, or an interrupted
    // run, left behind.
    dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(ProcessId()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
}

void ProgressionTest::TearDown() {
    // Tests that opened no folder have an empty path and nothing to remove.
    if (!dir.empty()) std::filesystem::remove_all(dir);
}

// Needs `db` set by then, and the folder opened beforehand if the profile is to come from it.
DatabaseManager* ProgressionTest::NewManager(const char* objectName) {
    return engine::GameObject::Create(objectName)->AddComponent<DatabaseManager>(db);
}

}  // namespace game::testing
