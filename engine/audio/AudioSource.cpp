/*
 * Drives one main voice and a list of one-shot voices in the shared voice mixer, all held by id,
 * with 0 for no main voice. Gains turns volume, mixer group, distance and pan into left and right
 * gains; it runs when a voice starts and again in ApplyToVoices, which passes the source's present
 * settings to voices already sounding. Play replaces the main voice, while PlayOneShot adds one
 * beside it. Pause and UnPause set a flag and push it through ApplyToVoices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Left and right gains of a source this frame.
void Gains(const AudioSource& s, float scale, float& left, float& right) {
    if (!AudioSystem::audible()) {
        left = right = 0.f;  // nobody listens: the listener's distance and the mixer need no asking
        return;
    }
    float gain = s.mute || AudioListener::pause ? 0.f : s.volume * scale * AudioListener::volume;
    AudioMixerGroup* group = s.outputAudioMixerGroup;
    if (!group && AudioMixer::defaultMixer()) group = AudioMixer::defaultMixer()->master();
    if (group) gain *= group->gain();
    float pan = Clamp(s.panStereo, -1.f, 1.f);
    const float blend = Clamp01(s.spatialBlend);
    if (blend > 0.f) {
        if (AudioListener* l = AudioListener::current()) {
            Vector3 d = s.transform()->position() - l->transform()->position();
            float dist = glm::length(d);
            // maxD is never below minD, and when they are equal the dist >= maxD branch comes
            // first, so the division by maxD - minD never sees zero.
            float minD = std::max(0.01f, s.minDistance), maxD = std::max(minD, s.maxDistance);
            // Inverse-distance fall-off, faded to silence toward the far limit.
            float att = dist <= minD ? 1.f : minD / dist;
            // The fade covers the last quarter of the range: with limits 1 and 101, a distance of
            // 91 scales 1/91 by 10/100 * 4 = 0.4.
            if (dist >= maxD) att = 0.f;
            else if (dist > minD) att *= Clamp01((maxD - dist) / (maxD - minD) * 4.f);
            // At the listener's own position there is no direction, so the sound stays centred.
            float side = dist > 1e-4f ? glm::dot(d / dist, l->transform()->right()) : 0.f;
            gain *= LerpUnclamped(1.f, att, blend);
            pan = LerpUnclamped(pan, side, blend);
        }
    }
    // Equal-power panning, normalised so the centre plays at full gain on both sides.
    float a = (pan + 1.f) * 0.25f * 3.14159265f;
    // Pan 0 gives an angle of pi/4, where both sides equal gain; at pan 1 the right side reaches
    // 1.414 times gain and is capped below.
    left = gain * std::cos(a) * 1.41421356f;
    right = gain * std::sin(a) * 1.41421356f;
    left = std::min(left, gain);
    right = std::min(right, gain);
}

}  // namespace

// A null or empty clip makes no object and returns null. Otherwise the source goes with its
// object, after 2.1 s for a 2 s clip, so callers must not keep the pointer longer.
static AudioSource* PlayTemporary(AudioClip* clip, const Vector3& position, float volume, float spatialBlend) {
    if (!clip || clip->samples() == 0) return nullptr;
    GameObject* go = engine::CreateObject("One shot audio");
    engine::TransformOf(go)->SetPosition(position);
    auto* source = engine::AddComponent<AudioSource>(go);
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = spatialBlend;
    source->Play();
    Destroy(go, clip->length() + 0.1f);
    return source;
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
    return PlayTemporary(clip, position, volume, 1.f);
}

AudioSource* AudioSource::PlayClip2D(AudioClip* clip, float volume) {
    return PlayTemporary(clip, Vector3(0), volume, 0.f);
}

void AudioSource::Play() {
    AudioVoiceMixer& mixer = AudioSystem::voices();
    // The old voice is stopped before the clip is checked, so Play without a usable clip still
    // ends the previous sound.
    mixer.Stop(m_voice);
    m_voice = 0;
    m_paused = false;
    if (!clip || clip->samples() == 0) return;
    AudioSystem::Register(this);
    VoiceParams p;
    Gains(*this, 1.f, p.gainLeft, p.gainRight);
    p.pitch = pitch;
    p.loop = loop;
    m_voice = mixer.Start(*clip, p);
}

void AudioSource::Stop() {
    AudioSystem::voices().Stop(m_voice);
    m_voice = 0;
    m_paused = false;
}

void AudioSource::Pause() {
    // Without a main voice there is nothing to pause; ApplyToVoices passes m_paused to that voice
    // alone, not to one-shots.
    if (m_voice) m_paused = true;
    ApplyToVoices();
}

void AudioSource::UnPause() {
    m_paused = false;
    ApplyToVoices();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || oneShot->samples() == 0) return;
    AudioSystem::Register(this);
    VoiceParams p;
    Gains(*this, volumeScale, p.gainLeft, p.gainRight);
    p.pitch = pitch;
    uint64_t id = AudioSystem::voices().Start(*oneShot, p);
    // The scale is kept with the id so ApplyToVoices can work out the gains afresh.
    if (id) m_oneShots.push_back({id, volumeScale});
}

// One-shots do not count here, and a paused source reports false.
bool AudioSource::isPlaying() const { return !m_paused && AudioSystem::voices().IsActive(m_voice); }

float AudioSource::time() const { return static_cast<float>(AudioSystem::voices().Position(m_voice)); }

void AudioSource::SetTime(float seconds) { AudioSystem::voices().Seek(m_voice, seconds); }

void AudioSource::ApplyToVoices() {
    AudioVoiceMixer& mixer = AudioSystem::voices();
    if (m_voice) {
        VoiceParams p;
        Gains(*this, 1.f, p.gainLeft, p.gainRight);
        p.pitch = pitch;
        p.loop = loop;
        p.paused = m_paused;
        mixer.Update(m_voice, p);
    }
    // Finished one-shots are dropped first, so the loop below updates those still active.
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(),
                                    [&](const OneShot& o) { return !mixer.IsActive(o.voice); }),
                     m_oneShots.end());
    for (const OneShot& o : m_oneShots) {
        VoiceParams p;
        Gains(*this, o.volumeScale, p.gainLeft, p.gainRight);
        p.pitch = pitch;
        mixer.Update(o.voice, p);
    }
}

void AudioSource::OnEnable() {
    AudioSystem::Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, one-shots included.
    Stop();
    for (const OneShot& o : m_oneShots) AudioSystem::voices().Stop(o.voice);
    m_oneShots.clear();
    AudioSystem::Unregister(this);
}

void AudioSource::OnDestroy() { AudioSystem::Unregister(this); }

}  // namespace engine
