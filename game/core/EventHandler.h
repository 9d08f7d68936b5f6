#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/EventChannel.h"
#include "game/core/EventConversions.h"
#include "game/core/EventListener.h"
#include "game/core/EventType.h"

namespace engine {
class GameObject;
}

namespace game {

// The game's synchronous publish/subscribe hub. Events are named by strings
// and carry 0 to 6 typed arguments; an execution runs, in registration order,
// the handlers whose parameter types accept the declared argument types.
// Global events reach every handler under the name; scoped events only the
// handlers registered for the sender scene object. The tables live for the
// whole process.
class EventHandler {
public:
    // ---- global
    static void RegisterEvent(const std::string& name, EventListener handler);
    static void UnregisterEvent(const std::string& name, const EventListener& handler);
    template <class T, class C, class... P>
    static void RegisterEvent(const std::string& name, T* target, void (C::*method)(P...)) {
        static_assert(sizeof...(P) <= 6, "events carry at most 6 arguments");
        RegisterEvent(name, EventListener::Bind(target, method));
    }
    template <class T, class C, class... P>
    static void UnregisterEvent(const std::string& name, T* target, void (C::*method)(P...)) {
        UnregisterEvent(name, EventListener::Bind(target, method));
    }

    // ---- scoped to a scene object
    static void RegisterEvent(engine::GameObject* scope, const std::string& name, EventListener handler);
    static void UnregisterEvent(engine::GameObject* scope, const std::string& name, const EventListener& handler);
    template <class T, class C, class... P>
    static void RegisterEvent(engine::GameObject* scope, const std::string& name, T* target, void (C::*method)(P...)) {
        static_assert(sizeof...(P) <= 6, "events carry at most 6 arguments");
        RegisterEvent(scope, name, EventListener::Bind(target, method));
    }
    template <class T, class C, class... P>
    static void UnregisterEvent(engine::GameObject* scope, const std::string& name, T* target,
                                void (C::*method)(P...)) {
        UnregisterEvent(scope, name, EventListener::Bind(target, method));
    }

    // ---- execution. The declared types are the argument types as written
    // (string literals count as std::string); name them explicitly to declare
    // a base type: ExecuteEvent<ItemCategory*, DatabaseItem*>(name, category, item).
    template <class... Ts>
    static void ExecuteEvent(const std::string& name, const Ts&... args) {
        ExecuteEvent<Ts...>(name.c_str(), args...);
    }
    template <class... Ts>
    static void ExecuteEvent(engine::GameObject* sender, const std::string& name, const Ts&... args) {
        ExecuteEvent<Ts...>(sender, name.c_str(), args...);
    }
    // The same for a name given as characters (the EVENTS constants): no
    // string is built for the call.
    template <class... Ts>
    static void ExecuteEvent(const char* name, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 6, "events carry at most 6 arguments");
        if (s_tracing) Trace(name, false);
        EventChannel* channel = FindExecuted(name);
        if (!channel || channel->global.empty()) return;
        std::tuple<Declared<Ts>...> values(args...);
        RunGlobal(*channel, values, std::index_sequence_for<Ts...>{});
    }
    template <class... Ts>
    static void ExecuteEvent(engine::GameObject* sender, const char* name, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 6, "events carry at most 6 arguments");
        std::tuple<Declared<Ts>...> values(args...);
        RunScoped(sender, name, values, std::index_sequence_for<Ts...>{});
    }

    // ---- resolved names. The channel of a name, made on first request and
    // kept for the whole process (null for a blank name); a value that
    // announces itself often resolves its name once and executes on it.
    static EventChannel* Channel(const std::string& name);
    template <class... Ts>
    static void ExecuteEvent(EventChannel& channel, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 6, "events carry at most 6 arguments");
        if (s_tracing) Trace(channel.name.c_str(), false);
        if (channel.global.empty()) return;
        std::tuple<Declared<Ts>...> values(args...);
        RunGlobal(channel, values, std::index_sequence_for<Ts...>{});
    }

    // ---- inspection (tests, tools)
    static size_t GlobalHandlerCount(const std::string& name);
    static bool HasGlobalEntry(const std::string& name);
    // Scene objects in an event's object table, live or not, in table order.
    static size_t ScopedObjectCount(const std::string& name);
    static std::vector<std::string> ScopedEventNames();
    // Called with every execution's name (scoped or not) before its handlers run.
    static void SetTraceListener(std::function<void(const std::string& name, bool scoped)> listener);
    // Empties both tables. Tests only: the game never clears the bus.
    static void ResetForTests();

private:
    template <class T>
    using Declared =
        std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                           std::string, std::decay_t<T>>;

    // One execution pass; the outermost one's end drops the slots that
    // handlers unregistered meanwhile (also when a handler throws).
    struct Pass {
        Pass() { ++s_depth; }
        ~Pass() {
            if (--s_depth == 0 && s_settle) Settle();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    };

    template <class Tuple, size_t... I>
    static void RunGlobal(EventChannel& channel, Tuple& values, std::index_sequence<I...> seq) {
        // A lone handler taking exactly the declared types (a value and the
        // widget showing it) is called without the walk: nothing is read
        // after the call, so whatever it registers or removes meanwhile
        // needs no protection here.
        if (channel.global.size() == 1) {
            const EventListener& h = channel.global.front();
            if (auto call = h.Direct<std::tuple_element_t<I, Tuple>...>()) {
                if (!h.m_hasLife || !h.targetGone()) call(h, std::get<I>(values)...);
                return;
            }
        }
        RunGlobalList(channel, values, seq);
    }
    template <class Tuple, size_t... I>
    static void RunGlobalList(EventChannel& channel, Tuple& values, std::index_sequence<I...>) {
        // A handler whose method takes exactly the declared types, by value
        // or by const reference, is called with the arguments as they are;
        // the others are matched by type (and their arguments converted) out of line.
        Pass pass;
        // The length is read once: handlers added during the pass wait for
        // the next one. Slots are re-read by index, since the list may grow
        // (and move) while a handler runs; it never shrinks during a pass.
        std::vector<EventListener>& list = channel.global;
        const size_t count = list.size();
        const EventCallType* byValue = &kEventCallType<std::tuple_element_t<I, Tuple>...>;
        const EventCallType* byRef = &kEventCallType<const std::tuple_element_t<I, Tuple>&...>;
        for (size_t i = 0; i < count; ++i) {
            const EventListener& h = list[i];
            if (h.m_callType == byValue) [[likely]] {
                if (!h.m_hasLife || !h.targetGone()) [[likely]]
                    h.DirectAs<std::tuple_element_t<I, Tuple>...>()(h, std::get<I>(values)...);
            } else if (h.m_callType == byRef) {
                if (!h.m_hasLife || !h.targetGone())
                    h.DirectAs<const std::tuple_element_t<I, Tuple>&...>()(h, std::get<I>(values)...);
            } else if (!h.empty()) {
                void* args[sizeof...(I) + 1] = {static_cast<void*>(&std::get<I>(values))..., nullptr};
                Visit(h, kEventParams<std::tuple_element_t<I, Tuple>...>, args);
            }
        }
    }
    template <class Tuple, size_t... I>
    static void RunScoped(engine::GameObject* sender, const char* name, Tuple& values, std::index_sequence<I...>) {
        void* args[sizeof...(I) + 1] = {static_cast<void*>(&std::get<I>(values))..., nullptr};
        ExecuteScoped(sender, name, kEventParams<std::tuple_element_t<I, Tuple>...>, args);
    }

    // Runs the handler when its parameters accept the declared argument types.
    static void Visit(const EventListener& h, const EventParams& declared, void* const* args);
    static void ExecuteScoped(engine::GameObject* sender, const char* name, const EventParams& declared,
                              void* const* args);
    // Executed names are remembered by the address of their characters, and
    // the characters are compared with the remembered channel's name each
    // time (a buffer may hold another name by now). Every executed name gets
    // a channel, so a remembered entry is never stale: channels live forever.
    struct ExecutedName {
        const char* key;
        EventChannel* channel;
    };
    static constexpr size_t kExecutedNames = 512;
    static size_t ExecutedIndex(const char* name) { return (reinterpret_cast<uintptr_t>(name) >> 3) % kExecutedNames; }
    static EventChannel* FindExecuted(const char* name) {
        const ExecutedName& e = s_executed[ExecutedIndex(name)];
        if (e.key == name && e.channel && std::strcmp(name, e.channel->name.c_str()) == 0) return e.channel;
        return FindExecutedSlow(name);
    }
    static EventChannel* FindExecutedSlow(const char* name);
    static EventChannel* Intern(const std::string& name);
    static void Trace(const char* name, bool scoped);
    static void Settle();
    static void RemoveFirstEqual(std::vector<EventListener>& list, const EventListener& handler, EventChannel* global);

    static inline int s_depth = 0;         // executions running, nested
    static inline bool s_settle = false;   // unregistered slots wait for the outermost pass to end
    static inline bool s_tracing = false;  // a trace listener is set
    static inline ExecutedName s_executed[kExecutedNames] = {};
};

}  // namespace game
