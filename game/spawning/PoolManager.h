#pragma once
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/spawning/IPool.h"

namespace game {

class IPoolItem;

// One authored kind of the pool: its template and how many copies to make at the start.
struct DefaultItemStruct {
    engine::Ref<engine::Prefab> templateObject;
    int count = 0;
    std::string type() const { return templateObject ? templateObject->name() : std::string(); }
};

// Keeps ready, hidden copies of short-lived objects (projectiles, impacts,
// pop-ups, fragments) per kind, named by the template's name. Free copies are
// taken from the front and come back at the back; a kind that runs dry grows
// by one copy per request, only when it is in the authored list.
class PoolManager : public engine::Component, public IPool {
public:
    std::vector<DefaultItemStruct> m_defaultItems;  // authored

    static PoolManager* Instance() { return s_instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* GetPoolItem(const std::string& type) override;
    void DeactivatePoolItem(IPoolItem* item) override;
    void RemoveItem(IPoolItem* item);

    // Free copies of a kind (tests and tools).
    size_t FreeCount(const std::string& type) const;
    // Copies the pool has made since it started.
    size_t createdCount() const { return m_created; }

private:
    void InitDefaults();
    const DefaultItemStruct* TryGetDefaultItemData(const std::string& type) const;
    IPoolItem* CreateItem(const DefaultItemStruct& data);
    IPoolItem* CreateItem(const std::string& type, const engine::Prefab& templateObject);
    void AddItemToFree(IPoolItem* item);
    bool AddDefaultItem(const std::string& type);

    // Free lists hold the items' objects by handle, so a destroyed copy is never handed out.
    struct FreeItem {
        IPoolItem* item;
        engine::Ref<engine::GameObject> object;
    };
    std::unordered_map<std::string, std::deque<FreeItem>> m_freeItems;
    size_t m_created = 0;
    static inline engine::Ref<PoolManager> s_instance;
};

}  // namespace game
