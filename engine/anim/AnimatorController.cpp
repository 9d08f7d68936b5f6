/*
 * Finds parameters by linear scan, the first match winning, and appends parameters and layers; a
 * returned pointer or reference goes stale once a later append makes its vector reallocate.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorParameter& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type) {
    parameters.push_back(AnimatorParameter{name, type});
    return parameters.back();
}

AnimatorLayer& AnimatorController::AddLayer(const std::string& name) {
    AnimatorLayer& layer = layers.emplace_back();
    layer.name = name;
    return layer;
}

}  // namespace engine
