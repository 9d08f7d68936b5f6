/*
 * Owns a tree of volume groups and maps parameter names onto them, so SetFloat ends up in a
 * group's volumeDb, from which that group works out its gain. The constructor puts the master at
 * index 0 and groups are never removed, so pointers to them hold for the mixer's life. A
 * process-wide default mixer is kept beside this and cleared by a reset hook.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
std::shared_ptr<AudioMixer>& Default() {
    static std::shared_ptr<AudioMixer> m;
    // The mixer comes back with the generated sounds (they are named assets).
    static const bool resettable = ProcessState::AddReset([] { AudioMixer::SetDefault(nullptr); });
    (void)resettable;
    return m;
}
}  // namespace

AudioMixer::AudioMixer(const std::string& name) {
    SetName(name);
    m_groups.push_back(std::make_unique<AudioMixerGroup>(this, "Master", nullptr));
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
    // A parent from another mixer is replaced by the master as well, so the parent chain stays
    // inside this mixer.
    if (!parent || parent->audioMixer() != this) parent = master();
    m_groups.push_back(std::make_unique<AudioMixerGroup>(this, name, parent));
    return m_groups.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& prefix) const {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : m_groups)
        if (g->name().rfind(prefix, 0) == 0) out.push_back(g.get());
    return out;
}

void AudioMixer::ExposeParameter(const std::string& parameter, AudioMixerGroup* group) {
    if (!group || group->audioMixer() != this) group = master();
    m_exposed[parameter] = group;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = m_exposed.find(parameter);
    // NaN would pass through std::clamp unchanged and spoil every gain below the group, so
    // non-finite values are refused; a finite 30 is stored as 20.
    if (it == m_exposed.end() || !std::isfinite(value)) return false;
    it->second->volumeDb = std::clamp(value, -80.f, 20.f);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = m_exposed.find(parameter);
    if (it == m_exposed.end()) return false;
    value = it->second->volumeDb;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) { return SetFloat(parameter, 0.f); }

void AudioMixer::SetDefault(std::shared_ptr<AudioMixer> mixer) { Default() = std::move(mixer); }
AudioMixer* AudioMixer::defaultMixer() { return Default().get(); }

}  // namespace engine
