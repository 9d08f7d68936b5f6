#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// A bus of a mixer: sources routed to it are attenuated by its volume and
// by the volumes of its parents.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent);
    AudioMixer* audioMixer() const { return m_mixer; }
    AudioMixerGroup* parent() const { return m_parent; }

    float volumeDb = 0.f;
    // Linear gain of this group and its parents.
    float gain() const;

private:
    AudioMixer* m_mixer;
    AudioMixerGroup* m_parent;
};

}  // namespace engine
