/*
 * Mixes animation clips into one pose per bone and writes it to the transforms. Bind gives each
 * distinct track path an index, and the paths, bones, rest pose, working pose and layer masks all
 * share that indexing. Each frame then needs Begin, Layer calls from the base upwards, and Write,
 * in that order. Layers work on scratch copies and merge into the working pose, so no transform
 * changes before Write.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
void ForEachClip(const AnimatorState& state, auto&& visit) {
    if (state.clip) visit(*state.clip);
    for (auto& m : state.blend)
        if (m.clip) visit(*m.clip);
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    // Shortest way round, then a normalized lerp: close enough to slerp for
    // pose blending and much cheaper.
    Quaternion target = glm::dot(a, b) < 0.f ? -b : b;
    // b and -b are the same rotation; picking the sign nearer to a also keeps the sum away from
    // zero length, where normalizing would break down.
    return glm::normalize(a * (1.f - t) + target * t);
}

bool Near(const Vector3& a, const Vector3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f))); }
// The absolute dot product treats q and -q as equal, since both stand for one rotation.
bool Near(const Quaternion& a, const Quaternion& b) { return std::abs(std::abs(glm::dot(a, b)) - 1.f) < 1e-7f; }
}  // namespace

// A linear search, run while binding and once per clip in TrackBones rather than for every sample.
int AnimatorPose::BoneIndex(const std::string& path) const {
    auto it = std::find(m_paths.begin(), m_paths.end(), path);
    return it == m_paths.end() ? -1 : static_cast<int>(it - m_paths.begin());
}

// Must run before the other calls. The bones' current local transforms become the rest pose, to
// which Begin returns every frame.
void AnimatorPose::Bind(Transform& root, const AnimatorController& controller) {
    m_paths.clear();
    m_bones.clear();
    m_trackBones.clear();
    for (auto& layer : controller.layers)
        for (auto& state : layer.states)
            ForEachClip(state, [&](const AnimationClip& clip) {
                for (auto& track : clip.tracks)
                    if (BoneIndex(track.path) < 0) m_paths.push_back(track.path);
            });
    m_rest.assign(m_paths.size(), BonePose{});
    for (size_t b = 0; b < m_paths.size(); ++b) {
        Transform* bone = root.Find(m_paths[b]);
        // A path that finds no bone still gets a null entry, which keeps the indices aligned;
        // Write skips it.
        m_bones.emplace_back(bone);
        if (bone) m_rest[b] = {bone->localPosition(), bone->localRotation(), bone->localScale()};
    }
    m_layerMasks.assign(controller.layers.size(), std::vector<uint8_t>(m_paths.size(), 1));
    m_layerBlending.clear();
    for (size_t l = 0; l < controller.layers.size(); ++l) {
        const AnimatorLayer& layer = controller.layers[l];
        // The base layer replaces whatever its blending says, and the next test ignores its mask,
        // so the layers above have a full pose to build on.
        m_layerBlending.push_back(l == 0 ? LayerBlending::Override : layer.blending);
        if (l == 0 || layer.mask.empty()) continue;
        for (size_t b = 0; b < m_paths.size(); ++b) {
            const std::string& p = m_paths[b];
            bool inside = std::any_of(layer.mask.begin(), layer.mask.end(), [&](const std::string& m) {
                // The slash test keeps the match to whole path parts: the mask "Hips/Arm" covers
                // "Hips/Arm/Hand" but not "Hips/Armor".
                return p == m || (p.size() > m.size() && p.compare(0, m.size(), m) == 0 && p[m.size()] == '/');
            });
            m_layerMasks[l][b] = inside ? 1 : 0;
        }
    }
    m_pose = m_rest;
}

// Caches track-to-bone indices under the clip's address, so a clip's tracks must not be changed
// between two Bind calls.
const std::vector<int>& AnimatorPose::TrackBones(const AnimationClip& clip) {
    auto [it, added] = m_trackBones.try_emplace(&clip);
    if (added)
        for (auto& track : clip.tracks) it->second.push_back(BoneIndex(track.path));
    return it->second;
}

void AnimatorPose::Begin() { m_pose = m_rest; }

// Moves `into` toward the clip by weight, where 1 replaces the value. Bones and channels without a
// track keep what they had, which lets lower layers or the rest pose show through.
void AnimatorPose::SampleClip(const AnimationClip& clip, float time, float weight, Pose& into) {
    const std::vector<int>& bones = TrackBones(clip);
    float t = clip.ClipTime(time);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        int b = bones[i];
        if (b < 0) continue;
        const BoneTrack& track = clip.tracks[i];
        BonePose& pose = into[b];
        Vector3 v = track.Evaluate(t);
        switch (track.channel) {
            case TransformChannel::Position:
                pose.position = glm::mix(pose.position, v, weight);
                break;
            case TransformChannel::Rotation:
                pose.rotation = Nlerp(pose.rotation, Euler(v), weight);
                break;
            case TransformChannel::Scale:
                pose.scale = glm::mix(pose.scale, v, weight);
                break;
        }
    }
}

// Adds the clip's change since time 0, scaled by weight, so a clip standing at its first frame
// adds nothing.
void AnimatorPose::AddClip(const AnimationClip& clip, float time, float weight, Pose& into) {
    const std::vector<int>& bones = TrackBones(clip);
    float t = clip.ClipTime(time);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        int b = bones[i];
        if (b < 0) continue;
        const BoneTrack& track = clip.tracks[i];
        BonePose& pose = into[b];
        Vector3 v = track.Evaluate(t), ref = track.Evaluate(0.f);
        switch (track.channel) {
            case TransformChannel::Position:
                pose.position += (v - ref) * weight;
                break;
            case TransformChannel::Rotation: {
                Quaternion delta = Euler(v) * glm::inverse(Euler(ref));
                pose.rotation = glm::normalize(pose.rotation * Nlerp(Quaternion(1, 0, 0, 0), delta, weight));
                break;
            }
            case TransformChannel::Scale: {
                // Scale is added as a factor: from 2 to 3 is a ratio of 1.5, which at weight 0.5
                // multiplies the pose by 1.25. An axis whose reference is 0 has no ratio and stays
                // unchanged.
                Vector3 ratio(ref.x != 0.f ? v.x / ref.x : 1.f, ref.y != 0.f ? v.y / ref.y : 1.f,
                              ref.z != 0.f ? v.z / ref.z : 1.f);
                pose.scale *= glm::mix(Vector3(1.f), ratio, weight);
                break;
            }
        }
    }
}

// Fills one weight per motion, adding up to 1 unless the list is empty. A motion at the origin is
// the centre and takes what the others leave; if several lie there, the last one is used.
void AnimatorPose::BlendWeights(const std::vector<BlendMotion>& motions, float x, float y,
                                std::vector<float>& weights) {
    weights.assign(motions.size(), 0.f);
    float taken = 0.f;
    int centre = -1;
    for (size_t i = 0; i < motions.size(); ++i) {
        float len2 = motions[i].x * motions[i].x + motions[i].y * motions[i].y;
        if (len2 <= 1e-8f) {
            centre = static_cast<int>(i);
            continue;
        }
        // Projects the point on the motion's direction, giving 1 at the motion's own point and 0
        // at or behind the origin. With motions at (0,0), (0,1) and (1,0), the point (0.25, 0.5)
        // gives 0.5 and 0.25, and the centre gets the remaining 0.25.
        weights[i] = std::max(0.f, (x * motions[i].x + y * motions[i].y) / len2);
        taken += weights[i];
    }
    if (centre >= 0) weights[centre] = std::max(0.f, 1.f - taken);
    float total = taken + (centre >= 0 ? weights[centre] : 0.f);
    if (total <= 0.f) {
        // The point lies behind every motion and there is no centre: take the nearest.
        size_t best = 0;
        float bestD = INFINITY;
        for (size_t i = 0; i < motions.size(); ++i) {
            float d = (motions[i].x - x) * (motions[i].x - x) + (motions[i].y - y) * (motions[i].y - y);
            // For motions at (1,0) and (0,1) and the point (-1,-0.5), the squared distances are
            // 4.25 and 3.25, so the second is taken whole. On a tie the earlier one stays.
            if (d < bestD) bestD = d, best = i;
        }
        if (!motions.empty()) weights[best] = 1.f;
        return;
    }
    // Brings points beyond the motions back to a sum of 1: at (0,2) the motion at (0,1) weighs 2
    // and the centre 0, which becomes 1 and 0.
    for (float& w : weights) w /= total;
}

void AnimatorPose::SampleState(const StateSample& sample, Pose& into) {
    const AnimatorState& state = *sample.state;
    if (state.blend.empty()) {
        if (state.clip) SampleClip(*state.clip, sample.time, 1.f, into);
        return;
    }
    // All motions at the state's normalized time; a running sum of the
    // weights turns one lerp after another into the weighted mean.
    BlendWeights(state.blend, sample.blendX, sample.blendY, m_weights);
    float normalized = state.length > 0.f ? sample.time / state.length : 0.f;
    float sum = 0.f;
    for (size_t i = 0; i < state.blend.size(); ++i) {
        const BlendMotion& m = state.blend[i];
        if (!m.clip || m_weights[i] <= 0.f) continue;
        sum += m_weights[i];
        // Weights 0.5, 0.25 and 0.25 give lerp factors 1, 1/3 and 1/4, which leave shares of
        // exactly 0.5, 0.25 and 0.25. The clip time is rescaled too: halfway through the state, a
        // clip of 0.8 s is read at 0.4 s.
        SampleClip(*m.clip, normalized * m.clip->length, m_weights[i] / sum, into);
    }
}

void AnimatorPose::Layer(int layer, const StateSample& to, const StateSample* from, float fade, float weight) {
    if (layer < 0 || layer >= static_cast<int>(m_layerMasks.size()) || !to.state || weight <= 0.f) return;
    const std::vector<uint8_t>& mask = m_layerMasks[layer];
    if (m_layerBlending[layer] == LayerBlending::Additive) {
        // Additions are linear: the fading state adds its share, the new one its own.
        auto add = [&](const StateSample& s, float w) {
            if (w <= 0.f) return;
            // Adds onto a copy and takes back just the masked bones, as AddClip knows nothing of
            // masks. The second call starts from the first one's result.
            m_scratchTo = m_pose;
            const AnimatorState& st = *s.state;
            if (st.clip) AddClip(*st.clip, s.time, w, m_scratchTo);
            if (!st.blend.empty()) BlendWeights(st.blend, s.blendX, s.blendY, m_weights);
            for (size_t i = 0; i < st.blend.size(); ++i)
                if (st.blend[i].clip && m_weights[i] > 0.f)
                    AddClip(*st.blend[i].clip, st.length > 0.f ? s.time / st.length * st.blend[i].clip->length : 0.f,
                            w * m_weights[i], m_scratchTo);
            for (size_t b = 0; b < m_pose.size(); ++b)
                if (mask[b]) m_pose[b] = m_scratchTo[b];
        };
        // At layer weight 0.8 and fade 0.25, the old state adds 0.6 and the new one 0.2.
        if (from) add(*from, weight * (1.f - fade));
        add(to, weight * (from ? fade : 1.f));
        return;
    }
    m_scratchTo = m_pose;
    SampleState(to, m_scratchTo);
    // The two states are faded into one result first, both sampled over the same pose from below.
    // Mask and layer weight then apply once to that result.
    if (from && fade < 1.f) {
        m_scratchFrom = m_pose;
        SampleState(*from, m_scratchFrom);
        for (size_t b = 0; b < m_pose.size(); ++b) {
            BonePose& out = m_scratchTo[b];
            const BonePose& old = m_scratchFrom[b];
            out.position = glm::mix(old.position, out.position, fade);
            out.rotation = Nlerp(old.rotation, out.rotation, fade);
            out.scale = glm::mix(old.scale, out.scale, fade);
        }
    }
    for (size_t b = 0; b < m_pose.size(); ++b) {
        if (!mask[b]) continue;
        if (weight >= 1.f) {
            m_pose[b] = m_scratchTo[b];
            continue;
        }
        m_pose[b].position = glm::mix(m_pose[b].position, m_scratchTo[b].position, weight);
        m_pose[b].rotation = Nlerp(m_pose[b].rotation, m_scratchTo[b].rotation, weight);
        m_pose[b].scale = glm::mix(m_pose[b].scale, m_scratchTo[b].scale, weight);
    }
}

void AnimatorPose::Write() {
    for (size_t b = 0; b < m_bones.size(); ++b) {
        Transform* bone = m_bones[b].get();
        if (!bone) continue;
        const BonePose& p = m_pose[b];
        // Unchanged bones are left alone so their subtrees keep their cached matrices.
        if (!Near(bone->localPosition(), p.position)) bone->SetLocalPosition(p.position);
        if (!Near(bone->localRotation(), p.rotation)) bone->SetLocalRotation(p.rotation);
        if (!Near(bone->localScale(), p.scale)) bone->SetLocalScale(p.scale);
    }
}

}  // namespace engine
