#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AnimationClip;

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

// One clip of a blend tree, placed at a point of the tree's two parameters.
struct BlendMotion {
    std::shared_ptr<const AnimationClip> clip;
    float x = 0.f, y = 0.f;
};

// A state plays for `length` seconds and raises its events on that clock. It
// poses the bones with `clip`, or, when `blend` is set, with the blend tree's
// clips weighted by where ("blendX", "blendY") lie among their points, all
// played at the same normalized time so their steps stay in phase. A state
// with neither only keeps time.
struct AnimatorState {
    std::string name;
    float length = 1.f;  // seconds of the clip
    float speed = 1.f;
    bool loop = true;
    std::vector<AnimationEvent> events{};
    std::shared_ptr<const AnimationClip> clip{};
    std::vector<BlendMotion> blend{};
    std::string blendX{}, blendY{};  // float parameters placing the blend tree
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
    float duration = 0.f;  // seconds of cross-fade from the old state's pose to the new one
};

// Override layers replace the pose below them (by their weight); additive
// layers add their clips' motion away from each clip's first frame.
enum class LayerBlending { Override, Additive };

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    float defaultWeight = 1.f;  // the base layer always weighs 1
    LayerBlending blending = LayerBlending::Override;
    // Bone paths whose subtrees this layer may move; empty = every bone.
    std::vector<std::string> mask{};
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
