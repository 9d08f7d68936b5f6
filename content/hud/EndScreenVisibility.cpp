/*
 * Switches the end screen's canvas with the match events: off at creation and at a match start, on
 * at its end. If a killer-follow cinematic is running at that moment, Show waits for its
 * onFinished. m_cinematic is set only while that wait lasts.
 */
#include "content/hud/EndScreenVisibility.h"

#include "engine/core/SceneQueries.h"
#include "engine/ui/Canvas.h"
#include "game/camera/KillerFollowCinematic.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace content {

using game::EventHandler;
using game::EVENTS;

void EndScreenVisibility::Awake() {
    // Only the canvas is switched off, not the object, so this component keeps receiving events
    // while hidden.
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(false);
    EventHandler::RegisterEvent(EVENTS::END_GAME_EVENT, this, &EndScreenVisibility::OnEndGame);
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, this, &EndScreenVisibility::OnStartGame);
}

void EndScreenVisibility::OnDestroy() {
    // The pending callback and both event handlers point to this object, so all must be removed
    // before it goes.
    if (auto* cinematic = m_cinematic.get()) cinematic->onFinished.Remove(this, &EndScreenVisibility::Show);
    EventHandler::UnregisterEvent(EVENTS::END_GAME_EVENT, this, &EndScreenVisibility::OnEndGame);
    EventHandler::UnregisterEvent(EVENTS::START_GAME_EVENT, this, &EndScreenVisibility::OnStartGame);
}

// After a death the camera first follows the killer for a moment.
void EndScreenVisibility::OnEndGame() {
    if (auto* cinematic = engine::FindObjectOfType<game::KillerFollowCinematic>(); cinematic && cinematic->running()) {
        m_cinematic = engine::Ref<game::KillerFollowCinematic>(cinematic);
        cinematic->onFinished.Add(this, &EndScreenVisibility::Show);
        return;
    }
    Show();
}

void EndScreenVisibility::Show() {
    // Unsubscribing makes the wait a one-off: a later cinematic cannot open the screen by itself.
    // On a direct call there is nothing to remove.
    if (auto* cinematic = m_cinematic.get()) cinematic->onFinished.Remove(this, &EndScreenVisibility::Show);
    m_cinematic = {};
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(true);
}

void EndScreenVisibility::OnStartGame() {
    // Dropping a pending wait keeps the last match's cinematic from opening the screen over the
    // new one.
    if (auto* cinematic = m_cinematic.get()) cinematic->onFinished.Remove(this, &EndScreenVisibility::Show);
    m_cinematic = {};
    if (engine::ui::Canvas* c = canvas.get()) c->SetEnabled(false);
}

}  // namespace content
