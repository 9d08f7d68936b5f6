#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Self-check of the bus: before its first frame it registers Testing for
// "TestEvent" and raises the event with 5 and "asd"; Testing logs the string.
class EventTest : public engine::Component {
public:
    void Start() override;
    void Testing(int number, std::string text);
};

}  // namespace game
