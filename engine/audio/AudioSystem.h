#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoiceMixer.h"

namespace engine {

class AudioSource;

// The runtime's sound: the voice mixer, the backend it plays through and the
// enabled sources whose volumes, panning and mixer routing are applied once
// a frame. Belongs to the current runtime like the input state; with no
// backend chosen it uses the null backend, so game code can always play.
class AudioSystem {
public:
    // Switches to `backend`; when it cannot start, the null backend is used instead (false).
    static bool SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioVoiceMixer& voices();
    static bool realtime();
    // Whether anyone hears the sound (true unless switched off; a headless run
    // switches it off). Unheard, clips keep only their length and voices only
    // their place in time: sounds still start and end as they would.
    static bool audible();
    static void SetAudible(bool audible);

    // Applies the sources' settings to their voices and, without a device, advances them.
    static void Update(float unscaledDelta);

    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);

    struct State;

private:
    static State& Current();
};

}  // namespace engine
