#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

// A curve through keys, evaluated with cubic Hermite segments; clamped outside its keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    float duration() const { return m_keys.empty() ? 0.f : m_keys.back().time - m_keys.front().time; }

private:
    std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace engine
