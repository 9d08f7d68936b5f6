#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

struct AudioSystem::State {
    // Declared first, destroyed last: the backend (and its audio thread) goes before the voices.
    AudioVoiceMixer mixer;
    std::unique_ptr<AudioBackend> backend;
    std::vector<AudioSource*> sources;
    std::vector<AudioSource*> walk;  // the frame's copy of `sources`, kept to spare an allocation a frame
    ~State() {
        backend.reset();
        mixer.StopAll();
    }
};

namespace {
std::weak_ptr<AudioSystem::State>& Weak() {
    static std::weak_ptr<AudioSystem::State> w;
    return w;
}
AudioSystem::State*& Raw() {
    static AudioSystem::State* r = nullptr;
    return r;
}
bool g_audible = true;
}  // namespace

bool AudioSystem::audible() { return g_audible; }

void AudioSystem::SetAudible(bool audible) {
    static const bool resettable = ProcessState::AddReset([] { g_audible = true; });
    (void)resettable;
    g_audible = audible;
}

AudioSystem::State& AudioSystem::Current() {
    if (Weak().expired()) {
        // The runtime's hook owns the state, so sound ends with the runtime (tests reset it).
        auto owned = std::make_shared<State>();
        owned->backend = std::make_unique<NullAudioBackend>();
        owned->backend->Start(owned->mixer);
        Weak() = owned;
        Raw() = owned.get();
        Runtime::Get().AddHook(LoopPhase::Render, [owned](float) { AudioSystem::Update(Time::unscaledDeltaTime()); });
    }
    return *Raw();
}

bool AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& st = Current();
    st.backend.reset();
    if (backend && backend->Start(st.mixer)) {
        st.backend = std::move(backend);
        return true;
    }
    st.backend = std::make_unique<NullAudioBackend>();
    st.backend->Start(st.mixer);
    return false;
}

AudioVoiceMixer& AudioSystem::voices() { return Current().mixer; }
bool AudioSystem::realtime() { return Current().backend && Current().backend->realtime(); }

void AudioSystem::Update(float unscaledDelta) {
    State& st = Current();
    // A source may stop or destroy others from nowhere here, but copying keeps the walk safe anyway.
    st.walk.assign(st.sources.begin(), st.sources.end());
    for (AudioSource* s : st.walk) s->ApplyToVoices();
    if (!st.backend->realtime()) st.mixer.Advance(unscaledDelta);
}

void AudioSystem::Register(AudioSource* source) {
    auto& v = Current().sources;
    if (std::find(v.begin(), v.end(), source) == v.end()) v.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    if (Weak().expired()) return;
    auto& v = Raw()->sources;
    v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

}  // namespace engine
