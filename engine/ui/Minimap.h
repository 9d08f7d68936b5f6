#pragma once
#include <optional>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class Image;
class MinimapMarker;

// A round-the-target map in a UI rectangle: the followed target is at the
// centre, seen from above (+z up on the map), and every active MinimapMarker
// within range shows as an Image child of the map, so the canvas draws it
// like any other widget. Icons are laid out in LateUpdate.
class Minimap : public Component {
public:
    // The icons are only looked at; headless there is no map to lay out.
    bool PresentationOnly() const override { return true; }
    // World units from the centre to the nearer edge of the rectangle.
    float worldRadius = 30.f;
    // Turns the map so that the target's heading points up.
    bool rotateWithTarget = false;

    void SetTarget(Transform* target);
    Transform* target() const { return m_target.get(); }

    // Where a world point falls, in canvas units from the map's centre; empty
    // without a target or a rectangle.
    std::optional<Vector2> MapPosition(const Vector3& world) const;
    // The icon showing a marker now (shown or hidden), or nullptr.
    Image* IconOf(const MinimapMarker* marker) const;
    // Icons on show now.
    int shownIconCount() const;

    void LateUpdate() override;
    void OnDestroy() override;
    // Lays the icons out for the current positions (LateUpdate does it each frame).
    void Refresh();

private:
    struct Icon {
        Ref<MinimapMarker> marker;
        Ref<Image> image;
    };
    // What placing a point on the map needs, read once per pass.
    struct MapFrame {
        bool valid = false;  // a target, a rectangle and a radius
        Vector3 centre{0};
        float heading = 0.f, cos = 1.f, sin = 0.f;  // the target's, when the map turns with it
        float scale = 0.f;                          // canvas units per world unit
    };
    MapFrame Frame() const;
    std::optional<Vector2> Place(const MapFrame& frame, const Vector3& world) const;
    Image* IconFor(MinimapMarker* marker);
    void KeepFootprintsBelow();

    Ref<Transform> m_target;
    std::unordered_map<uint64_t, Icon> m_icons;  // by the marker's instance id
};

}  // namespace engine::ui
