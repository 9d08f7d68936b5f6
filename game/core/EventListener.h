#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "game/core/EventType.h"

namespace game {

// One registered handler: a target, one of its methods, and the parameter
// types of that method. Two handlers are equal when target and method are.
// Handlers are stored by value in the bus's lists; everything an execution
// reads is in the handler itself, so calling one costs one plain call.
class EventListener {
public:
    EventListener() = default;

    template <class T, class C, class... P>
    static EventListener Bind(T* object, void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target");
        C* target = object;
        EventListener h;
        h.m_target = target;
        static_assert(sizeof(method) <= sizeof(h.m_method), "member pointer too large");
        std::memcpy(h.m_method.data(), &method, sizeof(method));
        h.m_methodSize = sizeof(method);
        h.m_methodType = EventTypeOf<decltype(method)>();
        h.m_params = &kEventParams<std::decay_t<P>...>;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            h.m_life = static_cast<const engine::Object*>(object)->handle();
            h.m_hasLife = true;
        }
        if (DirectEntry(method, target, h.m_entry, h.m_self)) h.m_callType = &kEventCallType<P...>;
        // Virtual methods (and calls that convert arguments) go through a
        // plain function per method type, which dispatches as C++ would.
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
        h.m_params = &kEventParams<std::decay_t<P>...>;
        if (lifetime) {
            h.m_life = lifetime->handle();
            h.m_hasLife = true;
        }
        // On the heap, so that it stays put while it runs even if the list
        // holding this handler grows or the handler is unregistered meanwhile.
        h.m_function = std::make_shared<const FunctionBody>(FunctionBody{
            key, [fn = std::move(fn)](void* const* args) { CallFn<P...>(fn, args, std::index_sequence_for<P...>{}); }});
        h.m_thunk = [](const EventListener& self, void* const* args) {
            const FunctionBody* body = self.m_function.get();
            body->invoke(args);
        };
        return h;
    }

    bool operator==(const EventListener& o) const {
        return m_target == o.m_target && m_methodSize == o.m_methodSize && m_methodType == o.m_methodType &&
               std::memcmp(m_method.data(), o.m_method.data(), m_methodSize) == 0 && key() == o.key();
    }

    const EventParams& params() const { return *m_params; }
    const EventSignature* signature() const { return m_params ? m_params->signature : nullptr; }
    // A handler whose target was an engine object that has since been destroyed.
    bool targetGone() const { return m_hasLife && engine::Object::Resolve(m_life) == nullptr; }
    // A slot left behind by a handler unregistered while its list was being walked.
    bool empty() const { return m_thunk == nullptr; }
    void Invoke(void* const* args) const { m_thunk(*this, args); }

private:
    friend class EventHandler;

    struct FunctionBody {
        std::string key;
        std::function<void(void* const*)> invoke;
    };

    // The code address and adjusted `this` of a non-virtual method, read from
    // the member pointer as the platform's C++ ABI lays it out (a function
    // address or a virtual table offset, plus a this-adjustment). Elsewhere,
    // and for virtual methods, false: those calls take the thunk.
    template <class C, class M>
    static bool DirectEntry(M method, C* target, void*& entry, void*& self) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__))
        struct Rep {
            uintptr_t ptr;
            intptr_t adj;
        };
        static_assert(sizeof(Rep) == sizeof(M), "unexpected member pointer layout");
        Rep rep;
        std::memcpy(&rep, &method, sizeof(rep));
#if defined(__x86_64__)
        if (rep.ptr & 1) return false;  // virtual: ptr is 1 + the table offset
        const intptr_t adj = rep.adj;
#else
        if (rep.adj & 1) return false;  // ARM keeps the virtual flag in adj
        const intptr_t adj = rep.adj >> 1;
#endif
        if (rep.ptr == 0) return false;
        entry = reinterpret_cast<void*>(rep.ptr);
        self = reinterpret_cast<char*>(target) + adj;
        return true;
#else
        (void)method;
        (void)target;
        (void)entry;
        (void)self;
        return false;
#endif
    }

    template <class T, class... P, size_t... I>
    static void CallWith(T* target, void (T::*method)(P...), void* const* args, std::index_sequence<I...>) {
        (target->*method)(*static_cast<std::decay_t<P>*>(args[I])...);
    }
    template <class... P, size_t... I>
    static void CallFn(const std::function<void(P...)>& fn, void* const* args, std::index_sequence<I...>) {
        fn(*static_cast<std::decay_t<P>*>(args[I])...);
    }
    const std::string& key() const {
        static const std::string none;
        return m_function ? m_function->key : none;
    }

    // Read by every execution, first.
    const EventCallType* m_callType = nullptr;  // set when the method can be called directly
    void* m_entry = nullptr;
    void* m_self = nullptr;
    engine::ObjectHandle m_life;
    bool m_hasLife = false;
    const EventParams* m_params = nullptr;
    void (*m_thunk)(const EventListener&, void* const*) = nullptr;
    // Identity.
    const void* m_target = nullptr;
    std::array<unsigned char, 16> m_method{};
    size_t m_methodSize = 0;
    const EventType* m_methodType = nullptr;         // identity of the member pointer's type
    std::shared_ptr<const FunctionBody> m_function;  // handlers made of a function
};

}  // namespace game
