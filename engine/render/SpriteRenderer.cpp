/*
 * Gives sprite renderers their common default material and works out their world bounds from the
 * sprite's size, its pivot and the object's transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(defaultSpriteMaterial());
    castShadows = false;
}

std::shared_ptr<Material> SpriteRenderer::defaultSpriteMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::CreateEffect(Color::white(), false, "Sprites-Default");
        return mat;
    }();
    return m;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    Vector2 size = sprite->worldSize();
    // Moves from the pivot to the quad's centre: pivot (0, 0) and size (2, 1) give (1, 0.5), while
    // a centred pivot gives zero.
    Vector2 offset = (Vector2(0.5f) - sprite->pivot()) * size;
    Vector3 c = transform()->TransformPoint(Vector3(offset, 0));
    Vector3 s = transform()->lossyScale();
    // A mirrored object has negative scale; abs keeps the size positive.
    return Bounds(c, glm::abs(Vector3(size.x * s.x, size.y * s.y, 0.f)));
}

}  // namespace engine
