#include "game/progression/PlayerData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/progression/DatabaseManager.h"

namespace game {
namespace {

using ojson = nlohmann::ordered_json;

ojson ExperienceList(const std::vector<PlayerExperience>& list) {
    ojson out = ojson::array();
    for (const PlayerExperience& e : list) {
        ojson entry = ojson::object();
        entry["type"] = static_cast<int32_t>(e.type);
        entry["count"] = e.count;
        out.push_back(std::move(entry));
    }
    return out;
}

// Each reader returns false with a reason when the member has the wrong shape.
bool ReadStrings(const ojson& root, const char* key, std::vector<std::string>& out, std::string& why) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return true;  // missing lists read as empty
    if (!it->is_array()) {
        why = std::string(key) + " is not a list";
        return false;
    }
    for (const ojson& v : *it) {
        if (v.is_null()) out.emplace_back();  // an empty entry
        else if (v.is_string()) out.push_back(v.get<std::string>());
        else {
            why = std::string(key) + " holds something that is not text";
            return false;
        }
    }
    return true;
}

bool ReadExperiences(const ojson& root, const char* key, std::vector<PlayerExperience>& out, std::string& why) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return true;
    if (!it->is_array()) {
        why = std::string(key) + " is not a list";
        return false;
    }
    for (const ojson& v : *it) {
        if (!v.is_object()) {
            why = std::string(key) + " holds an entry that is not an object";
            return false;
        }
        PlayerExperience e;
        auto type = v.find("type");
        auto count = v.find("count");
        if (type != v.end()) {
            if (!type->is_number_integer() || type->get<int64_t>() < 0 || type->get<int64_t>() > 3) {
                why = std::string(key) + " holds an unknown experience type";
                return false;
            }
            e.type = static_cast<ExperienceType>(type->get<int32_t>());
        }
        if (count != v.end()) {
            if (!count->is_number_integer() || count->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                count->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                why = std::string(key) + " holds a count that is not a 32-bit whole number";
                return false;
            }
            e.count = count->get<int32_t>();
        }
        out.push_back(e);
    }
    return true;
}

const PlayerExperience* FindEntry(const std::vector<PlayerExperience>& list, ExperienceType type) {
    for (const PlayerExperience& e : list)
        if (e.type == type) return &e;
    return nullptr;
}

}  // namespace

std::optional<std::string> PlayerData::GetItem(const std::string& categoryId) const {
    for (size_t i = 0; i < m_categories.size() && i < m_items.size(); ++i)
        if (m_categories[i] == categoryId) return m_items[i];
    return std::nullopt;
}

void PlayerData::AddItem(const std::string& categoryId, const std::string& itemId) {
    for (size_t i = 0; i < m_categories.size() && i < m_items.size(); ++i)
        if (m_categories[i] == categoryId) {
            m_items[i] = itemId;
            return;
        }
    m_items.push_back(itemId);
    m_categories.push_back(categoryId);
}

void PlayerData::UnequipCategory(const std::string& categoryId) {
    for (size_t i = 0; i < m_categories.size() && i < m_items.size(); ++i)
        if (m_categories[i] == categoryId) {
            m_items[i].clear();
            return;
        }
}

void PlayerData::UnlockItem(const std::string& itemId) {
    if (!IsUnlocked(itemId)) m_unlockedItems.push_back(itemId);
}

void PlayerData::LockItem(const std::string& itemId) {
    auto it = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), itemId);
    if (it != m_unlockedItems.end()) m_unlockedItems.erase(it);
}

bool PlayerData::IsUnlocked(const std::string& itemId) const {
    return std::find(m_unlockedItems.begin(), m_unlockedItems.end(), itemId) != m_unlockedItems.end();
}

bool PlayerData::TryGetItem(int index, IItemCategory*& category, IInventoryItem*& item) {
    category = nullptr;
    item = nullptr;
    if (index < 0 || index >= ItemCount() || static_cast<size_t>(index) >= m_categories.size()) return false;
    DatabaseManager* manager = databaseManager();
    if (manager && manager->Database) {
        category = manager->Database->GetCategory(m_categories[static_cast<size_t>(index)]);
        item = manager->Database->GetItem(m_items[static_cast<size_t>(index)]);
    }
    return true;
}

PlayerExperience& PlayerData::Entry(std::vector<PlayerExperience>& list, ExperienceType type, int initialCount) {
    for (PlayerExperience& e : list)
        if (e.type == type) return e;
    list.push_back({type, initialCount});
    return list.back();
}

float PlayerData::GetExperience(ExperienceType type) {
    return static_cast<float>(Entry(m_experiences, type, 0).count);
}

void PlayerData::AddExperience(ExperienceType type, int count, int max) {
    PlayerExperience& entry = Entry(m_experiences, type, 0);
    DatabaseManager* manager = databaseManager();
    const ExperienceTable* table =
        manager && manager->Database ? manager->Database->GetExperienceTable(type) : nullptr;
    int oldLevel = table ? table->GetLevel(static_cast<float>(entry.count)) : 0;
    // In 64 bits so that a huge gain cannot wrap around before the cap.
    entry.count = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(entry.count) + count, max));
    int newLevel = table ? table->GetLevel(static_cast<float>(entry.count)) : 0;
    if (newLevel - oldLevel >= 1) AddStat(type, newLevel - oldLevel);
}

void PlayerData::AddStat(ExperienceType type, int count) { Entry(m_freeStats, type, 0).count += count; }

void PlayerData::UseStat(ExperienceType type, int count) {
    AddStat(type, -1);
    Entry(m_usedStats, type, 0).count += count;
}

int PlayerData::GetFreeStats(ExperienceType type) const {
    const PlayerExperience* e = FindEntry(m_freeStats, type);
    return e ? e->count : 0;
}

int PlayerData::GetUsedStats(ExperienceType type) const {
    const PlayerExperience* e = FindEntry(m_usedStats, type);
    return e ? e->count : 0;
}

std::string PlayerData::ToJson() const {
    ojson root = ojson::object();
    root["m_items"] = m_items;
    root["m_categories"] = m_categories;
    root["m_experiences"] = ExperienceList(m_experiences);
    root["m_freeStats"] = ExperienceList(m_freeStats);
    root["m_usedStats"] = ExperienceList(m_usedStats);
    root["m_unlockedItems"] = m_unlockedItems;
    root["m_currentSkinId"] = m_currentSkinId;
    return root.dump();
}

std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<PlayerData> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    ojson root = ojson::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("the text is not JSON");
    if (!root.is_object()) return fail("the text is not a JSON object");
    PlayerData data;
    if (!ReadStrings(root, "m_items", data.m_items, why) || !ReadStrings(root, "m_categories", data.m_categories, why) ||
        !ReadExperiences(root, "m_experiences", data.m_experiences, why) ||
        !ReadExperiences(root, "m_freeStats", data.m_freeStats, why) ||
        !ReadExperiences(root, "m_usedStats", data.m_usedStats, why) ||
        !ReadStrings(root, "m_unlockedItems", data.m_unlockedItems, why))
        return fail(why);
    if (auto skin = root.find("m_currentSkinId"); skin != root.end() && !skin->is_null()) {
        if (!skin->is_string()) return fail("m_currentSkinId is not text");
        data.m_currentSkinId = skin->get<std::string>();
    }
    // Items and categories go in pairs; a profile where they do not cannot be equipped.
    if (data.m_items.size() != data.m_categories.size())
        return fail("m_items has " + std::to_string(data.m_items.size()) + " entries but m_categories has " +
                    std::to_string(data.m_categories.size()));
    return data;
}

void PlayerData::SetDatabaseManager(DatabaseManager* manager) { m_databaseManager = manager; }

DatabaseManager* PlayerData::databaseManager() {
    if (!m_databaseManager) m_databaseManager = engine::FindObjectOfType<DatabaseManager>();
    return m_databaseManager.get();
}

bool PlayerData::operator==(const PlayerData& o) const {
    return m_items == o.m_items && m_categories == o.m_categories && m_experiences == o.m_experiences &&
           m_freeStats == o.m_freeStats && m_usedStats == o.m_usedStats && m_unlockedItems == o.m_unlockedItems &&
           m_currentSkinId == o.m_currentSkinId;
}

}  // namespace game
