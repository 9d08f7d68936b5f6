/*
 * Builds the small item database that progression tests run on and puts a manager on top of it. A
 * fixed JSON base is overlaid with the test's own content and passed through the regular loader,
 * so test data meets the same checks as other content given to it.
 */
#include "support/game/ProgressionFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/items/DatabaseLoader.h"
#include "game/progression/DatabaseManager.h"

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
    // Malformed JSON throws here, which the test framework reports as a failure of the running
    // test.
    nlohmann::json layer = nlohmann::json::parse(content);
    EXPECT_TRUE(layer.is_object() && layer.contains("items")) << "the test's content names its items";
    // Only top-level keys are swapped and nothing is merged: content with an "experienceTables"
    // holding just Account leaves no Object or Bot table.
    for (auto& [key, value] : layer.items()) root[key] = value;
    std::vector<ContentProblem> problems;
    std::shared_ptr<Database> db = DatabaseLoader::LoadJson(root, problems);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    EXPECT_NE(db, nullptr);
    return db;
}

// UseDatabase has to come first, as db is null until then.
DatabaseManager* ProgressionTest::NewManager(const char* objectName) {
    return engine::GameObject::Create(objectName)->AddComponent<DatabaseManager>(db);
}

}  // namespace game::testing
