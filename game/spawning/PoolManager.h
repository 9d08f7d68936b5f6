#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/spawning/IPool.h"
#include "game/spawning/PoolFreeList.h"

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
//
// Each kind gets a number on first sight. Asking by name costs one lookup; a
// caller that asks often may resolve the name once (KindOf) and ask by number.
// A returned copy finds its list again by the number it was filed under last
// (kept by its object's handle slot), checked against its name.
class PoolManager : public engine::Component, public IPool {
public:
    using Kind = uint32_t;
    static constexpr Kind kNoKind = ~Kind(0);

    std::vector<DefaultItemStruct> m_defaultItems;  // authored

    static PoolManager* Instance() { return s_instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* GetPoolItem(const std::string& type) override;
    // The same by the kind's number from KindOf (kNoKind or an unknown number: none).
    engine::GameObject* GetPoolItem(Kind kind);
    // The number of a kind; a kind not seen yet gets an empty free list. Numbers
    // stay the same for the pool's life.
    Kind KindOf(const std::string& type);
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
    Kind FindKind(const std::string& type) const;
    Kind FindKindByName(const std::string& type);
    Kind KindOfItem(const engine::GameObject* object, const std::string& type);

    // Free lists hold the items' objects by handle, so a destroyed copy is never handed out.
    struct FreeItem {
        IPoolItem* item;
        engine::Ref<engine::GameObject> object;
    };
    struct KindList {
        std::string type;
        PoolFreeList<FreeItem> free;
    };
    std::vector<KindList> m_kinds;  // by Kind
    std::unordered_map<std::string, Kind> m_kindByName;
    std::vector<Kind> m_kindBySlot;  // the kind a copy was last filed under, by its object's handle slot
    // Callers ask with their template's name, the same string every time: its
    // address finds the kind without hashing (only compared, never read).
    struct NameHint {
        const std::string* name = nullptr;
        Kind kind = kNoKind;
    };
    std::array<NameHint, 8> m_nameHints;
    size_t m_created = 0;
    static inline engine::Ref<PoolManager> s_instance;
};

}  // namespace game
