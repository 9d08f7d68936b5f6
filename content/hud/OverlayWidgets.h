#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace content::overlay {

// Widgets of the pause, settings and help screens, laid out for the
// 1280x720 reference screen. Whatever is tapped is at least art::kTouchTarget
// high (the drawn bar of a slider is thinner; its hit area is not).

// A full-screen dimmer that also keeps clicks away from what is under it.
engine::GameObject* Backdrop(engine::GameObject* parent, const std::string& name);
// A centred box of `size` on `parent`, with a title along its top.
engine::GameObject* Box(engine::GameObject* parent, const std::string& name, const std::string& title,
                        engine::Vector2 size);
engine::ui::Button* BoxButton(engine::GameObject* box, const std::string& name, const std::string& label,
                              engine::Vector2 position, engine::Vector2 size, const engine::Color& color);
// A caption at the left of a row `y` units below the box's top.
engine::ui::Text* RowCaption(engine::GameObject* box, const std::string& text, float y);
// An ON/OFF switch at the right of a row; the "OFF" plate shows while it is off.
engine::ui::Toggle* RowToggle(engine::GameObject* box, const std::string& name, float y);
// Sets a switch from code (telling its listeners) without the click sound.
void SetSwitch(engine::ui::Toggle& toggle, bool on);
// A 0..1 slider with a handle at the right of a row.
engine::ui::Slider* RowSlider(engine::GameObject* box, const std::string& name, float y);
// Side-by-side buttons at the right of a row, one per choice ("<name><Choice>"), left to right.
std::vector<engine::ui::Button*> RowChoice(engine::GameObject* box, const std::string& name, float y,
                                           const std::vector<std::string>& choices);
// The frame a keyboard or pad focus navigator lays over the focused button:
// four thin gold edges, hidden until something has the focus.
engine::GameObject* FocusFrame(engine::GameObject* parent);
// Shows which of a row's choices is taken.
void ShowChoice(const std::vector<engine::ui::Button*>& buttons, size_t chosen);

}  // namespace content::overlay
