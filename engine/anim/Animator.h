#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorPose;

// Plays an AnimatorController on its object: keeps the parameter values, the
// current state of each layer and its time, takes transitions when their
// conditions hold (consuming triggers), and calls the clip events of the
// states it plays through SendMessage on its own object. Animators advance
// once per frame, after Update and before LateUpdate.
//
// States with clips pose the bones below the object: a transition with a
// duration cross-fades from the old state's pose (which keeps playing) to the
// new one's, and the layers are laid on in order, each by its weight, within
// its mask, replacing or adding. Events always follow the entered state's
// clock, fading or not. Where nothing draws (a headless match), pose
// evaluation can be switched off for every animator; events keep their moments.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // Moves the float toward `value` as a critically damped follow over `dampTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // The state now playing on a layer, and its normalized time (1 = one clip length).
    const std::string& GetCurrentStateName(int layer = 0) const;
    float GetCurrentNormalizedTime(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.f);

    // Goes to a state over `duration` seconds of cross-fade (0 = at once).
    void CrossFade(const std::string& state, float duration, int layer = 0);
    bool IsInTransition(int layer = 0) const;
    // How far the entered state has faded in: 0 at the transition, 1 once it plays alone.
    float GetCurrentStateWeight(int layer = 0) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    static void SetPoseEvaluation(bool evaluate);
    static bool PoseEvaluation();

    // Advances by dt: transitions first, then time and the events passed on the way, then the pose.
    void Advance(float dt);

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.f;
        int i = 0;
        bool b = false;
        float velocity = 0.f;  // for damped floats
    };
    struct LayerState {
        int state = -1;
        float time = 0.f;  // seconds in the state
        int from = -1;     // the state fading out, while a cross-fade runs
        float fromTime = 0.f;
        float fadeDuration = 0.f;
        float fadeElapsed = 0.f;
        float weight = 1.f;
    };
    // Names are looked up without making a string; the controller's own
    // conditions and state names are resolved to indices once per controller.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct ResolvedTransition {
        int from = -1;  // the first state of that name; -1 any state, -2 none
        int to = -1;    // -1: no state of that name
        std::vector<int> conditions;  // parameter index per condition, -1 unknown
    };
    Value* Find(std::string_view name, AnimatorParameterType type);
    const Value* Find(std::string_view name) const;
    void Resolve();
    bool ConditionsHold(const AnimatorTransition& t, const ResolvedTransition& r) const;
    void ConsumeTriggers(const ResolvedTransition& r);
    void Enter(int layerIndex, int state, float normalizedTime, float fadeDuration = 0.f);
    void EvaluatePose();
    bool HasPoseData() const;
    void FireEvents(const AnimatorState& state, float from, float to);
    void EnsureInitialized();

    std::vector<Value> m_values;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_valueIndex;
    std::vector<std::vector<int>> m_stateIds;                     // per layer: each state's first same-named state
    std::vector<std::vector<ResolvedTransition>> m_transitions;  // per layer, as the controller lists them
    std::vector<LayerState> m_layers;
    const AnimatorController* m_initializedFor = nullptr;
    std::unique_ptr<AnimatorPose> m_pose;
};

}  // namespace engine
