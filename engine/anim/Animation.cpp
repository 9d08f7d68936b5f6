/*
 * Finds clips by name and writes the playing one's tracks to the bones. Play sets the clip, its
 * name and its clock together and poses at once; Update moves the clock and samples again; Stop
 * clears all three.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    const std::string key = name.empty() ? c->name() : name;
    for (auto& [n, existing] : m_clips)
        if (n == key) {
            // A clip that is playing under this name plays on unchanged, because m_playing holds
            // its own share of it.
            existing = std::move(c);
            return;
        }
    m_clips.emplace_back(key, std::move(c));
}

// Added clips come before the default one, so an added clip with the default's name hides it. Play
// searches in the same order.
AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& [n, c] : m_clips)
        if (n == name) return c.get();
    if (clip && clip->name() == name) return clip.get();
    return nullptr;
}

bool Animation::Play() { return clip && Play(clip->name()); }

bool Animation::Play(const std::string& name) {
    std::shared_ptr<AnimationClip> found;
    for (const auto& [n, c] : m_clips)
        if (n == name) found = c;
    if (!found && clip && clip->name() == name) found = clip;
    // Returns before any state is touched, so an unknown name leaves the current clip playing.
    if (!found) return false;
    m_playing = std::move(found);
    m_playingName = name;
    m_time = 0.f;
    // Poses right away, so the bones do not keep their old pose until the next Update.
    Sample(*m_playing, 0.f);
    return true;
}

void Animation::Stop() {
    m_playing.reset();
    m_playingName.clear();
    m_time = 0.f;
}

void Animation::Start() {
    // A clip started by other code before Start is not cut off.
    if (playAutomatically && !m_playing) Play();
}

void Animation::Update() {
    if (!m_playing) return;
    m_time += Time::deltaTime();
    if (!m_playing->loop && m_time >= m_playing->length) {
        // A step may overshoot: with a length of 1 and a clock at 1.05, the pose is taken at
        // exactly 1. Stop has to come afterwards, as it releases the clip being sampled.
        Sample(*m_playing, m_playing->length);
        Stop();
        return;
    }
    Sample(*m_playing, m_time);
}

void Animation::Sample(const AnimationClip& c, float t) {
    // Wrapping happens only here; m_time itself keeps growing while a clip loops.
    const float at = c.ClipTime(t);
    for (const BoneTrack& track : c.tracks) {
        Transform* bone = transform()->Find(track.path);
        // A track whose bone is not found is skipped, and the others still apply.
        if (!bone) continue;
        const Vector3 v = track.Evaluate(at);
        switch (track.channel) {
            case TransformChannel::Position:
                bone->SetLocalPosition(v);
                break;
            case TransformChannel::Rotation:
                bone->SetLocalRotation(Euler(v));
                break;
            case TransformChannel::Scale:
                bone->SetLocalScale(v);
                break;
        }
    }
}

}  // namespace engine
