#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// PCM sound: float samples in -1..1, interleaved when stereo. The samples
// are shared with the voices playing them, so a clip may go away while it
// still sounds.
class AudioClip : public Object {
public:
    // `samples` holds frames * channels values.
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<float> samples, int channels,
                                             int frequency);
    // Shares samples that other clips play too (mono when `channels` does not divide them).
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::shared_ptr<const std::vector<float>> samples,
                                             int channels, int frequency);
    // A WAV file, converted to float; nullptr (with the reason) when it cannot be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);
    // A clip of this many frames that holds no samples: it plays for its length
    // and is heard by nobody. While nothing is audible (AudioSystem::audible)
    // Create makes these too, so a headless run keeps no sound in memory.
    static std::shared_ptr<AudioClip> CreateSilent(const std::string& name, size_t frames, int channels, int frequency);

    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    int samples() const;   // frames (one sample per channel each)
    float length() const;  // seconds
    bool silent() const { return m_silent; }
    // Empty for a silent clip.
    const std::vector<float>& data() const { return *m_data; }
    const std::shared_ptr<const std::vector<float>>& sharedData() const { return m_data; }

private:
    std::shared_ptr<const std::vector<float>> m_data = std::make_shared<std::vector<float>>();
    int m_channels = 1;
    int m_frequency = 44100;
    size_t m_frames = 0;
    bool m_silent = false;
};

}  // namespace engine
