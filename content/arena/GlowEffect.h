#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace engine {
class Prefab;
}

namespace content {

// A short-lived glow template (one additive primitive standing on its
// origin, removed after `seconds`), registered under `name` on first use.
engine::Prefab* GlowEffect(const std::string& name, engine::PrimitiveType shape, const engine::Vector3& scale,
                           const engine::Color& tint, float seconds);

}  // namespace content
