#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/PPBoolDataValue.h"

namespace engine {
class AudioMixer;
}
namespace engine::ui {
class Slider;
class Toggle;
}  // namespace engine::ui

namespace game {

// Applies the player's sound settings to the mixer: the on/off switch (stored
// under "ON_CHANGE_SOUND_ACTIVITY") and the master volume slider (stored
// under KEY, which is also the mixer's exposed parameter, in decibels). The
// game is silent while the match is paused.
class SoundManager : public engine::Component {
public:
    [[maybe_unused]] static constexpr DataAnnotation kActiveAnnotation{"Sensers/Sound", "ON_CHANGE_SOUND_ACTIVITY"};
    std::optional<PPBoolDataValue> IsActive;

    engine::AudioMixer* m_audioMixer = nullptr;  // registered mixers live for the whole run
    engine::Ref<engine::ui::Slider> m_slider;
    engine::Ref<engine::ui::Toggle> m_enableToggle;
    std::string KEY = "MasterVolume";

    // -80 dB (silence) at 0 up to 0 dB at 1, linear in between; clamped.
    static float VolumeToDB(float volume);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeSoundActivity(bool value);
    void OnSliderValueChanged(float volume);
    void Pause(bool isPaused);

private:
    void UpdateMixer();
    bool m_isGamePaused = false;
    int m_sliderListener = 0;
    int m_toggleListener = 0;
};

}  // namespace game
