#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/MinMaxStruct.h"

namespace engine::ui {
class Text;
}

namespace content {

// The player's health as a figure on the HUD's health bar ("75 / 100"), from
// the same announcement that moves the bar.
class HealthFigure : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;

    void Awake() override;
    void OnDestroy() override;
    void OnHealth(game::MinMaxStruct hp);
};

}  // namespace content
