#pragma once
#include <string>
#include <vector>

#include "game/core/EventListener.h"

namespace game {

struct EventObjectTable;  // the bus's own

// Everything the bus keeps under one event name. A name is resolved to its
// channel once (a value keeps it from its creation; executed characters are
// remembered by address and checked against the channel's name), and a
// channel lives as long as the process, so an execution reaches the handlers
// without hashing the name.
struct EventChannel {
    std::string name;
    // The global handlers in registration order. A handler unregistered while
    // an execution walks the list leaves an empty slot until the outermost
    // execution ends, so the next handler keeps its turn.
    std::vector<EventListener> global;
    bool hasGlobalEntry = false;          // registered under at least once (an emptied list keeps it)
    bool holed = false;                   // has empty slots waiting to be dropped
    EventObjectTable* objects = nullptr;  // the scoped handlers, by scene object (null: none)
};

}  // namespace game
