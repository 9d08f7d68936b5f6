/*
 * Sends one event through the bus and back to the same object before Start returns.
 */
#include "game/core/EventTest.h"

#include "engine/core/Log.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

void EventTest::Start() {
    EventHandler::RegisterEvent(EVENTS::TestEvent, this, &EventTest::Testing);
    // The literal travels as std::string, matching Testing's parameter.
    EventHandler::ExecuteEvent(EVENTS::TestEvent, 5, "asd");
}

void EventTest::Testing(int, std::string text) { engine::Log::Info(text); }

}  // namespace game
