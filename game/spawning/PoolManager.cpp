/*
 * Hands out hidden copies of templates and takes them back into one free list per kind. A request
 * turns the name into a kind number, adds a copy if that kind's list is empty, and pops the oldest
 * copy whose object still exists. A returned item is hidden and filed by its Type(), so that name
 * has to match the template's. The number is an index into m_kinds, which is why kinds are only
 * ever appended.
 */
#include "game/spawning/PoolManager.h"

#include "engine/core/Engine.h"
#include "game/spawning/IPoolItem.h"

namespace game {

void PoolManager::Awake() {
    // Published before the first copies are made, because PoolItemBase::Awake takes its pool from
    // Instance().
    s_instance = engine::Ref<PoolManager>(this);
    InitDefaults();
}

void PoolManager::OnDestroy() {
    // A pool that has taken over since stays registered when an older one is destroyed.
    if (s_instance.get() == this) s_instance.reset();
}

void PoolManager::InitDefaults() {
    for (const DefaultItemStruct& data : m_defaultItems) {
        if (!data.templateObject) continue;
        // Registers the kind even when count is 0, so its list exists before its first copy.
        KindOf(data.type());
        for (int i = 0; i < data.count; ++i)
            if (IPoolItem* item = CreateItem(data)) AddItemToFree(item);
    }
}

const DefaultItemStruct* PoolManager::TryGetDefaultItemData(const std::string& type) const {
    for (const DefaultItemStruct& data : m_defaultItems)
        if (data.templateObject && data.templateObject->name() == type) return &data;
    return nullptr;
}

IPoolItem* PoolManager::CreateItem(const DefaultItemStruct& data) {
    return CreateItem(data.type(), *data.templateObject);
}

IPoolItem* PoolManager::CreateItem(const std::string& type, const engine::Prefab& templateObject) {
    engine::GameObject* copy = engine::Instantiate(templateObject);
    copy->SetName(type);
    ++m_created;
    auto* item = copy->GetComponent<IPoolItem>();
    copy->SetActive(false);
    return item;
}

PoolManager::Kind PoolManager::FindKind(const std::string& type) const {
    auto it = m_kindByName.find(type);
    return it == m_kindByName.end() ? kNoKind : it->second;
}

PoolManager::Kind PoolManager::FindKindByName(const std::string& type) {
    // String addresses are multiples of the alignment, so dividing first spreads them over the 8
    // cells: with an alignment of 8, address 4104 gives 513 and then cell 1.
    NameHint& hint = m_nameHints[(reinterpret_cast<uintptr_t>(&type) / alignof(std::string)) % m_nameHints.size()];
    if (hint.name == &type && m_kinds[hint.kind].type == type) return hint.kind;  // the same name as last time
    const Kind kind = FindKind(type);
    if (kind != kNoKind) hint = {&type, kind};
    return kind;
}

PoolManager::Kind PoolManager::KindOf(const std::string& type) {
    // With 3 kinds known, a new name gets number 3 and is appended at index 3; a known name keeps
    // its number.
    auto [it, added] = m_kindByName.try_emplace(type, static_cast<Kind>(m_kinds.size()));
    if (added) m_kinds.push_back({type, {}});
    return it->second;
}

PoolManager::Kind PoolManager::KindOfItem(const engine::GameObject* object, const std::string& type) {
    const uint32_t slot = object ? object->handle().slot : 0;
    if (object && slot < m_kindBySlot.size()) {
        // The slot may have been reused by another object since: the name decides.
        const Kind hint = m_kindBySlot[slot];
        if (hint < m_kinds.size() && m_kinds[hint].type == type) return hint;
    }
    const Kind kind = KindOf(type);
    if (object) {
        // Slots skipped over get kNoKind, which fails the range check above and so leads to the
        // lookup by name.
        if (slot >= m_kindBySlot.size()) m_kindBySlot.resize(slot + 1, kNoKind);
        m_kindBySlot[slot] = kind;
    }
    return kind;
}

void PoolManager::AddItemToFree(IPoolItem* item) {
    if (!item) return;
    engine::GameObject* object = item->PoolObject();
    if (object) object->SetActive(false);
    m_kinds[KindOfItem(object, item->Type())].free.PushBack({item, engine::Ref<engine::GameObject>(object)});
}

bool PoolManager::AddDefaultItem(const std::string& type) {
    const DefaultItemStruct* data = TryGetDefaultItemData(type);
    if (!data) return false;
    AddItemToFree(CreateItem(*data));
    return true;
}

engine::GameObject* PoolManager::GetPoolItem(const std::string& type) {
    Kind kind = FindKindByName(type);
    if (kind == kNoKind) {
        if (!AddDefaultItem(type)) return nullptr;
        kind = FindKind(type);
    }
    return GetPoolItem(kind);
}

engine::GameObject* PoolManager::GetPoolItem(Kind kind) {
    if (kind >= m_kinds.size()) return nullptr;
    if (m_kinds[kind].free.empty()) {
        // A copy of the name: growing may add kinds and move the lists.
        const std::string type = m_kinds[kind].type;
        if (!AddDefaultItem(type)) return nullptr;
    }
    // Taken only after growing, since a kind added there may move m_kinds and leave an earlier
    // reference dangling.
    auto& list = m_kinds[kind].free;
    while (!list.empty())
        if (engine::GameObject* object = list.PopFront().object.get()) return object;
    return nullptr;
}

void PoolManager::DeactivatePoolItem(IPoolItem* item) { AddItemToFree(item); }

void PoolManager::RemoveItem(IPoolItem* item) {
    if (!item) return;
    const Kind kind = FindKind(item->Type());
    if (kind == kNoKind) return;
    // A copy in use is in no free list, so nothing is erased for it.
    m_kinds[kind].free.EraseFirst([item](const FreeItem& f) { return f.item == item; });
}

size_t PoolManager::FreeCount(const std::string& type) const {
    const Kind kind = FindKind(type);
    return kind == kNoKind ? 0 : m_kinds[kind].free.size();
}

}  // namespace game
