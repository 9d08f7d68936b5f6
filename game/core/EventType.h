#pragma once
#include <type_traits>
#include <typeinfo>

namespace game {

// Identity of the declared type of one event argument or handler parameter.
struct EventType {
    const std::type_info& info;
    bool isPointer;
};

template <class T> const EventType* EventTypeOf() {
    static const EventType type{typeid(T), std::is_pointer_v<T>};
    return &type;
}

}  // namespace game
