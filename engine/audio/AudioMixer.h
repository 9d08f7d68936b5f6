#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine {

// Groups of sources with volumes in decibels, and parameters exposed by name
// ("MasterVolume") so settings screens can set them without knowing the
// groups. Sources without a group play through the default mixer's master.
class AudioMixer : public Object {
public:
    explicit AudioMixer(const std::string& name = "Mixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup* master() const { return m_groups.front().get(); }
    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    // Groups whose name starts with `prefix` ("" gives all), master first.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& prefix) const;

    // Binds `parameter` to the volume of `group`.
    void ExposeParameter(const std::string& parameter, AudioMixerGroup* group);
    bool HasParameter(const std::string& parameter) const { return m_exposed.count(parameter) > 0; }
    // Volume in dB; false when no parameter has that name.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    // Back to 0 dB.
    bool ClearFloat(const std::string& parameter);

    // The mixer sources without a group play through (none: they play unattenuated).
    static void SetDefault(std::shared_ptr<AudioMixer> mixer);
    static AudioMixer* defaultMixer();

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::map<std::string, AudioMixerGroup*> m_exposed;
};

}  // namespace engine
