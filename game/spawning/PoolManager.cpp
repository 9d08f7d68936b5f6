/*
 * Serves pooled copies from one queue per kind. Awake publishes the instance and fills the queues
 * from the authored list. GetPoolItem takes from the front, making a copy first when the queue is
 * empty, and leaves activation to the caller. DeactivatePoolItem hides a returned copy and appends
 * it. Copies in use are in no queue, so the pool meets them again only when they are handed back.
 */
#include "game/spawning/PoolManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/spawning/IPoolItem.h"

namespace game {

void PoolManager::Awake() {
    // Must come before InitDefaults, because the copies made there look the pool up through
    // Instance() in PoolItemBase::Awake.
    s_instance = engine::Ref<PoolManager>(this);
    InitDefaults();
}

void PoolManager::OnDestroy() {
    // Another pool may have taken over the instance since, and its handle must survive this one's
    // destruction.
    if (s_instance.get() == this) s_instance.reset();
}

void PoolManager::InitDefaults() {
    for (const DefaultItemStruct& data : m_defaultItems) {
        if (!data.templateObject) continue;
        m_freeItems[data.type()];
        for (int i = 0; i < data.count; ++i)
            if (IPoolItem* item = CreateItem(data)) AddItemToFree(item);
    }
}

const DefaultItemStruct* PoolManager::TryGetDefaultItemData(const std::string& type) const {
    for (const DefaultItemStruct& data : m_defaultItems)
        if (data.templateObject && data.type() == type) return &data;
    return nullptr;
}

IPoolItem* PoolManager::CreateItem(const DefaultItemStruct& data) {
    return CreateItem(data.type(), *data.templateObject);
}

IPoolItem* PoolManager::CreateItem(const std::string& type, const engine::Prefab& templateObject) {
    engine::GameObject* copy = engine::Instantiate(templateObject);
    // The name is also the key: PoolItemBase::Type() returns it, so renaming a copy later would
    // send it to another kind's queue.
    copy->SetName(type);
    ++m_created;
    auto* item = copy->GetComponent<IPoolItem>();
    copy->SetActive(false);
    return item;
}

// IPoolItem is not itself a Component, so this casts across to the object's other base; an item
// that is no component gives nullptr.
static engine::GameObject* ObjectOf(IPoolItem* item) {
    auto* component = dynamic_cast<engine::Component*>(item);
    return component ? component->gameObject() : nullptr;
}

void PoolManager::AddItemToFree(IPoolItem* item) {
    if (!item) return;
    engine::GameObject* object = ObjectOf(item);
    if (object) object->SetActive(false);
    m_freeItems[item->Type()].push_back({item, engine::Ref<engine::GameObject>(object)});
}

bool PoolManager::AddDefaultItem(const std::string& type) {
    const DefaultItemStruct* data = TryGetDefaultItemData(type);
    if (!data) return false;
    AddItemToFree(CreateItem(*data));
    return true;
}

engine::GameObject* PoolManager::GetPoolItem(const std::string& type) {
    auto it = m_freeItems.find(type);
    if (it == m_freeItems.end() || it->second.empty()) {
        if (!AddDefaultItem(type)) return nullptr;
        // Looked up again because adding the copy can insert into the map, which may invalidate
        // the old iterator.
        it = m_freeItems.find(type);
    }
    auto& list = it->second;
    // Entries whose object is gone are dropped on the way: a queue of one dead and one live copy
    // yields the live one and ends empty.
    while (!list.empty()) {
        FreeItem front = list.front();
        list.pop_front();
        if (engine::GameObject* object = front.object.get()) return object;
    }
    return nullptr;
}

void PoolManager::DeactivatePoolItem(IPoolItem* item) { AddItemToFree(item); }

void PoolManager::RemoveItem(IPoolItem* item) {
    if (!item) return;
    auto it = m_freeItems.find(item->Type());
    if (it == m_freeItems.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [item](const FreeItem& f) { return f.item == item; });
    if (found != list.end()) list.erase(found);
}

size_t PoolManager::FreeCount(const std::string& type) const {
    auto it = m_freeItems.find(type);
    return it == m_freeItems.end() ? 0 : it->second.size();
}

}  // namespace game
