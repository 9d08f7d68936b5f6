#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/EventConversions.h"
#include "game/core/EventType.h"

namespace engine {
class GameObject;
}

namespace game {

// One registered handler: a target, one of its methods, and the parameter
// types of that method. Two handlers are equal when target and method are.
class EventListener {
public:
    template <class T, class C, class... P> static EventListener Bind(T* object, void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target");
        C* target = object;
        EventListener h;
        h.m_target = target;
        static_assert(sizeof(method) <= sizeof(h.m_method), "member pointer too large");
        std::memcpy(h.m_method.data(), &method, sizeof(method));
        h.m_methodSize = sizeof(method);
        h.m_methodType = EventTypeOf<decltype(method)>();
        h.m_params = {EventTypeOf<std::decay_t<P>>()...};
        h.m_signature = EventSignatureOf<std::decay_t<P>...>();
        if constexpr (std::is_base_of_v<engine::Object, T>) h.m_life = engine::Ref<engine::Object>(object);
        h.m_hasLife = std::is_base_of_v<engine::Object, T>;
        // A plain function per method type: one indirect call, no std::function.
        h.m_thunk = [](const EventListener& self, void* const* args) {
            void (C::*m)(P...);
            std::memcpy(&m, self.m_method.data(), sizeof(m));
            CallWith<C, P...>(static_cast<C*>(const_cast<void*>(self.m_target)), m, args,
                              std::index_sequence_for<P...>{});
        };
        return h;
    }
    // A handler made of a function, identified by an owner and a key of the
    // caller's choice (for listeners bound by an authored name).
    template <class... P>
    static EventListener Function(const void* owner, const std::string& key, std::function<void(P...)> fn,
                                  const engine::Object* lifetime = nullptr) {
        EventListener h;
        h.m_target = owner;
        h.m_key = key;
        h.m_params = {EventTypeOf<std::decay_t<P>>()...};
        h.m_signature = EventSignatureOf<std::decay_t<P>...>();
        if (lifetime) {
            h.m_life = engine::Ref<engine::Object>(const_cast<engine::Object*>(lifetime));
            h.m_hasLife = true;
        }
        h.m_invoke = [fn = std::move(fn)](void* const* args) {
            CallFn<P...>(fn, args, std::index_sequence_for<P...>{});
        };
        h.m_thunk = [](const EventListener& self, void* const* args) { self.m_invoke(args); };
        return h;
    }

    bool operator==(const EventListener& o) const {
        return m_target == o.m_target && m_methodSize == o.m_methodSize &&
               m_methodType == o.m_methodType &&
               std::memcmp(m_method.data(), o.m_method.data(), m_methodSize) == 0 && m_key == o.m_key;
    }

    const std::vector<const EventType*>& params() const { return m_params; }
    const EventSignature* signature() const { return m_signature; }
    // A handler whose target was an engine object that has since been destroyed.
    bool targetGone() const { return m_hasLife && !m_life.alive(); }
    void Invoke(void* const* args) const { m_thunk(*this, args); }

private:
    template <class T, class... P, size_t... I>
    static void CallWith(T* target, void (T::*method)(P...), void* const* args, std::index_sequence<I...>) {
        (target->*method)(*static_cast<std::decay_t<P>*>(args[I])...);
    }
    template <class... P, size_t... I>
    static void CallFn(const std::function<void(P...)>& fn, void* const* args, std::index_sequence<I...>) {
        fn(*static_cast<std::decay_t<P>*>(args[I])...);
    }

    const void* m_target = nullptr;
    std::array<unsigned char, 32> m_method{};
    size_t m_methodSize = 0;
    const EventType* m_methodType = nullptr;  // identity of the member pointer's type
    std::string m_key;
    std::vector<const EventType*> m_params;
    const EventSignature* m_signature = nullptr;
    engine::Ref<engine::Object> m_life;
    bool m_hasLife = false;
    void (*m_thunk)(const EventListener&, void* const*) = nullptr;
    std::function<void(void* const*)> m_invoke;  // handlers made of a function
};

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
    template <class T, class C, class... P> static void RegisterEvent(const std::string& name, T* target, void (C::*method)(P...)) {
        static_assert(sizeof...(P) <= 6, "events carry at most 6 arguments");
        RegisterEvent(name, EventListener::Bind(target, method));
    }
    template <class T, class C, class... P> static void UnregisterEvent(const std::string& name, T* target, void (C::*method)(P...)) {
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
    static void UnregisterEvent(engine::GameObject* scope, const std::string& name, T* target, void (C::*method)(P...)) {
        UnregisterEvent(scope, name, EventListener::Bind(target, method));
    }

    // ---- execution. The declared types are the argument types as written
    // (string literals count as std::string); name them explicitly to declare
    // a base type: ExecuteEvent<ItemCategory*, DatabaseItem*>(name, category, item).
    template <class... Ts> static void ExecuteEvent(const std::string& name, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 6, "events carry at most 6 arguments");
        std::tuple<Declared<Ts>...> values(args...);
        Execute(nullptr, false, name.data(), name.size(), values, std::index_sequence_for<Ts...>{});
    }
    template <class... Ts>
    static void ExecuteEvent(engine::GameObject* sender, const std::string& name, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 6, "events carry at most 6 arguments");
        std::tuple<Declared<Ts>...> values(args...);
        Execute(sender, true, name.data(), name.size(), values, std::index_sequence_for<Ts...>{});
    }
    // The same for a name given as characters (the EVENTS constants): no
    // string is built for the call.
    template <class... Ts> static void ExecuteEvent(const char* name, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 6, "events carry at most 6 arguments");
        std::tuple<Declared<Ts>...> values(args...);
        Execute(nullptr, false, name, std::strlen(name), values, std::index_sequence_for<Ts...>{});
    }
    template <class... Ts> static void ExecuteEvent(engine::GameObject* sender, const char* name, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 6, "events carry at most 6 arguments");
        std::tuple<Declared<Ts>...> values(args...);
        Execute(sender, true, name, std::strlen(name), values, std::index_sequence_for<Ts...>{});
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
    using Declared = std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                                        std::string, std::decay_t<T>>;

    template <class Tuple, size_t... I>
    static void Execute(engine::GameObject* sender, bool scoped, const char* name, size_t size, Tuple& values,
                        std::index_sequence<I...>) {
        constexpr size_t n = sizeof...(I);
        const EventType* types[n + 1] = {EventTypeOf<std::tuple_element_t<I, Tuple>>()..., nullptr};
        void* ptrs[n + 1] = {static_cast<void*>(&std::get<I>(values))..., nullptr};
        const EventSignature* signature = EventSignatureOf<std::tuple_element_t<I, Tuple>...>();
        if (scoped) ExecuteScoped(sender, name, size, signature, types, ptrs, n);
        else ExecuteGlobal(name, size, signature, types, ptrs, n);
    }
    static void ExecuteGlobal(const char* name, size_t size, const EventSignature* signature,
                              const EventType* const* types, void* const* args, size_t n);
    static void ExecuteScoped(engine::GameObject* sender, const char* name, size_t size,
                              const EventSignature* signature, const EventType* const* types, void* const* args,
                              size_t n);
};

}  // namespace game
