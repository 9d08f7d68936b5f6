#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// Puts its object on every minimap as an icon while it is enabled and not removed.
class MinimapMarker : public Component {
public:
    // Only maps read the list it joins, and they sleep headless too.
    bool PresentationOnly() const override { return true; }
    Sprite* icon = nullptr;  // nullptr: a plain square of `color`
    Color color = Color::white();
    Vector2 size{8, 8};  // canvas units
    // Walls and buildings: the footprint, x by z world units, drawn to the map's scale under
    // every other icon and shown while any part of it is on the map. Zero: an icon of `size`.
    Vector2 worldSize{0, 0};
    bool isFootprint() const { return worldSize.x > 0.f && worldSize.y > 0.f; }
    bool clampToEdge = false;       // stays on the map's border when out of range
    bool rotateWithObject = false;  // the icon turns with the object's heading

    // Takes the icon off the maps for good (a dead bot); ShowMarker brings it back.
    void RemoveMarker() { m_removed = true; }
    void ShowMarker() { m_removed = false; }
    bool removed() const { return m_removed; }

    void OnEnable() override;
    void OnDisable() override;

    // Enabled markers, in the order they were enabled.
    static std::vector<MinimapMarker*> Active();

private:
    bool m_removed = false;
};

}  // namespace engine::ui
