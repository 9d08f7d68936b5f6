#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light. The renderer uses the brightest enabled directional light as the
// sun (with shadows when it asks for them) and the nearest point and spot
// lights around the camera.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;      // point and spot: where the light has faded out
    float spotAngle = 30.f;  // spot: full cone angle in degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.f;

    // Lights that are enabled on active objects.
    static const std::vector<Light*>& enabledLights();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
