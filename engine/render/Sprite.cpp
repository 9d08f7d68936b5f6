/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to texture
 * coordinates. Create replaces a missing texture with the shared white one, which is why the UV
 * methods can use m_texture unchecked.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    auto s = std::make_shared<Sprite>();
    s->m_texture = texture ? std::move(texture) : Texture2D::white();
    s->m_rect = rect;
    s->m_pivot = pivot;
    // Zero or negative values fall back to 100, so worldSize() never divides by zero.
    s->m_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->m_border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const std::string& name) {
    // Must come before the size is read for the full-texture rectangle.
    if (!texture) texture = Texture2D::white();
    Rect r(0, 0, float(texture->width()), float(texture->height()));
    auto s = Create(std::move(texture), r);
    if (!name.empty()) s->SetName(name);
    return s;
}

// Pixels become fractions of the texture: x = 32 in a texture 128 wide gives u = 0.25.
Vector2 Sprite::uvMin() const { return {m_rect.x / float(m_texture->width()), m_rect.y / float(m_texture->height())}; }
Vector2 Sprite::uvMax() const {
    return {m_rect.xMax() / float(m_texture->width()), m_rect.yMax() / float(m_texture->height())};
}

}  // namespace engine
