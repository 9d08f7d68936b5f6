#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A moment of a clip at which a named function is called on the animated
// object's components, with a string argument.
struct AnimationEvent {
    float time = 0.f;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
};

struct AnimatorState {
    std::string name;
    float length = 1.f;  // seconds of the clip
    float speed = 1.f;
    bool loop = true;
    std::vector<AnimationEvent> events;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;  // normalized time of `from` at which the transition may fire
    bool canTransitionToSelf = false;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

// The authored state machine of an animated object: parameters, layers of
// states (each a clip of a given length with its events) and transitions.
class AnimatorController : public Object {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* FindParameter(const std::string& name) const;
    AnimatorParameter& AddParameter(const std::string& name, AnimatorParameterType type);
    AnimatorLayer& AddLayer(const std::string& name);
};

}  // namespace engine
