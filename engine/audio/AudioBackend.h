#pragma once

namespace engine {

class AudioVoiceMixer;

// Where the voices go: a sound device, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Begins pulling from the mixer; false when the device cannot be used.
    virtual bool Start(AudioVoiceMixer& mixer) = 0;
    // True when the device moves the voices along in real time; false when
    // the loop has to advance them in game time.
    virtual bool realtime() const = 0;
};

}  // namespace engine
