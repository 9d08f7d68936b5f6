#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/items/ContentProblem.h"
#include "game/items/DatabaseItem.h"
#include "game/items/ExperienceTable.h"
#include "game/items/ItemClass.h"
#include "game/items/WeaponTypeBasedSpeedData.h"

namespace engine {
class Prefab;
}

namespace game {

class IItemType;
class ItemCategory;
class ItemCollection;
class ItemType;

// The game's authored content: every item, category and item type, the
// experience tables, the defaults of a new profile and a few global tuning
// values. It owns its records; nothing changes while the game runs except the
// records' showable-data caches. Lookups scan in list order, first match wins.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The shipped content (content/database.json), loaded and validated once
    // per process. On bad content every problem is logged and nullptr comes back.
    static std::shared_ptr<Database> LoadDefault();

    // ---- building (the loader, tests)
    ItemType* AddItemType(std::unique_ptr<ItemType> type);
    ItemCategory* AddCategory(std::unique_ptr<ItemCategory> category);
    template <class T>
    T* AddItem(std::unique_ptr<T> item) {
        T* raw = item.get();
        AdoptItem(std::move(item));
        return raw;
    }
    void AddExperienceTable(ExperienceTable table) { m_experienceTables.push_back(std::move(table)); }

    // ---- lookups
    DatabaseItem* GetItem(const std::string& id) const;
    ItemCategory* GetCategory(const std::string& id) const;
    ItemType* GetItemType(const std::string& id) const;
    // Items whose type is that very type object, in list order.
    std::vector<DatabaseItem*> FilterItems(const IItemType* type) const;
    // The same, each taken as a T. Content keeps only items of kind T under the
    // type (the validator refuses anything else); a stray item is logged and left out.
    template <class T>
    std::vector<T*> FilterItems(const IItemType* type) const;
    // Only the items of that type and exactly that class.
    template <class T>
    std::vector<T*> FilterItems(const IItemType* type, ItemClass itemLevel) const;
    const ExperienceTable* GetExperienceTable(ExperienceType type) const;
    // Running speed for a weapon kind: the first matching entry, else DefaultSpeed.
    float GetSpeed(WeaponAnimationIndex weaponAnimation) const;
    // Authoring: orders the items by Sorting (equal keys in any order).
    void SortItems();

    const std::vector<DatabaseItem*>& Items() const { return m_items; }
    const std::vector<ItemCategory*>& Categories() const { return m_categories; }
    const std::vector<ItemType*>& ItemTypes() const { return m_itemTypes; }
    const std::vector<ExperienceTable>& ExperienceTables() const { return m_experienceTables; }
    // The vehicle templates named in Cars that the registry holds.
    std::vector<engine::Prefab*> GetCars() const;

    ItemCategory* HeadCategory = nullptr;  // authored, not read by the game
    ItemCategory* BodyCategory = nullptr;  // authored, not read by the game
    ItemCategory* WeaponCategory = nullptr;
    std::string DefaultPlayerName = "Player";
    ItemCollection* DefaultSkin = nullptr;
    DatabaseItem* DefaultWeapon = nullptr;  // a weapon record
    std::vector<std::string> Cars;          // vehicle template names
    // Vibration lengths in milliseconds.
    int HitObjectVibrateForce = 30;
    int ExplosionVibrateForce = 100;
    int BotHitVibrateForce = 0;
    int BotDieVibrateForce = 150;
    int PlayerHitVibrateForce = 50;
    int PlayerDieVibrateForce = 250;
    float DefaultSpeed = 10.f;
    std::vector<WeaponTypeBasedSpeedData> WeaponTypeBasedSpeed;

private:
    void AdoptItem(std::unique_ptr<DatabaseItem> item);
    static void ReportWrongKind(const DatabaseItem& item, const std::type_info& wanted);

    std::vector<std::unique_ptr<ItemType>> m_ownedTypes;
    std::vector<std::unique_ptr<ItemCategory>> m_ownedCategories;
    std::vector<std::unique_ptr<DatabaseItem>> m_ownedItems;
    std::vector<ItemType*> m_itemTypes;
    std::vector<ItemCategory*> m_categories;
    std::vector<DatabaseItem*> m_items;
    std::vector<ExperienceTable> m_experienceTables;
};

template <class T>
std::vector<T*> Database::FilterItems(const IItemType* type) const {
    std::vector<T*> out;
    if (!type) return out;
    for (DatabaseItem* item : m_items) {
        if (item->Type() != type) continue;
        if (T* typed = dynamic_cast<T*>(item)) out.push_back(typed);
        else ReportWrongKind(*item, typeid(T));
    }
    return out;
}

template <class T>
std::vector<T*> Database::FilterItems(const IItemType* type, ItemClass itemLevel) const {
    std::vector<T*> out;
    if (!type) return out;
    for (DatabaseItem* item : m_items) {
        if (item->Type() != type || item->Class() != itemLevel) continue;
        if (T* typed = dynamic_cast<T*>(item)) out.push_back(typed);
        else ReportWrongKind(*item, typeid(T));
    }
    return out;
}

}  // namespace game
