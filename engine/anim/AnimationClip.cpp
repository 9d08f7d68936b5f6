/*
 * Builds animation tracks key by key and maps a running time into the clip. Each added key
 * recomputes the tangents of its whole track, so keys can arrive in steps without a final pass.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

namespace {
// Catmull-Rom slopes inside, flat at both ends.
void SmoothTangents(AnimationCurve& curve) {
    std::vector<Keyframe> keys = curve.keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        float slope = 0.f;
        if (i > 0 && i + 1 < keys.size()) {
            float dt = keys[i + 1].time - keys[i - 1].time;
            // Keys at 0, 1 and 3 s with values 0, 2 and 6 give the middle one a slope of 6 / 3 =
            // 2. Neighbours at the same time give 0 rather than a division by zero.
            slope = dt > 0.f ? (keys[i + 1].value - keys[i - 1].value) / dt : 0.f;
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    curve = AnimationCurve(std::move(keys));
}
}  // namespace

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool loops) : length(clipLength), loop(loops) {
    SetName(std::move(clipName));
}

// The returned reference is good only until a new track is added, which may move the vector's
// elements.
BoneTrack& AnimationClip::Key(const std::string& path, TransformChannel channel, float time, const Vector3& value) {
    BoneTrack* track = nullptr;
    for (auto& t : tracks)
        if (t.path == path && t.channel == channel) track = &t;
    if (!track) {
        tracks.push_back(BoneTrack{path, channel, {}, {}, {}});
        track = &tracks.back();
    }
    track->x.AddKey({time, value.x});
    track->y.AddKey({time, value.y});
    track->z.AddKey({time, value.z});
    SmoothTangents(track->x);
    SmoothTangents(track->y);
    SmoothTangents(track->z);
    return *track;
}

const BoneTrack* AnimationClip::FindTrack(const std::string& path, TransformChannel channel) const {
    for (auto& t : tracks)
        if (t.path == path && t.channel == channel) return &t;
    return nullptr;
}

float AnimationClip::ClipTime(float time) const {
    if (length <= 0.f) return 0.f;
    if (!loop) return std::min(std::max(time, 0.f), length);
    float t = std::fmod(time, length);
    // fmod keeps the sign: at length 2, time -0.5 becomes 1.5. A looping clip wraps to 0 at
    // exactly its length.
    return t < 0.f ? t + length : t;
}

}  // namespace engine
