#pragma once
#include <type_traits>

namespace game {

// Identity of the declared type of one event argument or handler parameter:
// one object per type, compared by address. (No typeid: a pointer to a class
// that a translation unit only declares still gets one identity everywhere.)
struct EventType {
    bool isPointer;
};

template <class T> const EventType* EventTypeOf() {
    static const EventType type{std::is_pointer_v<T>};
    return &type;
}

// Identity of a whole list of argument types: an execution whose declared
// types are exactly a handler's parameters calls it without matching them one by one.
struct EventSignature {};
template <class... T> const EventSignature* EventSignatureOf() {
    static const EventSignature signature{};
    return &signature;
}

}  // namespace game
