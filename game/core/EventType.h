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

}  // namespace game
