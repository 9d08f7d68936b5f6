#pragma once
#include "engine/render/Primitives.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace content {

// Building blocks of the scenes' look: generated art, screen canvases and
// widgets laid out for a 1280x720 reference screen.
namespace art {

// Registers the generated sprites, textures and sounds (once).
void EnsureAssets();

engine::Sprite* sprite(const std::string& name);

// The smallest side of anything a finger taps, in reference units: 44 CSS px
// (a fingertip) on a phone held sideways, 844x390 CSS px, where the canvases
// draw the 1280x720 reference at 390/720 = 0.54 px per unit.
inline constexpr float kTouchTarget = 84.f;

// A RectTransform for `go`, anchored at (anchorMin..anchorMax) with the pivot at `pivot`.
engine::ui::RectTransform* Layout(engine::GameObject* go, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// An overlay canvas scaled to the screen, with a raycaster, on `go`.
engine::ui::Canvas* MakeOverlayCanvas(engine::GameObject* go, int sortingOrder);
engine::GameObject* Child(engine::GameObject* parent, const std::string& name);
engine::ui::Image* MakeImage(engine::GameObject* parent, const std::string& name, engine::Sprite* sprite,
                             const engine::Color& color);
engine::ui::Text* MakeText(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                           const engine::Color& color, bool bold);
engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                               const engine::Color& color);

std::shared_ptr<engine::Material> Lit(const engine::Color& color, const std::string& name);
// A primitive with a shared material as a child of `parent`, at a local pose.
engine::GameObject* Piece(engine::GameObject* parent, engine::PrimitiveType type, const std::string& name,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          std::shared_ptr<engine::Material> material);
// An object of the scene being built, by name (that scene is not awake yet, so the usual lookups miss it).
engine::GameObject* FindInBuild(const std::string& name);

}  // namespace art
}  // namespace content
