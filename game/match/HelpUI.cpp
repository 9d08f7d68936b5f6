#include "game/match/HelpUI.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/character/MovementCharacterController.h"
#include "game/match/LoadScene.h"

namespace game {

void HelpUI::FixedUpdate() {
    TopDownShooter::MovementCharacterController* player = Player.get();
    engine::ui::Text* text = JetPackFuel.get();
    if (!player || !text) return;
    // Cut toward zero; the last step of thrust can take the tank a little below
    // empty, which is shown as 0, not as "-1".
    text->text = std::to_string(std::max(0, static_cast<int>(player->JetPackFuel)));
}

void HelpUI::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (LoadScene* fader = LoadSceneScript.get()) fader->LoadNewScene("MainScene");
}

}  // namespace game
