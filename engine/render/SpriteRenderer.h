#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a textured quad on the object's XY plane, sized by the
// sprite's pixels per unit and placed by its pivot. Unlit and blended unless
// given another material.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    Sprite* sprite = nullptr;  // registered sprites live for the whole run
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    Bounds bounds() const override;

    static std::shared_ptr<Material> defaultSpriteMaterial();
};

}  // namespace engine
