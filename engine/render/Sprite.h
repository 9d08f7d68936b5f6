#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A region of a texture, drawn by UI images and sprite renderers. `border`
// (left, bottom, right, top, in pixels) keeps the corners of a sliced image
// unstretched.
class Sprite : public Object {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          const Vector4& border = Vector4(0));
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const std::string& name = {});

    Texture2D* texture() const { return m_texture.get(); }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    const Vector2& pivot() const { return m_pivot; }  // 0..1 within the rect
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    const Vector4& border() const { return m_border; }
    // Texture coordinates of the rect's corners (0..1, v up).
    Vector2 uvMin() const;
    Vector2 uvMax() const;
    // Size in world units (pixels / pixelsPerUnit).
    Vector2 worldSize() const { return m_rect.size() / m_pixelsPerUnit; }

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f};
    float m_pixelsPerUnit = 100.f;
    Vector4 m_border{0};
};

}  // namespace engine
