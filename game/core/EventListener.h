#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "game/core/BoundMethod.h"
#include "game/core/EventType.h"

namespace game {

// One registered handler: a target, one of its methods, and the parameter
// types of that method. Two handlers are equal when target and method are.
// Handlers are stored by value in the bus's lists; everything an execution
// reads is in the handler itself.
class EventListener {
public:
    EventListener() = default;

    template <class T, class C, class... P>
    static EventListener Bind(T* object, void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target");
        C* target = object;
        EventListener h;
        h.m_bound = BoundMethod(target, method);
        h.m_params = &kEventParams<std::decay_t<P>...>;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            h.m_life = static_cast<const engine::Object*>(object)->handle();
            h.m_hasLife = true;
        }
        // An execution whose arguments pass exactly as the method takes them
        // calls this one, typed for the method (see Direct); the others pass
        // their arguments as pointers, matched and converted first.
        h.m_callType = &kEventCallType<P...>;
        h.m_direct = reinterpret_cast<ErasedCall>(&CallDirect<C, P...>);
        h.m_thunk = [](const EventListener& self, void* const* args) {
            CallWith<C, P...>(self.m_bound, args, std::index_sequence_for<P...>{});
        };
        return h;
    }
    // A handler made of a function, identified by an owner and a key of the
    // caller's choice (for listeners bound by an authored name).
    template <class... P>
    static EventListener Function(const void* owner, const std::string& key, std::function<void(P...)> fn,
                                  const engine::Object* lifetime = nullptr) {
        EventListener h;
        h.m_owner = owner;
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
        return m_bound == o.m_bound && m_owner == o.m_owner && key() == o.key();
    }

    const EventParams& params() const { return *m_params; }
    const EventSignature* signature() const { return m_params ? m_params->signature : nullptr; }
    // A handler whose target was an engine object that has since been destroyed.
    bool targetGone() const { return m_hasLife && engine::Object::Resolve(m_life) == nullptr; }
    // A slot left behind by a handler unregistered while its list was being walked.
    bool empty() const { return m_thunk == nullptr; }
    void Invoke(void* const* args) const { m_thunk(*this, args); }

    // The method's call when its parameters are exactly A... as written (by
    // value or by reference), else null. The call is kept with its type
    // erased and turned back into that same type here, which the call type's
    // identity guarantees.
    template <class... A>
    auto Direct() const -> void (*)(const EventListener&, A...) {
        return m_callType == &kEventCallType<A...> ? DirectAs<A...>() : nullptr;
    }

private:
    friend class EventHandler;
    // Only where the call type is known to be kEventCallType<A...>.
    template <class... A>
    auto DirectAs() const -> void (*)(const EventListener&, A...) {
        return reinterpret_cast<void (*)(const EventListener&, A...)>(m_direct);
    }
    using ErasedCall = void (*)();

    struct FunctionBody {
        std::string key;
        std::function<void(void* const*)> invoke;
    };

    template <class C, class... P>
    static void CallDirect(const EventListener& self, P... args) {
        auto method = self.m_bound.method<void (C::*)(P...)>();
        (static_cast<C*>(self.m_bound.target())->*method)(std::forward<P>(args)...);
    }
    template <class C, class... P, size_t... I>
    static void CallWith(const BoundMethod& bound, void* const* args, std::index_sequence<I...>) {
        auto method = bound.method<void (C::*)(P...)>();
        (static_cast<C*>(bound.target())->*method)(*static_cast<std::decay_t<P>*>(args[I])...);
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
    const EventCallType* m_callType = nullptr;  // the method's parameters as written (methods only)
    ErasedCall m_direct = nullptr;
    BoundMethod m_bound;  // target and method (methods only)
    engine::ObjectHandle m_life;
    bool m_hasLife = false;
    const EventParams* m_params = nullptr;
    void (*m_thunk)(const EventListener&, void* const*) = nullptr;
    // Identity of handlers made of a function.
    const void* m_owner = nullptr;
    std::shared_ptr<const FunctionBody> m_function;
};

}  // namespace game
