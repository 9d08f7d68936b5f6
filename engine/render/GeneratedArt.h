#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures and sprites drawn in code, so the game ships no image files:
// white shapes (tinted by whoever draws them) for the UI and effects, and a
// floor tile for the arena.
class GeneratedArt {
public:
    // A white rounded rectangle; its corners stay sharp when sliced.
    static std::shared_ptr<Sprite> RoundedRect(int size = 64, int radius = 16);
    static std::shared_ptr<Sprite> Circle(int size = 64);
    static std::shared_ptr<Sprite> Ring(int size = 64, float thickness = 0.18f);
    // A white disc fading out to the rim (blob shadows, glows, particles).
    static std::shared_ptr<Sprite> SoftCircle(int size = 64);
    static std::shared_ptr<Sprite> Checkmark(int size = 64);
    static std::shared_ptr<Sprite> Square(int size = 8);
    // Tiles of two tones with a thin grout line; repeats seamlessly.
    static std::shared_ptr<Texture2D> FloorTiles(const Color& a, const Color& b, const Color& line, int size = 256,
                                                 int tiles = 4);

    // Registers the sprites as "UISprite", "Circle", "Ring", "SoftCircle", "Checkmark", "Square" and
    // the texture "FloorTiles" in the asset registry. Idempotent.
    static void RegisterDefaults();
};

}  // namespace engine
