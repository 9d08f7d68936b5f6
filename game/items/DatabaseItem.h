#pragma once
#include <string>

#include "game/items/IInventoryItem.h"
#include "game/items/IStoreItem.h"

namespace game {

class Database;
class ItemType;

// The base of every item; used as is for single skin parts.
class DatabaseItem : public IInventoryItem, public IStoreItem {
public:
    DatabaseItem(std::string id, std::string name, ItemType* type, ItemClass itemClass = ItemClass::Super,
                 int level = 0);
    ~DatabaseItem() override;
    DatabaseItem(const DatabaseItem&) = delete;
    DatabaseItem& operator=(const DatabaseItem&) = delete;

    const std::string& ID() const override { return m_id; }
    const std::string& Name() const override { return m_name; }
    IItemType* Type() const override;
    int Level() const override { return m_level; }
    ItemClass Class() const override { return m_itemClass; }

    ItemType* GetItemType() const { return m_type; }
    // How content names this kind of record: "part", "skin" or "weapon".
    virtual const char* KindName() const { return "part"; }

    // The database this record belongs to (set when it is added to one).
    const Database* database() const { return m_database; }

    int Sorting = 0;

protected:
    // Authoring tools only (a weapon record copied back from the shooter's list).
    void SetName(std::string name) { m_name = std::move(name); }

private:
    friend class Database;
    std::string m_id;
    std::string m_name;
    ItemType* m_type;
    ItemClass m_itemClass;
    int m_level;
    const Database* m_database = nullptr;
};

}  // namespace game
