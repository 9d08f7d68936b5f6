#include "game/core/EventHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace game {

using HandlerList = std::vector<EventListener>;

// The scene objects registered for one scoped event, in the order they were
// first added, with an index by handle so that an execution finds the
// sender's list without walking the others.
struct EventObjectTable {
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
    size_t FindOrAdd(engine::GameObject* o) {
        auto [it, added] = index.try_emplace(Key(o), entries.size());
        if (added) entries.push_back({engine::Ref<engine::GameObject>(o), {}});
        return it->second;
    }
};

namespace {

struct Tables {
    // Every name ever registered, executed or resolved: channels
    // never go away, so pointers to them stay valid.
    std::unordered_map<std::string, std::unique_ptr<EventChannel>> channels;
    // The scoped tables, events in first-registration order.
    std::vector<std::pair<EventChannel*, std::unique_ptr<EventObjectTable>>> objects;
    uint64_t destroyedSeen = 0;
    std::function<void(const std::string&, bool)> trace;
    // Function bodies of handlers unregistered during an execution (one of
    // them may be running), kept until the outermost execution ends.
    std::vector<std::shared_ptr<const void>> graveyard;
    std::vector<EventChannel*> holed;  // global lists with empty slots
    bool scopedHoled = false;          // some scoped list has empty slots
};

Tables& T() {
    static Tables tables;
    static const bool resettable = engine::ProcessState::AddReset(&EventHandler::ResetForTests);
    (void)resettable;
    return tables;
}

bool ValidName(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](unsigned char c) { return !std::isspace(c); });
}

bool Alive(const engine::GameObject* o) { return o && engine::Object::Resolve(o->handle()) == o; }

EventChannel* Existing(const std::string& name) {
    auto& channels = T().channels;
    auto it = channels.find(name);
    return it == channels.end() ? nullptr : it->second.get();
}

EventObjectTable* ObjectsOf(const std::string& name) {
    EventChannel* channel = Existing(name);
    return channel ? channel->objects : nullptr;
}

// Keeps only live scene objects, and only events that still have one.
void RebuildObjectTables() {
    Tables& t = T();
    std::vector<std::pair<EventChannel*, std::unique_ptr<EventObjectTable>>> kept;
    for (auto& [channel, table] : t.objects) {
        auto fresh = std::make_unique<EventObjectTable>();
        for (auto& e : table->entries)
            if (e.object.alive()) {
                fresh->index[EventObjectTable::Key(e.object.get())] = fresh->entries.size();
                fresh->entries.push_back(std::move(e));
            }
        channel->objects = nullptr;
        if (fresh->entries.empty()) continue;
        channel->objects = fresh.get();
        kept.emplace_back(channel, std::move(fresh));
    }
    t.objects = std::move(kept);
}

}  // namespace

EventChannel* EventHandler::Intern(const std::string& name) {
    Tables& t = T();
    auto [it, added] = t.channels.try_emplace(name);
    if (added) {
        it->second = std::make_unique<EventChannel>();
        it->second->name = name;
    }
    return it->second.get();
}

void EventHandler::Settle() {
    s_settle = false;
    Tables& t = T();
    auto hole = [](const EventListener& h) { return h.empty(); };
    for (EventChannel* channel : t.holed) {
        std::erase_if(channel->global, hole);
        channel->holed = false;
    }
    t.holed.clear();
    if (t.scopedHoled) {
        for (auto& [channel, table] : t.objects)
            for (auto& e : table->entries) std::erase_if(e.handlers, hole);
        t.scopedHoled = false;
    }
    t.graveyard.clear();
}

// While an execution runs, a removed handler leaves an empty slot behind (so
// the next handler keeps its turn and no list moves under a running pass);
// its function body lives on until the outermost execution ends.
void EventHandler::RemoveFirstEqual(std::vector<EventListener>& list, const EventListener& handler,
                                    EventChannel* global) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const EventListener& h) { return !h.empty() && h == handler; });
    if (it == list.end()) return;
    Tables& t = T();
    if (s_depth == 0) {
        list.erase(it);
        return;
    }
    t.graveyard.push_back(std::move(it->m_function));
    *it = EventListener{};
    if (global) {
        if (!global->holed) t.holed.push_back(global);
        global->holed = true;
    } else {
        t.scopedHoled = true;
    }
    s_settle = true;
}

void EventHandler::RegisterEvent(const std::string& name, EventListener handler) {
    if (!ValidName(name)) return;
    EventChannel* channel = Intern(name);
    channel->hasGlobalEntry = true;
    channel->global.push_back(std::move(handler));
}

void EventHandler::UnregisterEvent(const std::string& name, const EventListener& handler) {
    if (!ValidName(name)) return;
    EventChannel* channel = Existing(name);
    if (channel) RemoveFirstEqual(channel->global, handler, channel);
}

void EventHandler::RegisterEvent(engine::GameObject* scope, const std::string& name, EventListener handler) {
    if (!Alive(scope) || !ValidName(name)) return;
    Tables& t = T();
    EventChannel* channel = Intern(name);
    if (!channel->objects) {
        t.objects.emplace_back(channel, std::make_unique<EventObjectTable>());
        channel->objects = t.objects.back().second.get();
    }
    EventObjectTable& table = *channel->objects;
    table.entries[table.FindOrAdd(scope)].handlers.push_back(std::move(handler));
}

void EventHandler::UnregisterEvent(engine::GameObject* scope, const std::string& name, const EventListener& handler) {
    if (!Alive(scope) || !ValidName(name)) return;
    EventObjectTable* table = ObjectsOf(name);
    if (!table) return;
    if (EventObjectTable::Entry* e = table->Find(scope)) RemoveFirstEqual(e->handlers, handler, nullptr);
}

EventChannel* EventHandler::Channel(const std::string& name) { return ValidName(name) ? Intern(name) : nullptr; }

EventChannel* EventHandler::FindExecutedSlow(const char* name) {
    if (!name) return nullptr;  // a null name has no entry
    // A name met for the first time gets its (empty) channel, so that the
    // next execution under these characters finds it at once.
    EventChannel* channel = Channel(name);
    if (channel) s_executed[ExecutedIndex(name)] = ExecutedName{name, channel};
    return channel;
}

void EventHandler::Trace(const char* name, bool scoped) {
    Tables& t = T();
    if (t.trace) t.trace(name ? std::string(name) : std::string(), scoped);
}

void EventHandler::Visit(const EventListener& h, const EventParams& declared, void* const* args) {
    if (h.targetGone()) return;
    if (h.signature() == declared.signature) {  // the same types: nothing to convert
        h.Invoke(args);
        return;
    }
    const EventParams& params = h.params();
    if (params.count != declared.count) return;
    void* converted[6];
    void* actual[6];
    for (size_t i = 0; i < declared.count; ++i) {
        const EventType* want = params.types[i];
        const EventType* have = declared.types[i];
        if (want == have) {
            actual[i] = args[i];
            continue;
        }
        // A reference type may reach a base class or interface it was declared to
        // convert to; a value type matches only itself (and is no pointer to read).
        if (!have->isPointer || !want->isPointer) return;
        if (!EventConversions::Convert(have, want, *static_cast<void**>(args[i]), &converted[i])) return;
        actual[i] = &converted[i];
    }
    h.Invoke(actual);
}

void EventHandler::ExecuteScoped(engine::GameObject* sender, const char* name, const EventParams& declared,
                                 void* const* args) {
    Tables& t = T();
    if (s_tracing) Trace(name, true);
    EventChannel* channel = FindExecuted(name);
    if (!channel || !channel->objects) return;
    {
        Pass pass;
        // Tables are not rebuilt while a pass runs, but the table's entries
        // and the sender's list may grow (and move) under nested executions:
        // both are re-read by index. Handlers added meanwhile wait for the next pass.
        EventObjectTable* table = channel->objects;
        if (Alive(sender)) {
            auto it = table->index.find(EventObjectTable::Key(sender));
            if (it != table->index.end()) {
                const size_t entry = it->second;
                const size_t count = table->entries[entry].handlers.size();
                for (size_t i = 0; i < count && i < table->entries[entry].handlers.size(); ++i) {
                    const EventListener& h = table->entries[entry].handlers[i];
                    if (!h.empty()) Visit(h, declared, args);
                }
            }
        }
    }
    // Scene objects destroyed since the last clean-up leave every event's table
    // now (once no execution is walking them).
    uint64_t destroyed = engine::Object::DestroyedCount();
    if (s_depth == 0 && destroyed != t.destroyedSeen) {
        t.destroyedSeen = destroyed;
        RebuildObjectTables();
    }
}

size_t EventHandler::GlobalHandlerCount(const std::string& name) {
    EventChannel* channel = Existing(name);
    if (!channel) return 0;
    return static_cast<size_t>(std::count_if(channel->global.begin(), channel->global.end(),
                                             [](const EventListener& h) { return !h.empty(); }));
}

bool EventHandler::HasGlobalEntry(const std::string& name) {
    EventChannel* channel = Existing(name);
    return channel && channel->hasGlobalEntry;
}

size_t EventHandler::ScopedObjectCount(const std::string& name) {
    EventObjectTable* table = ObjectsOf(name);
    return table ? table->entries.size() : 0;
}

std::vector<std::string> EventHandler::ScopedEventNames() {
    std::vector<std::string> out;
    for (auto& [channel, table] : T().objects) out.push_back(channel->name);
    return out;
}

void EventHandler::SetTraceListener(std::function<void(const std::string&, bool)> listener) {
    s_tracing = static_cast<bool>(listener);
    T().trace = std::move(listener);
}

void EventHandler::ResetForTests() {
    Tables& t = T();
    // Channels stay (values keep pointers to theirs); what they hold goes.
    for (auto& [name, channel] : t.channels) {
        channel->global.clear();
        channel->hasGlobalEntry = false;
        channel->holed = false;
        channel->objects = nullptr;
    }
    t.objects.clear();
    t.graveyard.clear();
    t.holed.clear();
    t.scopedHoled = false;
    s_settle = false;
    t.trace = nullptr;  // a listener usually captures a test's own state
    s_tracing = false;
    t.destroyedSeen = engine::Object::DestroyedCount();
}

}  // namespace game
