#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Plays an AnimatorController on its object: keeps the parameter values, the
// current state of each layer and its time, takes transitions when their
// conditions hold (consuming triggers), and calls the clip events of the
// states it plays through SendMessage on its own object. Animators advance
// once per frame, after Update and before LateUpdate.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    // Moves the float toward `value` as a critically damped follow over `dampTime`.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool GetTrigger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // The state now playing on a layer, and its normalized time (1 = one clip length).
    const std::string& GetCurrentStateName(int layer = 0) const;
    float GetCurrentNormalizedTime(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.f);

    // Advances by dt: transitions first, then time and the events passed on the way.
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
    };
    Value* Find(const std::string& name, AnimatorParameterType type);
    const Value* Find(const std::string& name) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void Enter(int layerIndex, int state, float normalizedTime);
    void FireEvents(const AnimatorState& state, float from, float to);
    void EnsureInitialized();

    std::unordered_map<std::string, Value> m_values;
    std::vector<LayerState> m_layers;
    const AnimatorController* m_initializedFor = nullptr;
};

}  // namespace engine
