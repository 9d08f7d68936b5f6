#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// No sound device (headless runs, tests): voices are advanced by the loop,
// so a clip still stops playing when its length has passed.
class NullAudioBackend : public AudioBackend {
public:
    bool Start(AudioVoiceMixer&) override { return true; }
    bool realtime() const override { return false; }
};

}  // namespace engine
