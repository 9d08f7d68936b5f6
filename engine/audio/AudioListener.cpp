/*
 * Keeps enabled listeners in the order they were enabled, so current() returns the first that is
 * still active, or nullptr; OnDisable must remove each one because the list holds raw pointers.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

float AudioListener::volume = 1.f;
bool AudioListener::pause = false;

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> v;
    return v;
}
}  // namespace

AudioListener* AudioListener::current() {
    for (AudioListener* l : Enabled())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioListener::OnEnable() { Enabled().push_back(this); }
void AudioListener::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace engine
