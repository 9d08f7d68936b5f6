#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// A routine started on a component, as the scheduler sees it: the root
// coroutine, the innermost nested coroutine now suspended, and what it waits for.
struct RoutineTask {
    uint64_t id = 0;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;  // for the by-owner index; compare handles too
    Routine root;
    Routine::Handle leaf;
    WaitKind kind = WaitKind::None;
    double until = 0;
    uint64_t stamp = 0;  // frame (or fixed step) at which it suspended
    std::function<bool()> predicate;
    bool done = false;
    bool running = false;
    bool cancelled = false;
};

}  // namespace engine
