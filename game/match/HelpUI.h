#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}
namespace TopDownShooter {
class MovementCharacterController;
}

namespace game {

class LoadScene;

// The jetpack's fuel as a whole number, and Escape leading to "MainScene"
// through the fader when one is given.
class HelpUI : public engine::Component {
public:
    engine::Ref<TopDownShooter::MovementCharacterController> Player;
    engine::Ref<engine::ui::Text> JetPackFuel;
    engine::Ref<LoadScene> LoadSceneScript;

    void FixedUpdate() override;
    void Update() override;
};

}  // namespace game
