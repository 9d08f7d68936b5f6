#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// The game's sounds, synthesised at start-up so no sound file ships: a gun
// shot, an explosion, a hit, a seamless flame loop and a UI click; and the
// main mixer with its "MasterVolume" parameter. Deterministic: the same
// clips every run.
class GeneratedAudio {
public:
    static constexpr int kRate = 44100;
    static std::shared_ptr<AudioClip> Shot();
    static std::shared_ptr<AudioClip> Explosion();
    static std::shared_ptr<AudioClip> Hit();
    static std::shared_ptr<AudioClip> FlameLoop();
    static std::shared_ptr<AudioClip> Click();
    // "MainMixer": Master (exposed as "MasterVolume") with "Effects", "UI" and "Music" under it.
    static std::shared_ptr<AudioMixer> MainMixer();

    // Registers the clips as "Shot", "Explosion", "Hit", "FlameLoop", "Click" and the mixer as
    // "MainMixer" in the asset registry, and makes the mixer the default one. Idempotent.
    static void RegisterDefaults();
};

}  // namespace engine
