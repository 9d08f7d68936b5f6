#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Pulsing emission: the renderer's emission swings between dark and
// baseColor, with a swing length drawn anew every frame (a restless glow).
class TextFlash : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    engine::Ref<engine::Renderer> objToFlash;
    engine::Color baseColor = engine::Color::white();
    float minEmisson = 0.1f;
    float maxEmisson = 1.1f;
    float freqrency = 0.5f;

    void Start() override;
    void Update() override;

private:
    engine::Material* _material = nullptr;
};

}  // namespace game
