#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// An RGBA8 image made in code (the game ships no image files). Pixel (0, 0)
// is the bottom-left corner. Changes reach the GPU after Apply().
class Texture2D : public Object {
public:
    Texture2D(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Bilinear sample at normalised coordinates, wrapping or clamping like the GPU would.
    Color GetPixelBilinear(float u, float v) const;
    void Fill(const Color& c);
    const std::vector<uint8_t>& pixels() const { return m_pixels; }  // rows bottom to top, RGBA
    std::vector<uint8_t>& mutablePixels() { return m_pixels; }
    // Marks the pixels changed; the renderer uploads them again.
    void Apply() { ++m_version; }
    uint64_t version() const { return m_version; }

    // A shared 4x4 white texture: materials without a texture sample this.
    static std::shared_ptr<Texture2D> white();

private:
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
    uint64_t m_version = 1;
};

}  // namespace engine
