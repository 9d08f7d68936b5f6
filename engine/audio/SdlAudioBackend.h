#pragma once
#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The default SDL audio device, stereo float; the device's thread mixes the
// voices in its callback.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Start(AudioVoiceMixer& mixer) override;
    bool realtime() const override { return true; }
    int sampleRate() const { return m_rate; }

private:
    static void Callback(void* user, uint8_t* stream, int len);
    uint32_t m_device = 0;
    AudioVoiceMixer* m_mixer = nullptr;
    int m_rate = 48000;
    int m_channels = 2;
    bool m_initialised = false;
};

}  // namespace engine
