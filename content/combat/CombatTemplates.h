#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

// What the combat templates share: registration by name, materials shared by
// name, and the timed return of pooled copies.
namespace content::combat {

template <class T>
engine::Ref<T> RefTo(T* p) {
    return engine::Ref<T>(p);
}

// The registered template of that name, or nullptr.
engine::Prefab* Template(const std::string& name);
// Registers a template under `name` unless one is there already (then that one comes back).
engine::Prefab* RegisterTemplate(const std::string& name, engine::Prefab::Builder builder);
// One lit / one additive effect material per name for every template that uses it.
std::shared_ptr<engine::Material> SharedLit(const std::string& name, const engine::Color& color);
// The shared lit material of that name, painted `color` (the tuning may have changed it since).
std::shared_ptr<engine::Material> TunedLit(const std::string& name, const engine::Color& color);
std::shared_ptr<engine::Material> SharedEffect(const std::string& name, const engine::Color& color);
// A pooled copy goes back to the pool `seconds` after it appears.
void ReturnAfter(engine::GameObject& g, float seconds);

}  // namespace content::combat
