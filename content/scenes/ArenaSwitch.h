#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace content {

// The menu's arena row: shows the arena the next match is played in and, at
// each press, moves on to the next arena of the catalog and stores it as the
// player's choice. When the run's arena is fixed (the command line named it)
// it only shows it.
class ArenaSwitch : public engine::Component {
public:
    engine::Ref<engine::ui::Text> nameLabel;
    engine::Ref<engine::ui::Button> button;

    void Awake() override;
    void Next();

private:
    void Show();
};

// Adds the arena row to the menu's main view (under `mainView`).
void BuildArenaSwitch(engine::GameObject* mainView);

}  // namespace content
