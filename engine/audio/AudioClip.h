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
    // A WAV file, converted to float; nullptr (with the reason) when it cannot be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);

    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    int samples() const;   // frames (one sample per channel each)
    float length() const;  // seconds
    const std::vector<float>& data() const { return *m_data; }
    const std::shared_ptr<const std::vector<float>>& sharedData() const { return m_data; }

private:
    std::shared_ptr<const std::vector<float>> m_data = std::make_shared<std::vector<float>>();
    int m_channels = 1;
    int m_frequency = 44100;
};

}  // namespace engine
