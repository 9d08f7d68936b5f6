#include "content/hud/HealthFigure.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace content {

void HealthFigure::Awake() {
    game::EventHandler::RegisterEvent(game::EVENTS::ON_CHANGE_PLAYER_HP_SLIDER, this, &HealthFigure::OnHealth);
}

void HealthFigure::OnDestroy() {
    game::EventHandler::UnregisterEvent(game::EVENTS::ON_CHANGE_PLAYER_HP_SLIDER, this, &HealthFigure::OnHealth);
}

void HealthFigure::OnHealth(game::MinMaxStruct hp) {
    engine::ui::Text* text = label.get();
    if (!text) return;
    // Rounded up: a sliver of health left is 1, never a 0 that is still alive.
    const int current = static_cast<int>(std::ceil(std::max(0.f, hp.current) - 1e-4f));
    text->text = std::to_string(current) + " / " + std::to_string(static_cast<int>(std::lround(hp.max)));
}

}  // namespace content
