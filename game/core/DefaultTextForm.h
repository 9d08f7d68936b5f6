#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/NumberText.h"
#include "engine/core/Object.h"
#include "game/core/MinMaxStruct.h"

namespace game {

// A value's default text form, as widgets show it when no format applies:
// decimal digits for integers, the shortest text that reads back as the same
// value for floating-point numbers, the string itself, an engine object's
// name (empty for none), "True"/"False" for booleans.
template <class T>
std::string DefaultTextForm(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return engine::ShortestText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_pointer_v<T> &&
                         std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return value ? value->name() : std::string();
    } else if constexpr (std::is_same_v<T, MinMaxStruct>) {
        return DefaultTextForm(value.min) + " " + DefaultTextForm(value.max) + " " + DefaultTextForm(value.current);
    } else {
        static_assert(sizeof(T) == 0, "no text form for this type");
    }
}

}  // namespace game
