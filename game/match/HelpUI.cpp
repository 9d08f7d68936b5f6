/*
 * Refreshes the fuel label on physics steps but reads Escape in Update, because a key press is
 * reported for one frame only and physics steps can miss it. Both do nothing when their references
 * are unset.
 */
#include "game/match/HelpUI.h"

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
    text->text = std::to_string(static_cast<int>(player->JetPackFuel));  // cut toward zero
}

void HelpUI::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (LoadScene* fader = LoadSceneScript.get()) fader->LoadNewScene("MainScene");
}

}  // namespace game
