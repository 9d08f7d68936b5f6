#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/DataValue.h"

namespace game {

// Owns the vibration switch (stored under "ON_CHANGE_VIBRATION_ACTIVITY")
// and drives the device's vibrator: gamepad rumble on desktop, the phone's in a browser. Lives for the
// whole run once created.
class VibrationManager : public engine::Component {
public:
    [[maybe_unused]] static constexpr DataAnnotation kActiveAnnotation{"Sensers/Vibratin",
                                                                       "ON_CHANGE_VIBRATION_ACTIVITY"};
    DataValue<bool> IsActive{true, "ON_CHANGE_VIBRATION_ACTIVITY"};

    // The one manager of the loaded scenes, looked up again when the cached one is gone.
    static VibrationManager* Instance();

    void Start() override;
    void OnDestroy() override;

    // The game buzzes as on an Android phone everywhere: the vibrator itself
    // knows what the device has (a pad's rumble, a phone's motor in a browser).
    static bool isAndroid() { return true; }

    void Vibrate(int64_t milliseconds);
    void Vibrate() { Vibrate(20); }
    void ChangeVibration();
    static bool GetSaves();

private:
    static inline engine::Ref<VibrationManager> s_instance;
};

}  // namespace game
