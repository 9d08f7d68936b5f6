/*
 * Keeps the vibration switch in step with the player's saved preference and passes buzz requests
 * on while it is on. Start loads the switch and registers for the toggle event; OnDestroy
 * unregisters with the same arguments.
 */
#include "game/feedback/VibrationManager.h"

#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Vibrator.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

VibrationManager* VibrationManager::Instance() {
    if (!s_instance) s_instance = engine::Ref<VibrationManager>(engine::FindObjectOfType<VibrationManager>());
    return s_instance.get();
}

// A preference that was never stored reads as 1, so vibration starts switched on.
bool VibrationManager::GetSaves() { return engine::PlayerPrefs::GetInt(EVENTS::ON_CHANGE_VIBRATION_ACTIVITY, 1) == 1; }

void VibrationManager::Start() {
    engine::DontDestroyOnLoad(gameObject());
    IsActive.Value(GetSaves());
    EventHandler::RegisterEvent(EVENTS::VibrationOff, this, &VibrationManager::ChangeVibration);
}

void VibrationManager::OnDestroy() {
    EventHandler::UnregisterEvent(EVENTS::VibrationOff, this, &VibrationManager::ChangeVibration);
}

// Flips the current state, whatever the event's name suggests, and saves at once as the 1 or 0
// that GetSaves compares against.
void VibrationManager::ChangeVibration() {
    IsActive.Value(!IsActive.Value());
    engine::PlayerPrefs::SetInt(EVENTS::ON_CHANGE_VIBRATION_ACTIVITY, IsActive.Value() ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void VibrationManager::Vibrate(int64_t milliseconds) {
    VibrationManager* instance = Instance();
    if (!isAndroid() || !instance || !instance->IsActive.Value()) return;
    engine::Vibrator::Vibrate(milliseconds);
}

}  // namespace game
