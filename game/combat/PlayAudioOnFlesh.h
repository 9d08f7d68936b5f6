#pragma once
#include "engine/core/Object.h"
#include "game/combat/FlashOnDamageListener.h"

namespace engine {
class AudioSource;
}

namespace TopDownShooter {

// Plays a hit sound while hits keep coming; it stops `m_duration` after the last one.
class PlayAudioOnFlesh : public FlashOnDamageListener {
public:
    engine::Ref<engine::AudioSource> m_audioSource;
    float m_duration = 0.5f;

    void Hit() override;
    void Update() override;

private:
    float m_startTime = 0.f;
};

}  // namespace TopDownShooter
