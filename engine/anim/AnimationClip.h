#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// Which part of a bone's local transform a track drives. Rotation is
// authored as Euler angles in degrees (the same order as Euler()).
enum class TransformChannel : uint8_t { Position, Rotation, Scale };

// One bone's channel over time: three curves (x, y, z).
struct BoneTrack {
    std::string path;  // slash-separated names below the animated object, e.g. "Pelvis/Torso"
    TransformChannel channel = TransformChannel::Position;
    AnimationCurve x, y, z;

    Vector3 Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)}; }
};

// The local pose of one bone.
struct BonePose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
};

// A clip with pose data: tracks on bone transforms over `length` seconds.
// Clips are shared assets; an Animator binds their paths to its own bones.
class AnimationClip : public Object {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, float length, bool loop = true);

    float length = 1.f;
    bool loop = true;
    std::vector<BoneTrack> tracks;

    // Adds a key to the bone's channel, creating the track on first use; the
    // curve's tangents are kept smooth (flat at the ends, so loops that end
    // where they start join without a kink).
    BoneTrack& Key(const std::string& path, TransformChannel channel, float time, const Vector3& value);
    const BoneTrack* FindTrack(const std::string& path, TransformChannel channel) const;

    // Time within the clip for a state time: wrapped when looping, clamped otherwise.
    float ClipTime(float time) const;
};

}  // namespace engine
