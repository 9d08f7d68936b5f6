#pragma once
#include "game/core/EventType.h"

namespace game {

// C++ has no run-time list of base classes, so the bus is told which
// reference types convert to which: `TDS_EVENT_CONVERSION(ItemCategory, IItemCategory)`
// lets a handler taking `IItemCategory*` run for an argument declared as
// `ItemCategory*`, with the pointer adjusted as static_cast would. Chains of
// declared conversions are followed.
class EventConversions {
public:
    using Caster = void* (*)(void*);

    template <class From, class To>
    static bool Declare() {
        static_assert(std::is_convertible_v<From*, To*>, "an event conversion must be a real base or interface");
        Add(EventTypeOf<From*>(), EventTypeOf<To*>(),
            [](void* p) -> void* { return static_cast<To*>(static_cast<From*>(p)); });
        return true;
    }
    // Converts `pointer` (of type `from`) to `to`; false when no declared conversion exists.
    static bool Convert(const EventType* from, const EventType* to, void* pointer, void** out);

private:
    static void Add(const EventType* from, const EventType* to, Caster caster);
};

}  // namespace game

#define TDS_EVENT_CONVERSION_CAT2(a, b) a##b
#define TDS_EVENT_CONVERSION_CAT(a, b) TDS_EVENT_CONVERSION_CAT2(a, b)
#define TDS_EVENT_CONVERSION(From, To)                                                              \
    static const bool TDS_EVENT_CONVERSION_CAT(tdsEventConversion_, __COUNTER__) [[maybe_unused]] = \
        ::game::EventConversions::Declare<From, To>()
