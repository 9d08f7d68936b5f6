/*
 * Draws the UI and effect art from formulas. Most shapes are a coverage function handed to Shape,
 * which samples it at pixel centres and stores the result as the alpha of white pixels; the square
 * and the floor tiles write their pixels directly. Hard-edged shapes divide a signed distance by
 * one pixel's width, so their edges blend over about a pixel at any size. RegisterDefaults builds
 * the set and files it by name.
 */
#include "engine/render/GeneratedArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AssetRegistry.h"

namespace engine {

namespace {

// Fills a texture from a coverage function of the pixel centre (0..1 coordinates).
template <class F>
std::shared_ptr<Texture2D> Shape(int size, F coverage) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = Clamp01(coverage((x + 0.5f) / size, (y + 0.5f) / size));
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    t->Apply();
    return t;
}

// Distance from p to the segment ab. Clamping h keeps the nearest point between the ends, which
// rounds the caps; a and b must differ, or the division is by zero.
float Segment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h);
}

}  // namespace

std::shared_ptr<Sprite> GeneratedArt::RoundedRect(int size, int radius) {
    const float r = float(radius) / size, px = 1.f / size;
    auto tex = Shape(size, [&](float u, float v) {
        // Distance outside the inner rectangle, minus the radius: the rounded edge.
        float dx = std::max(std::fabs(u - 0.5f) - (0.5f - r), 0.f);
        float dy = std::max(std::fabs(v - 0.5f) - (0.5f - r), 0.f);
        float d = std::sqrt(dx * dx + dy * dy) - r;
        // d is negative inside and 0 on the edge, where coverage is one half. At size 64 the
        // outermost pixel centres of a straight side have d = -0.5 px, so coverage is 1 and the
        // sides stay solid.
        return 0.5f - d / px;
    });
    // Four pixels more than the radius, 20 by default, so the whole curve falls inside the slice
    // borders.
    float b = float(radius) + 4.f;
    auto s = Sprite::Create(tex, Rect(0, 0, float(size), float(size)), {0.5f, 0.5f}, 100.f, Vector4(b, b, b, b));
    s->SetName("UISprite");
    return s;
}

std::shared_ptr<Sprite> GeneratedArt::Circle(int size) {
    const float px = 1.f / size;
    // The added px moves the half-covered edge one pixel inwards, to a radius of 31 pixels at size
    // 64, so the rim fades out before the texture ends.
    auto tex =
        Shape(size, [&](float u, float v) { return 0.5f - (glm::length(Vector2(u, v) - 0.5f) - 0.5f + px) / px; });
    return Sprite::Create(tex, "Circle");
}

std::shared_ptr<Sprite> GeneratedArt::Ring(int size, float thickness) {
    const float px = 1.f / size;
    auto tex = Shape(size, [&](float u, float v) {
        // Distance from the ring's centre line less half its thickness, narrowed by a pixel on
        // both sides: 0.18 at size 64 gives a band from about 0.336 to 0.484.
        float d = std::fabs(glm::length(Vector2(u, v) - 0.5f) - (0.5f - thickness * 0.5f)) - thickness * 0.5f + px;
        return 0.5f - d / px;
    });
    return Sprite::Create(tex, "Ring");
}

std::shared_ptr<Sprite> GeneratedArt::SoftCircle(int size) {
    auto tex = Shape(size, [](float u, float v) {
        float d = Clamp01(1.f - glm::length(Vector2(u, v) - 0.5f) * 2.f);
        // Smoothstep: flat at the centre and the rim, one half at radius 0.25.
        return d * d * (3.f - 2.f * d);
    });
    return Sprite::Create(tex, "SoftCircle");
}

std::shared_ptr<Sprite> GeneratedArt::Checkmark(int size) {
    const float px = 1.f / size, w = 0.09f;
    auto tex = Shape(size, [&](float u, float v) {
        Vector2 p(u, v);
        // The nearer of two strokes sharing the corner (0.42, 0.28); w is half the stroke width.
        float d = std::min(Segment(p, {0.2f, 0.52f}, {0.42f, 0.28f}), Segment(p, {0.42f, 0.28f}, {0.82f, 0.76f}));
        return 0.5f - (d - w) / px;
    });
    return Sprite::Create(tex, "Checkmark");
}

std::shared_ptr<Sprite> GeneratedArt::Square(int size) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->Fill(Color::white());
    tex->wrapMode = TextureWrapMode::Clamp;
    tex->Apply();
    return Sprite::Create(tex, "Square");
}

std::shared_ptr<Texture2D> GeneratedArt::FloorTiles(const Color& a, const Color& b, const Color& line, int size,
                                                    int tiles) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->wrapMode = TextureWrapMode::Repeat;
    // The checker carries on across a repeat only when the tile count is even and divides the
    // size, as 4 tiles of 64 pixels do in 256.
    const int cell = std::max(1, size / std::max(1, tiles));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cx = x / cell, cy = y / cell;
            Color c = ((cx + cy) % 2 == 0) ? a : b;
            // A little deterministic mottling keeps large floors from looking flat.
            float n = std::sin(float(x) * 12.9898f + float(y) * 78.233f) * 43758.5453f;
            n = (n - std::floor(n)) * 0.06f - 0.03f;
            c = Color(Clamp01(c.r + n), Clamp01(c.g + n), Clamp01(c.b + n), 1.f);
            int gx = x % cell, gy = y % cell;
            // Grout takes only the low edges of a cell, so neighbouring cells and repeats share
            // one two-pixel line.
            if (gx < 2 || gy < 2) c = line;
            t->SetPixel(x, y, c);
        }
    t->Apply();
    t->SetName("FloorTiles");
    return t;
}

void GeneratedArt::RegisterDefaults() {
    // "UISprite" stands for the whole set: once that name is taken, nothing below is built.
    if (AssetRegistry::Contains<Sprite>("UISprite")) return;
    AssetRegistry::Register<Sprite>("UISprite", RoundedRect());
    AssetRegistry::Register<Sprite>("Circle", Circle());
    AssetRegistry::Register<Sprite>("Ring", Ring());
    AssetRegistry::Register<Sprite>("SoftCircle", SoftCircle());
    AssetRegistry::Register<Sprite>("Checkmark", Checkmark());
    AssetRegistry::Register<Sprite>("Square", Square());
    AssetRegistry::Register<Texture2D>(
        "FloorTiles", FloorTiles(Color(0.66f, 0.62f, 0.55f), Color(0.6f, 0.56f, 0.5f), Color(0.42f, 0.39f, 0.35f)));
}

}  // namespace engine
