#pragma once
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class Transform;

// The bones an Animator moves and the pose it builds for them each frame.
// Binding finds every bone path the controller's clips name below the
// animated object (once), keeps each bone's rest pose and each layer's mask;
// evaluation starts from the rest pose, lays the layers on in order and
// writes the bones that changed.
class AnimatorPose {
public:
    // A state as a layer plays it this frame: its clock and, for blend trees,
    // where the two parameters stand.
    struct StateSample {
        const AnimatorState* state = nullptr;
        float time = 0.f;
        float blendX = 0.f, blendY = 0.f;
    };

    void Bind(Transform& root, const AnimatorController& controller);
    int boneCount() const { return static_cast<int>(m_bones.size()); }

    void Begin();
    // Lays one layer on: `from` fades out as `to` fades in (fade 0..1; no
    // `from` state when nothing fades), the whole layer scaled by `weight`.
    void Layer(int layer, const StateSample& to, const StateSample* from, float fade, float weight);
    void Write();

    // Weights of a blend tree's motions for the point (x, y): each motion away
    // from the centre takes the share of the point along its direction, the
    // centre motion (at 0, 0) takes what is left; the weights sum to 1.
    static void BlendWeights(const std::vector<BlendMotion>& motions, float x, float y, std::vector<float>& weights);

private:
    using Pose = std::vector<BonePose>;
    void SampleState(const StateSample& sample, Pose& into);
    void SampleClip(const AnimationClip& clip, float time, float weight, Pose& into);
    void AddClip(const AnimationClip& clip, float time, float weight, Pose& into);
    const std::vector<int>& TrackBones(const AnimationClip& clip);
    int BoneIndex(const std::string& path) const;

    std::vector<std::string> m_paths;
    std::vector<Ref<Transform>> m_bones;  // null where a path names no bone
    Pose m_rest, m_pose, m_scratchFrom, m_scratchTo;
    std::vector<std::vector<uint8_t>> m_layerMasks;  // per layer, per bone: may move it
    std::vector<LayerBlending> m_layerBlending;
    std::unordered_map<const AnimationClip*, std::vector<int>> m_trackBones;
    std::vector<float> m_weights;
};

}  // namespace engine
