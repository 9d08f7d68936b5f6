#include "game/core/EventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <unordered_map>

namespace game {
namespace {

using HandlerPtr = std::shared_ptr<const EventListener>;
using HandlerList = std::vector<HandlerPtr>;

// The scene objects registered for one scoped event, in the order they were
// first added, with an index by handle so that an execution finds the
// sender's list without walking the others.
struct ObjectTable {
    struct Entry {
        engine::Ref<engine::GameObject> object;
        HandlerList handlers;
    };
    std::vector<Entry> entries;
    std::unordered_map<uint64_t, size_t> index;

    static uint64_t Key(const engine::GameObject* o) {
        engine::ObjectHandle h = o->handle();
        return (static_cast<uint64_t>(h.slot) << 32) | h.generation;
    }
    Entry* Find(const engine::GameObject* o) {
        auto it = index.find(Key(o));
        return it == index.end() ? nullptr : &entries[it->second];
    }
    Entry& FindOrAdd(engine::GameObject* o) {
        if (Entry* e = Find(o)) return *e;
        index[Key(o)] = entries.size();
        entries.push_back({engine::Ref<engine::GameObject>(o), {}});
        return entries.back();
    }
};

// Event names resolved by where their characters live: the game passes
// constants and members whose buffers stay put, so after the first execution
// a name costs one compare instead of a hash. The characters are compared
// too, so a reused buffer holding another name only misses.
template <class V> class NameCache {
public:
    // Found: true and the value (which may be null: the name has no table).
    bool Find(const char* p, size_t n, V*& value) const {
        const Slot& s = m_slots[Index(p)];
        if (s.key != p || s.name.size() != n || std::memcmp(p, s.name.data(), n) != 0) return false;
        value = s.value;
        return true;
    }
    void Store(const char* p, size_t n, V* value) {
        Slot& s = m_slots[Index(p)];
        s.key = p;
        s.name.assign(p, n);
        s.value = value;
    }
    void Clear() {
        for (Slot& s : m_slots) s = Slot{};
    }

private:
    struct Slot {
        const char* key = nullptr;
        std::string name;
        V* value = nullptr;
    };
    static size_t Index(const char* p) { return (reinterpret_cast<uintptr_t>(p) >> 3) % kSlots; }
    static constexpr size_t kSlots = 509;
    std::array<Slot, kSlots> m_slots;
};

struct Tables {
    std::unordered_map<std::string, HandlerList> simple;
    // Ordered like the game's object table: events in first-registration order.
    std::vector<std::pair<std::string, std::unique_ptr<ObjectTable>>> objects;
    std::unordered_map<std::string, size_t> objectIndex;
    uint64_t destroyedSeen = 0;
    std::function<void(const std::string&, bool)> trace;
    NameCache<HandlerList> simpleNames;
    NameCache<ObjectTable> objectNames;
    // While executions run, unregistered handlers wait here (a handler may
    // remove itself or the next one) and the object tables are not rebuilt.
    int depth = 0;
    std::vector<HandlerPtr> graveyard;
    std::vector<HandlerList*> holed;  // global lists with removed slots left null
};

Tables& T() {
    static Tables tables;
    static const bool resettable = engine::ProcessState::AddReset(&EventHandler::ResetForTests);
    (void)resettable;
    return tables;
}

// Marks one execution; the outermost one's end frees what was unregistered
// meanwhile and drops the scene objects destroyed since the last clean-up.
struct ExecutionScope {
    Tables& t;
    explicit ExecutionScope(Tables& tables) : t(tables) { ++t.depth; }
    ~ExecutionScope() {
        if (--t.depth > 0) return;
        for (HandlerList* list : t.holed) std::erase(*list, nullptr);
        t.holed.clear();
        t.graveyard.clear();
    }
};

HandlerList* FindSimple(const char* name, size_t size) {
    Tables& t = T();
    HandlerList* list = nullptr;
    if (t.simpleNames.Find(name, size, list)) return list;
    auto it = t.simple.find(std::string(name, size));
    list = it == t.simple.end() ? nullptr : &it->second;  // nodes stay put
    t.simpleNames.Store(name, size, list);
    return list;
}

bool ValidName(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](unsigned char c) { return !std::isspace(c); });
}

bool Alive(const engine::GameObject* o) { return o && engine::Object::Resolve(o->handle()) == o; }

ObjectTable* FindObjectTable(const char* name, size_t size) {
    Tables& t = T();
    ObjectTable* table = nullptr;
    if (t.objectNames.Find(name, size, table)) return table;
    auto it = t.objectIndex.find(std::string(name, size));
    table = it == t.objectIndex.end() ? nullptr : t.objects[it->second].second.get();
    t.objectNames.Store(name, size, table);
    return table;
}
ObjectTable* FindObjectTable(const std::string& name) { return FindObjectTable(name.data(), name.size()); }

// Keeps only live scene objects, and only events that still have one.
void RebuildObjectTables() {
    Tables& t = T();
    std::vector<std::pair<std::string, std::unique_ptr<ObjectTable>>> kept;
    for (auto& [name, table] : t.objects) {
        auto fresh = std::make_unique<ObjectTable>();
        for (auto& e : table->entries)
            if (e.object.alive()) {
                fresh->index[ObjectTable::Key(e.object.get())] = fresh->entries.size();
                fresh->entries.push_back(std::move(e));
            }
        if (!fresh->entries.empty()) kept.emplace_back(name, std::move(fresh));
    }
    t.objects = std::move(kept);
    t.objectNames.Clear();
    t.objectIndex.clear();
    for (size_t i = 0; i < t.objects.size(); ++i) t.objectIndex[t.objects[i].first] = i;
}

// Runs the handler when its parameters accept the declared argument types.
void Visit(const EventListener& h, const EventSignature* signature, const EventType* const* types, void* const* args,
           size_t n) {
    if (h.signature() == signature) {  // the same types: nothing to convert
        if (!h.targetGone()) h.Invoke(args);
        return;
    }
    const auto& params = h.params();
    if (params.size() != n || h.targetGone()) return;
    void* converted[6];
    void* actual[6];
    for (size_t i = 0; i < n; ++i) {
        if (params[i] == types[i]) {
            actual[i] = args[i];
            continue;
        }
        // A reference type may reach a base class or interface it was declared to
        // convert to; a value type matches only itself (and is no pointer to read).
        if (!types[i]->isPointer || !params[i]->isPointer) return;
        if (!EventConversions::Convert(types[i], params[i], *static_cast<void**>(args[i]), &converted[i])) return;
        actual[i] = &converted[i];
    }
    h.Invoke(actual);
}

// While an execution walks a global list, the removed handler leaves a null
// behind (so the next handler keeps its turn) and lives on until the
// outermost execution ends (it may be the one running).
void RemoveFirstEqual(HandlerList& list, const EventListener& handler, bool global) {
    auto it = std::find_if(list.begin(), list.end(), [&](const HandlerPtr& p) { return p && *p == handler; });
    if (it == list.end()) return;
    Tables& t = T();
    if (t.depth > 0) {
        t.graveyard.push_back(std::move(*it));
        if (global) {
            t.holed.push_back(&list);
            return;
        }
    }
    list.erase(it);
}

}  // namespace

void EventHandler::RegisterEvent(const std::string& name, EventListener handler) {
    if (!ValidName(name)) return;
    Tables& t = T();
    auto [it, added] = t.simple.try_emplace(name);
    if (added) t.simpleNames.Clear();  // a name remembered as having no list now has one
    it->second.push_back(std::make_shared<const EventListener>(std::move(handler)));
}

void EventHandler::UnregisterEvent(const std::string& name, const EventListener& handler) {
    if (!ValidName(name)) return;
    auto& simple = T().simple;
    auto it = simple.find(name);
    if (it != simple.end()) RemoveFirstEqual(it->second, handler, true);
}

void EventHandler::RegisterEvent(engine::GameObject* scope, const std::string& name, EventListener handler) {
    if (!Alive(scope) || !ValidName(name)) return;
    Tables& t = T();
    ObjectTable* table = FindObjectTable(name);
    if (!table) {
        t.objectIndex[name] = t.objects.size();
        t.objects.emplace_back(name, std::make_unique<ObjectTable>());
        table = t.objects.back().second.get();
        t.objectNames.Clear();
    }
    table->FindOrAdd(scope).handlers.push_back(std::make_shared<const EventListener>(std::move(handler)));
}

void EventHandler::UnregisterEvent(engine::GameObject* scope, const std::string& name, const EventListener& handler) {
    if (!Alive(scope) || !ValidName(name)) return;
    ObjectTable* table = FindObjectTable(name);
    if (!table) return;
    if (ObjectTable::Entry* e = table->Find(scope)) RemoveFirstEqual(e->handlers, handler, false);
}

void EventHandler::ExecuteGlobal(const char* name, size_t size, const EventSignature* signature,
                                 const EventType* const* types, void* const* args, size_t n) {
    Tables& t = T();
    if (t.trace) t.trace(std::string(name, size), false);
    HandlerList* list = FindSimple(name, size);
    if (!list) return;
    ExecutionScope scope(t);
    // Lists are never removed, so the node stays put while handlers run;
    // the length is read once, so handlers added during the pass wait for
    // the next one. A handler unregistered meanwhile lives on in the graveyard.
    const size_t count = list->size();
    for (size_t i = 0; i < count && i < list->size(); ++i) {
        if (const EventListener* h = (*list)[i].get()) Visit(*h, signature, types, args, n);
    }
}

void EventHandler::ExecuteScoped(engine::GameObject* sender, const char* name, size_t size,
                                 const EventSignature* signature, const EventType* const* types, void* const* args,
                                 size_t n) {
    Tables& t = T();
    if (t.trace) t.trace(std::string(name, size), true);
    ObjectTable* table = FindObjectTable(name, size);
    if (!table) return;
    {
        ExecutionScope scope(t);
        if (Alive(sender)) {
            if (ObjectTable::Entry* e = table->Find(sender)) {
                // The handlers as they stand now: nested executions may add or
                // remove some (the removed stay alive in the graveyard).
                std::array<const EventListener*, 16> fixed;
                std::vector<const EventListener*> more;
                const size_t count = e->handlers.size();
                const EventListener** snapshot = fixed.data();
                if (count > fixed.size()) {
                    more.resize(count);
                    snapshot = more.data();
                }
                for (size_t i = 0; i < count; ++i) snapshot[i] = e->handlers[i].get();
                for (size_t i = 0; i < count; ++i) Visit(*snapshot[i], signature, types, args, n);
            }
        }
    }
    // Scene objects destroyed since the last clean-up leave every event's table
    // now (once no execution is walking them).
    uint64_t destroyed = engine::Object::DestroyedCount();
    if (t.depth == 0 && destroyed != t.destroyedSeen) {
        t.destroyedSeen = destroyed;
        RebuildObjectTables();
    }
}

size_t EventHandler::GlobalHandlerCount(const std::string& name) {
    auto it = T().simple.find(name);
    if (it == T().simple.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](auto& p) { return p != nullptr; }));
}

bool EventHandler::HasGlobalEntry(const std::string& name) { return T().simple.count(name) > 0; }

size_t EventHandler::ScopedObjectCount(const std::string& name) {
    ObjectTable* table = FindObjectTable(name);
    return table ? table->entries.size() : 0;
}

std::vector<std::string> EventHandler::ScopedEventNames() {
    std::vector<std::string> out;
    for (auto& [name, table] : T().objects) out.push_back(name);
    return out;
}

void EventHandler::SetTraceListener(std::function<void(const std::string&, bool)> listener) {
    T().trace = std::move(listener);
}

void EventHandler::ResetForTests() {
    Tables& t = T();
    t.simple.clear();
    t.objects.clear();
    t.objectIndex.clear();
    t.simpleNames.Clear();
    t.objectNames.Clear();
    t.graveyard.clear();
    t.holed.clear();
    t.trace = nullptr;  // a listener usually captures a test's own state
    t.destroyedSeen = engine::Object::DestroyedCount();
}

}  // namespace game
