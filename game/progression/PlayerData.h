#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/progression/PlayerExperience.h"

namespace game {

class DatabaseManager;
class IInventoryItem;
class IItemCategory;

// The profile: what is equipped in each category, what is unlocked, the
// current skin, experience and stat points. Stored as JSON text (ToJson /
// FromJson) with the members in the order below; the item database is reached
// through the scene's DatabaseManager.
class PlayerData {
public:
    // ---- stored, in this order
    std::vector<std::string> m_items;       // item id per category; "" = nothing equipped
    std::vector<std::string> m_categories;  // parallel to m_items, each id at most once
    std::vector<PlayerExperience> m_experiences;
    std::vector<PlayerExperience> m_freeStats;
    std::vector<PlayerExperience> m_usedStats;
    std::vector<std::string> m_unlockedItems;
    std::string m_currentSkinId;

    // The item id stored for the category; none when the category is not in the profile.
    std::optional<std::string> GetItem(const std::string& categoryId) const;
    // Replaces the category's item in place, or appends the category. An empty id equips nothing.
    void AddItem(const std::string& categoryId, const std::string& itemId);
    void UnequipCategory(const std::string& categoryId);
    void UnlockItem(const std::string& itemId);
    void LockItem(const std::string& itemId);
    bool IsUnlocked(const std::string& itemId) const;
    void SetSkin(const std::string& id) { m_currentSkinId = id; }
    const std::string& GetSkin() const { return m_currentSkinId; }
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    // Entry index resolved through the database: false (both null) outside 0..ItemCount-1.
    bool TryGetItem(int index, IItemCategory*& category, IInventoryItem*& item);

    // The count of the kind's experience; adds an entry of 0 when there is none.
    float GetExperience(ExperienceType type);
    // Adds count, capped at max, and one free stat point per level gained in the kind's table.
    void AddExperience(ExperienceType type, int count, int max);
    void AddStat(ExperienceType type, int count);
    // One free point becomes `count` used points.
    void UseStat(ExperienceType type, int count);
    int GetFreeStats(ExperienceType type) const;
    int GetUsedStats(ExperienceType type) const;

    // The stored text: {"m_items":[...],...,"m_currentSkinId":"..."}, kinds as integers.
    std::string ToJson() const;
    // Reads the stored text. Missing lists read as empty. Text that is not a
    // JSON object gives none and says why in `error`; otherwise every entry
    // that can stand is kept and each one that cannot (an unknown experience
    // type, a negative count, the unmatched tail of the parallel lists, a
    // duplicate) is left out and named in `dropped`.
    static std::optional<PlayerData> FromJson(const std::string& text, std::string* error = nullptr,
                                              std::vector<std::string>* dropped = nullptr);

    // The manager whose database resolves ids; found in the scene when not set.
    void SetDatabaseManager(DatabaseManager* manager);
    DatabaseManager* databaseManager();

    bool operator==(const PlayerData& other) const;

private:
    PlayerExperience& Entry(std::vector<PlayerExperience>& list, ExperienceType type, int initialCount);

    engine::Ref<DatabaseManager> m_databaseManager;  // not stored
};

}  // namespace game
