/*
 * Lights enter a shared list of raw pointers in OnEnable and must leave it through OnDisable
 * before they are destroyed.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> v;
    return v;
}
}  // namespace

const std::vector<Light*>& Light::enabledLights() { return Enabled(); }
void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace engine
