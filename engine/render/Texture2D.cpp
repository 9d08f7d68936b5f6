/*
 * Implements a CPU-side image held as four bytes per pixel, row after row. Colours are converted
 * to bytes on writing and back to floats on reading. Writing leaves the version number alone, so a
 * caller makes its batch of changes and then calls Apply() once.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Sizes below 1 become 1, so there is at least one pixel to read. Every byte starts at 255, opaque
// white, which white() relies on.
Texture2D::Texture2D(int width, int height)
    : m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4, 255) {}

// Clamps first, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Writes outside the image are dropped, whereas GetPixel reads the nearest edge pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    auto wrap = [&](int i, int n) {
        if (wrapMode == TextureWrapMode::Clamp) return std::clamp(i, 0, n - 1);
        // The % operator keeps the sign of i, so n is added back: i = -1 with n = 4 gives 3, the
        // opposite edge.
        return ((i % n) + n) % n;
    };
    // Pixel centres lie at half coordinates. With width 4, u = 0.5 gives fx = 1.5, an even blend
    // of columns 1 and 2.
    float fx = u * m_width - 0.5f, fy = v * m_height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color c00 = GetPixel(wrap(x0, m_width), wrap(y0, m_height));
    Color c10 = GetPixel(wrap(x0 + 1, m_width), wrap(y0, m_height));
    Color c01 = GetPixel(wrap(x0, m_width), wrap(y0 + 1, m_height));
    Color c11 = GetPixel(wrap(x0 + 1, m_width), wrap(y0 + 1, m_height));
    return Lerp(Lerp(c00, c10, tx), Lerp(c01, c11, tx), ty);
}

void Texture2D::Fill(const Color& c) {
    uint8_t b[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < m_pixels.size(); i += 4) std::copy(b, b + 4, &m_pixels[i]);
}

std::shared_ptr<Texture2D> Texture2D::white() {
    static std::shared_ptr<Texture2D> tex = std::make_shared<Texture2D>(4, 4);
    return tex;
}

}  // namespace engine
