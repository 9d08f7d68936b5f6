#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

namespace detail {
ObjectSlots g_objectSlots;
}

namespace {

using Slot = detail::ObjectSlot;

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    // A min-heap: a new object takes the lowest free slot, so the table (and
    // every cache indexed by slot) stays as small as the objects alive at once.
    std::vector<uint32_t> freeSlots;
    uint64_t nextId = 1;
    uint64_t destroyed = 0;
};

// The table is never destroyed: objects held by process-wide caches (shared
// meshes, materials, registered assets) are released during static
// destruction, in an order no cache can control, and each of them still needs
// its slot. It is freed with the process.
ObjectTable& Table() {
    static ObjectTable* table = new ObjectTable;
    return *table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    m_instanceId = table.nextId++;
    uint32_t slot;
    if (!table.freeSlots.empty()) {
        std::pop_heap(table.freeSlots.begin(), table.freeSlots.end(), std::greater<>());
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
        detail::g_objectSlots = {table.slots.data(), static_cast<uint32_t>(table.slots.size())};
    }
    table.slots[slot].object = this;
    m_handle = ObjectHandle{slot, table.slots[slot].generation};
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[m_handle.slot];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    table.freeSlots.push_back(m_handle.slot);
    std::push_heap(table.freeSlots.begin(), table.freeSlots.end(), std::greater<>());
    ++table.destroyed;
}

uint64_t Object::DestroyedCount() { return Table().destroyed; }

}  // namespace engine
