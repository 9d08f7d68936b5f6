/*
 * Holds the player's progress and converts it to and from JSON. Equipped items sit in two parallel
 * vectors, where m_items[i] belongs to m_categories[i], so the two must grow together. Experience
 * and stat points are lists with one entry per type, added by Entry when first needed.
 * AddExperience turns levels gained into free points through AddStat, and UseStat draws on them.
 * FromJson upholds the same rules by dropping stored entries that would break them.
 */
#include "game/progression/PlayerData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/SceneQueries.h"
#include "engine/platform/SafeJson.h"
#include "game/items/Database.h"
#include "game/items/ItemCategory.h"
#include "game/progression/DatabaseManager.h"

namespace game {
namespace {

using ojson = nlohmann::ordered_json;

// Types are stored as numbers, so the enumerator values are part of the save format: renumbering
// them would change the meaning of existing profiles.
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

// Unlike Entry, adds nothing when the type is absent, which lets const readers use it. The pointer
// is valid only until the list changes.
const PlayerExperience* FindEntry(const std::vector<PlayerExperience>& list, ExperienceType type) {
    for (const PlayerExperience& e : list)
        if (e.type == type) return &e;
    return nullptr;
}

// The readers keep every entry that can stand and name each one they drop in
// `dropped` (the caller warns about each), so one bad entry never costs the
// player the rest of the profile.
using Dropped = std::vector<std::string>;

std::string Shown(const ojson& v) {
    // With the default error handler, dump throws on bytes that are not UTF-8, and a mere warning
    // text would then abort the load.
    std::string text = v.dump(-1, ' ', false, ojson::error_handler_t::replace);
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// A member that must be a list: nullptr when missing, null (read as empty) or of another kind (dropped).
const ojson* ListMember(const ojson& root, const char* key, Dropped& dropped) {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
        dropped.push_back(std::string(key) + " (" + Shown(*it) + " is not a list)");
        return nullptr;
    }
    return &*it;
}

// Keeps the stored order and the first of equal ids. LockItem relies on ids being unique, as it
// erases a single occurrence.
void ReadUnlocked(const ojson& root, std::vector<std::string>& out, Dropped& dropped) {
    const char* key = "m_unlockedItems";
    const ojson* list = ListMember(root, key, dropped);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const ojson& v = (*list)[i];
        std::string place = std::string(key) + "[" + std::to_string(i) + "]";
        if (!v.is_string()) dropped.push_back(place + " (" + Shown(v) + " is not an id)");
        else if (std::find(out.begin(), out.end(), v.get<std::string>()) != out.end())
            dropped.push_back(place + " (\"" + v.get<std::string>() + "\" is unlocked twice)");
        else out.push_back(v.get<std::string>());
    }
}

// The two parallel lists, pair by pair: an item that is not text becomes an
// empty entry; a pair without a category id, with a category already listed,
// or without its partner (the longer list's tail) is dropped.
void ReadEquipped(const ojson& root, PlayerData& data, Dropped& dropped) {
    const ojson* items = ListMember(root, "m_items", dropped);
    const ojson* categories = ListMember(root, "m_categories", dropped);
    // A missing list counts as length 0, so the other list has no partners at all and is reported
    // as a tail.
    size_t itemCount = items ? items->size() : 0, categoryCount = categories ? categories->size() : 0;
    // With 3 items and 2 categories, two pairs are read and the report names "m_items[2..]" with 1
    // entry.
    size_t pairs = std::min(itemCount, categoryCount);
    for (size_t i = 0; i < pairs; ++i) {
        const ojson& item = (*items)[i];
        const ojson& category = (*categories)[i];
        std::string place = "m_categories[" + std::to_string(i) + "]";
        if (!category.is_string() || category.get_ref<const std::string&>().empty()) {
            dropped.push_back(place + " (" + Shown(category) + " is not a category id) with its item");
            continue;
        }
        const std::string& id = category.get_ref<const std::string&>();
        // Tests whether the optional is set, not its text: a category whose slot is empty still
        // counts as listed.
        if (data.GetItem(id)) {
            dropped.push_back(place + " (category \"" + id + "\" is listed twice) with its item");
            continue;
        }
        std::string itemId;
        // Only the item is lost here; the pair is still added, with an empty id. A null item is
        // the ordinary empty slot and goes unreported.
        if (item.is_string()) itemId = item.get<std::string>();
        else if (!item.is_null())
            dropped.push_back("m_items[" + std::to_string(i) + "] (" + Shown(item) + " is not an id; left empty)");
        data.m_items.push_back(std::move(itemId));
        data.m_categories.push_back(id);
    }
    if (itemCount > pairs)
        dropped.push_back("m_items[" + std::to_string(pairs) + "..] (" + std::to_string(itemCount - pairs) +
                          " entries without a category)");
    if (categoryCount > pairs)
        dropped.push_back("m_categories[" + std::to_string(pairs) + "..] (" + std::to_string(categoryCount - pairs) +
                          " entries without an item)");
}

void ReadExperiences(const ojson& root, const char* key, std::vector<PlayerExperience>& out, Dropped& dropped) {
    const ojson* list = ListMember(root, key, dropped);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const ojson& v = (*list)[i];
        std::string place = std::string(key) + "[" + std::to_string(i) + "]";
        if (!v.is_object()) {
            dropped.push_back(place + " (" + Shown(v) + " is not an entry)");
            continue;
        }
        PlayerExperience e;
        auto type = v.find("type");
        auto count = v.find("count");
        // A missing type or count is not an error; the entry keeps its default for that field.
        if (type != v.end()) {
            // The range is checked before the cast to the enum. An unsigned number too large for
            // int64_t turns negative in the conversion, so it is rejected as well.
            if (!type->is_number_integer() || type->get<int64_t>() < 0 || type->get<int64_t>() > 3) {
                dropped.push_back(place + " (unknown experience type " + Shown(*type) + ")");
                continue;
            }
            e.type = static_cast<ExperienceType>(type->get<int32_t>());
        }
        if (count != v.end()) {
            // A count is never negative; one past the 32-bit range is not a count either.
            constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
            // The parser stores non-negative integers as unsigned, so those are compared unsigned.
            // 2147483647 passes; 2147483648, -1 and 1.5 are dropped.
            bool isCount = count->is_number_unsigned() ? count->get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                                       : count->is_number_integer() && count->get<int64_t>() >= 0 &&
                                                             count->get<int64_t>() <= kMax;
            if (!isCount) {
                dropped.push_back(place + " (count " + Shown(*count) + " is not a count from 0 to 2147483647)");
                continue;
            }
            e.count = count->get<int32_t>();
        }
        // Checked after validation, so a bad entry does not block a later good one of the same
        // type; among good ones the first wins.
        if (FindEntry(out, e.type)) {
            dropped.push_back(place + " (a second entry for the same experience type)");
            continue;
        }
        out.push_back(e);
    }
}

}  // namespace

// No value means the category has no slot; an empty string means it has one with nothing equipped.
std::optional<std::string> PlayerData::GetItem(const std::string& categoryId) const {
    for (size_t i = 0; i < m_categories.size() && i < m_items.size(); ++i)
        if (m_categories[i] == categoryId) return m_items[i];
    return std::nullopt;
}

// Replaces the item of a known category in place; otherwise appends to both vectors so that their
// indices stay matched.
void PlayerData::AddItem(const std::string& categoryId, const std::string& itemId) {
    for (size_t i = 0; i < m_categories.size() && i < m_items.size(); ++i)
        if (m_categories[i] == categoryId) {
            m_items[i] = itemId;
            return;
        }
    m_items.push_back(itemId);
    m_categories.push_back(categoryId);
}

// Clears the text but keeps the slot, so the indices of other pairs, which TryGetItem takes, do
// not shift.
void PlayerData::UnequipCategory(const std::string& categoryId) {
    for (size_t i = 0; i < m_categories.size() && i < m_items.size(); ++i)
        if (m_categories[i] == categoryId) {
            m_items[i].clear();
            return;
        }
}

// The check keeps ids unique, so unlocking twice changes nothing.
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

// True only says that the index names a slot. Both pointers are still null when there is no
// manager or database, so test them before use.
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

// The initial count applies only to a newly added entry. The returned reference is invalidated
// when a later push_back makes the same list reallocate, so don't keep it across another Entry
// call on that list.
PlayerExperience& PlayerData::Entry(std::vector<PlayerExperience>& list, ExperienceType type, int initialCount) {
    for (PlayerExperience& e : list)
        if (e.type == type) return e;
    list.push_back({type, initialCount});
    return list.back();
}

// Reading an unseen type adds a zero entry, which is then saved and also counts in operator==. A
// float holds whole numbers exactly only up to 16777216; larger counts may be rounded.
float PlayerData::GetExperience(ExperienceType type) { return static_cast<float>(Entry(m_experiences, type, 0).count); }

void PlayerData::AddExperience(ExperienceType type, int count, int max) {
    PlayerExperience& entry = Entry(m_experiences, type, 0);
    DatabaseManager* manager = databaseManager();
    // Without a table both levels are 0, so experience still accumulates but grants no points.
    const ExperienceTable* table = manager && manager->Database ? manager->Database->GetExperienceTable(type) : nullptr;
    int oldLevel = table ? table->GetLevel(static_cast<float>(entry.count)) : 0;
    // In 64 bits so that a huge gain cannot wrap around before the cap; never below nothing.
    entry.count = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(entry.count) + count, 0, std::max(max, 0)));
    int newLevel = table ? table->GetLevel(static_cast<float>(entry.count)) : 0;
    // A gain may cross several levels at once: from level 2 to 5 adds 3 free points. A drop in
    // level takes none back.
    if (newLevel - oldLevel >= 1) AddStat(type, newLevel - oldLevel);
}

namespace {
// Stat points stay within 0 .. INT_MAX whatever is added (a wrap would be saved).
int SaturatedCount(int count, int add) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(count) + add, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void PlayerData::AddStat(ExperienceType type, int count) {
    PlayerExperience& entry = Entry(m_freeStats, type, 0);
    entry.count = SaturatedCount(entry.count, count);
}

void PlayerData::UseStat(ExperienceType type, int count) {
    // The free count stops at 0 and nothing here reports that, so check GetFreeStats before
    // calling.
    AddStat(type, -1);
    PlayerExperience& entry = Entry(m_usedStats, type, 0);
    entry.count = SaturatedCount(entry.count, count);
}

int PlayerData::GetFreeStats(ExperienceType type) const {
    const PlayerExperience* e = FindEntry(m_freeStats, type);
    return e ? e->count : 0;
}

int PlayerData::GetUsedStats(ExperienceType type) const {
    const PlayerExperience* e = FindEntry(m_usedStats, type);
    return e ? e->count : 0;
}

// The keys must match those FromJson looks up; ordered_json writes them in the order they are
// assigned here.
std::string PlayerData::ToJson() const {
    ojson root = ojson::object();
    root["m_items"] = m_items;
    root["m_categories"] = m_categories;
    root["m_experiences"] = ExperienceList(m_experiences);
    root["m_freeStats"] = ExperienceList(m_freeStats);
    root["m_usedStats"] = ExperienceList(m_usedStats);
    root["m_unlockedItems"] = m_unlockedItems;
    root["m_currentSkinId"] = m_currentSkinId;
    // Ids are the player's own text: bytes that are not UTF-8 must not stop the save.
    return root.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

// Fails only when the text does not parse or is not an object; other damage costs just the entries
// concerned, and "{}" gives a default profile. On failure error is set and dropped is left
// untouched; on success it is the other way round.
std::optional<PlayerData> PlayerData::FromJson(const std::string& text, std::string* error,
                                               std::vector<std::string>* dropped) {
    ojson root;
    std::string why;
    if (!engine::SafeJson::Parse(text, root, &why)) {
        if (error) *error = "the text is not readable: " + why;
        return std::nullopt;
    }
    if (!root.is_object()) {
        if (error) *error = "the text is not a JSON object";
        return std::nullopt;
    }
    Dropped drops;
    PlayerData data;
    ReadEquipped(root, data, drops);
    ReadExperiences(root, "m_experiences", data.m_experiences, drops);
    ReadExperiences(root, "m_freeStats", data.m_freeStats, drops);
    ReadExperiences(root, "m_usedStats", data.m_usedStats, drops);
    ReadUnlocked(root, data.m_unlockedItems, drops);
    if (auto skin = root.find("m_currentSkinId"); skin != root.end() && !skin->is_null()) {
        if (skin->is_string()) data.m_currentSkinId = skin->get<std::string>();
        else drops.push_back("m_currentSkinId (" + Shown(*skin) + " is not an id)");
    }
    // Replaces the caller's list even when nothing was dropped, so old reports do not linger.
    if (dropped) *dropped = std::move(drops);
    return data;
}

void PlayerData::SetDatabaseManager(DatabaseManager* manager) { m_databaseManager = manager; }

// Looked up on first need and then kept; a search that finds nothing is repeated on the next call.
DatabaseManager* PlayerData::databaseManager() {
    if (!m_databaseManager) m_databaseManager = engine::FindObjectOfType<DatabaseManager>();
    return m_databaseManager.get();
}

// Order matters: the same unlocks gained in another sequence compare unequal. The manager
// reference is left out, as it is not part of the saved profile.
bool PlayerData::operator==(const PlayerData& o) const {
    return m_items == o.m_items && m_categories == o.m_categories && m_experiences == o.m_experiences &&
           m_freeStats == o.m_freeStats && m_usedStats == o.m_usedStats && m_unlockedItems == o.m_unlockedItems &&
           m_currentSkinId == o.m_currentSkinId;
}

}  // namespace game
