/*
 * Turns decibels into one linear gain by multiplying up the parent chain: -20 dB under a master at
 * -6 dB gives about 0.1 * 0.5 = 0.05.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent)
    : m_mixer(mixer), m_parent(parent) {
    SetName(std::move(name));
}

float AudioMixerGroup::gain() const {
    float g = 1.f;
    for (const AudioMixerGroup* x = this; x; x = x->m_parent)
        // -80 dB and below is silence.
        g *= x->volumeDb <= -80.f ? 0.f : std::pow(10.f, x->volumeDb / 20.f);
    return g;
}

}  // namespace engine
