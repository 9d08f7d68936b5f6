#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Every component class gets a small number on its first AddComponent; type
// lookups use it instead of walking RTTI in the frame. 0 means unknown.
uint32_t NextComponentTypeId();
template <class T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NextComponentTypeId();
    return id;
}

namespace detail {
// What a cast from a component class to T gives: unknown yet, no, or the
// pointer offset (fixed for a given most-derived class).
struct CastEntry {
    std::ptrdiff_t offset = 0;
    int8_t state = 0;  // 0 unknown, 1 castable, -1 not
};
template <class T>
inline std::vector<CastEntry> castCache;
}  // namespace detail

// dynamic_cast<T*>(c), asked once per (class of c, T) and then read from a table.
// C is a template parameter so that callers may hold an incomplete Component.
template <class T, class C>
T* ComponentCast(C* c) {
    if constexpr (std::is_base_of_v<T, C>) {
        return c;
    } else {
        if (!c) return nullptr;
        const uint32_t id = c->componentTypeId();
        auto& cache = detail::castCache<T>;
        if (id != 0 && id < cache.size() && cache[id].state != 0)
            return cache[id].state > 0 ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + cache[id].offset) : nullptr;
        T* result = dynamic_cast<T*>(c);
        if (id != 0) {
            if (id >= cache.size()) cache.resize(id + 1);
            cache[id].state = result ? 1 : -1;
            if (result) cache[id].offset = reinterpret_cast<char*>(result) - reinterpret_cast<char*>(c);
        }
        return result;
    }
}

}  // namespace engine
