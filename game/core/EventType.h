#pragma once
#include <cstddef>
#include <type_traits>

namespace game {

// Identity of the declared type of one event argument or handler parameter:
// one object per type, compared by address. (No typeid: a pointer to a class
// that a translation unit only declares still gets one identity everywhere.)
// The identities are constants, so reading one costs no guard check.
struct EventType {
    bool isPointer;
};
template <class T>
inline constexpr EventType kEventType{std::is_pointer_v<T>};
template <class T>
const EventType* EventTypeOf() {
    return &kEventType<T>;
}

// Identity of a whole list of argument types: an execution whose declared
// types are exactly a handler's parameters calls it without matching them one by one.
struct EventSignature {};
template <class... T>
inline constexpr EventSignature kEventSignature{};
template <class... T>
const EventSignature* EventSignatureOf() {
    return &kEventSignature<T...>;
}

// A handler's parameter list: its types in order and their signature.
struct EventParams {
    size_t count;
    const EventType* const* types;
    const EventSignature* signature;
};
template <class... T>
inline constexpr const EventType* kEventParamTypes[sizeof...(T) + 1] = {&kEventType<T>..., nullptr};
template <class... T>
inline constexpr EventParams kEventParams{sizeof...(T), kEventParamTypes<T...>, &kEventSignature<T...>};

// Identity of the exact parameter list of a method as written (by value or by
// reference): an execution that would pass its arguments the same way calls
// the method's code directly.
struct EventCallType {};
template <class... P>
inline constexpr EventCallType kEventCallType{};

}  // namespace game
