/*
 * Brings the on/off switch, the volume slider and the pause state together in one mixer level.
 * Each of the three handlers records its own change and then calls UpdateMixer, which works the
 * level out afresh from all of them. Awake creates IsActive first, because UpdateMixer and Start
 * both read it; OnDestroy takes back the subscriptions.
 */
#include "game/feedback/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

// A volume of 0.75 gives -80 + 60 = -20 dB, and 1.5 is clamped to 0 dB.
float SoundManager::VolumeToDB(float volume) { return -80.f + 80.f * std::clamp(volume, 0.f, 1.f); }

void SoundManager::Awake() {
    IsActive.emplace(EVENTS::ON_CHANGE_SOUND_ACTIVITY, EVENTS::ON_CHANGE_SOUND_ACTIVITY, true);
    if (engine::ui::Slider* slider = m_slider.get()) {
        // Before subscribing: restoring the stored volume is not a change by the player.
        slider->SetValue(engine::PlayerPrefs::GetFloat(KEY, 1.f));
        m_sliderListener = slider->onValueChanged.AddListener([this](float v) { OnSliderValueChanged(v); });
    }
    UpdateMixer();
}

void SoundManager::Start() {
    EventHandler::RegisterEvent(EVENTS::PAUSE_GAME_EVENT, this, &SoundManager::Pause);
    if (engine::ui::Toggle* toggle = m_enableToggle.get()) {
        m_toggleListener = toggle->onValueChanged.AddListener([this](bool on) { ChangeSoundActivity(on); });
        // The listener is already attached, so a change reported here just stores the value that
        // was read.
        toggle->SetIsOn(IsActive->Value());
    }
}

void SoundManager::OnDestroy() {
    if (engine::ui::Toggle* toggle = m_enableToggle.get()) toggle->onValueChanged.RemoveListener(m_toggleListener);
    if (engine::ui::Slider* slider = m_slider.get()) slider->onValueChanged.RemoveListener(m_sliderListener);
    EventHandler::UnregisterEvent(EVENTS::PAUSE_GAME_EVENT, this, &SoundManager::Pause);
}

void SoundManager::OnSliderValueChanged(float volume) {
    engine::PlayerPrefs::SetFloat(KEY, volume);
    engine::PlayerPrefs::Save();
    UpdateMixer();
}

void SoundManager::ChangeSoundActivity(bool value) {
    IsActive->Value(value);
    UpdateMixer();
}

void SoundManager::Pause(bool isPaused) {
    m_isGamePaused = isPaused;
    UpdateMixer();
}

void SoundManager::UpdateMixer() {
    // Without a slider on screen the stored volume still holds.
    const engine::ui::Slider* slider = m_slider.get();
    float v = slider ? slider->value() : engine::PlayerPrefs::GetFloat(KEY, 1.f);
    // Muting lowers only the local value; the slider and the stored volume keep theirs, so sound
    // returns at the old level.
    if (!IsActive || !IsActive->Value()) v = 0.f;
    if (m_isGamePaused) v = 0.f;
    if (engine::AudioMixer* mixer = m_audioMixer) mixer->SetFloat(KEY, VolumeToDB(v));
}

}  // namespace game
