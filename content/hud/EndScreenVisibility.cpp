#include "content/hud/EndScreenVisibility.h"

#include "engine/ui/Canvas.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace content {

using game::EVENTS;
using game::EventHandler;

void EndScreenVisibility::Awake() {
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(false);
    EventHandler::RegisterEvent(EVENTS::END_GAME_EVENT, this, &EndScreenVisibility::OnEndGame);
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &EndScreenVisibility::OnStartGame);
}

void EndScreenVisibility::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::END_GAME_EVENT, this, &EndScreenVisibility::OnEndGame);
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &EndScreenVisibility::OnStartGame);
}

void EndScreenVisibility::OnEndGame() {
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(true);
}

void EndScreenVisibility::OnStartGame() {
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(false);
}

}  // namespace content
