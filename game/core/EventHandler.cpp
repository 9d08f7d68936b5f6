#include "game/core/EventHandler.h"

#include <algorithm>
#include <cctype>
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

struct Tables {
    std::unordered_map<std::string, HandlerList> simple;
    // Ordered like the game's object table: events in first-registration order.
    std::vector<std::pair<std::string, ObjectTable>> objects;
    std::unordered_map<std::string, size_t> objectIndex;
    uint64_t destroyedSeen = 0;
    std::function<void(const std::string&, bool)> trace;
};

Tables& T() {
    static Tables tables;
    return tables;
}

bool ValidName(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](unsigned char c) { return !std::isspace(c); });
}

bool Alive(const engine::GameObject* o) { return o && engine::Object::Resolve(o->handle()) == o; }

ObjectTable* FindObjectTable(const std::string& name) {
    Tables& t = T();
    auto it = t.objectIndex.find(name);
    return it == t.objectIndex.end() ? nullptr : &t.objects[it->second].second;
}

// Keeps only live scene objects, and only events that still have one.
void RebuildObjectTables() {
    Tables& t = T();
    std::vector<std::pair<std::string, ObjectTable>> kept;
    for (auto& [name, table] : t.objects) {
        ObjectTable fresh;
        for (auto& e : table.entries)
            if (e.object.alive()) {
                fresh.index[ObjectTable::Key(e.object.get())] = fresh.entries.size();
                fresh.entries.push_back(std::move(e));
            }
        if (!fresh.entries.empty()) kept.emplace_back(name, std::move(fresh));
    }
    t.objects = std::move(kept);
    t.objectIndex.clear();
    for (size_t i = 0; i < t.objects.size(); ++i) t.objectIndex[t.objects[i].first] = i;
}

// Runs the handler when its parameters accept the declared argument types.
void Visit(const EventListener& h, const EventType* const* types, void* const* args, size_t n) {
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

void RemoveFirstEqual(HandlerList& list, const EventListener& handler) {
    auto it = std::find_if(list.begin(), list.end(), [&](const HandlerPtr& p) { return *p == handler; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void EventHandler::RegisterEvent(const std::string& name, EventListener handler) {
    if (!ValidName(name)) return;
    T().simple[name].push_back(std::make_shared<const EventListener>(std::move(handler)));
}

void EventHandler::UnregisterEvent(const std::string& name, const EventListener& handler) {
    if (!ValidName(name)) return;
    auto& simple = T().simple;
    auto it = simple.find(name);
    if (it != simple.end()) RemoveFirstEqual(it->second, handler);
}

void EventHandler::RegisterEvent(engine::GameObject* scope, const std::string& name, EventListener handler) {
    if (!Alive(scope) || !ValidName(name)) return;
    Tables& t = T();
    ObjectTable* table = FindObjectTable(name);
    if (!table) {
        t.objectIndex[name] = t.objects.size();
        t.objects.emplace_back(name, ObjectTable{});
        table = &t.objects.back().second;
    }
    table->FindOrAdd(scope).handlers.push_back(std::make_shared<const EventListener>(std::move(handler)));
}

void EventHandler::UnregisterEvent(engine::GameObject* scope, const std::string& name, const EventListener& handler) {
    if (!Alive(scope) || !ValidName(name)) return;
    ObjectTable* table = FindObjectTable(name);
    if (!table) return;
    if (ObjectTable::Entry* e = table->Find(scope)) RemoveFirstEqual(e->handlers, handler);
}

void EventHandler::ExecuteGlobal(const std::string& name, const EventType* const* types, void* const* args, size_t n) {
    Tables& t = T();
    if (t.trace) t.trace(name, false);
    auto it = t.simple.find(name);
    if (it == t.simple.end()) return;
    // Lists are never removed, so the node stays put while handlers run;
    // the length is read once, so handlers added during the pass wait for the next one.
    HandlerList& list = it->second;
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        HandlerPtr h = list[i];  // keeps the handler alive if it unregisters itself
        Visit(*h, types, args, n);
    }
}

void EventHandler::ExecuteScoped(engine::GameObject* sender, const std::string& name, const EventType* const* types,
                                 void* const* args, size_t n) {
    Tables& t = T();
    if (t.trace) t.trace(name, true);
    ObjectTable* table = FindObjectTable(name);
    if (!table) return;
    if (Alive(sender)) {
        if (ObjectTable::Entry* e = table->Find(sender)) {
            HandlerList handlers = e->handlers;  // the table may be rebuilt by a nested execution
            for (const HandlerPtr& h : handlers) Visit(*h, types, args, n);
        }
    }
    // Scene objects destroyed since the last clean-up leave every event's table now.
    uint64_t destroyed = engine::Object::DestroyedCount();
    if (destroyed != t.destroyedSeen) {
        t.destroyedSeen = destroyed;
        RebuildObjectTables();
    }
}

size_t EventHandler::GlobalHandlerCount(const std::string& name) {
    auto it = T().simple.find(name);
    return it == T().simple.end() ? 0 : it->second.size();
}

bool EventHandler::HasGlobalEntry(const std::string& name) { return T().simple.count(name) > 0; }

size_t EventHandler::ScopedHandlerCount(engine::GameObject* scope, const std::string& name) {
    ObjectTable* table = FindObjectTable(name);
    if (!table || !scope) return 0;
    ObjectTable::Entry* e = table->Find(scope);
    return e ? e->handlers.size() : 0;
}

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
    t.destroyedSeen = engine::Object::DestroyedCount();
}

}  // namespace game
