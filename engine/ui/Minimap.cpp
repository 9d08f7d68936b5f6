/*
 * Places an icon for each active marker on a map centred on the target. Each LateUpdate, Refresh
 * reads the target's position, heading and the map's scale once through Frame, then runs every
 * marker through Place. Icons are created the first time a marker is shown, kept by the marker's
 * instance id, hidden while out of range, and destroyed when the marker is gone or disabled.
 */
#include "engine/ui/Minimap.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/MinimapMarker.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Minimap::SetTarget(Transform* target) { m_target = Ref<Transform>(target); }

Minimap::MapFrame Minimap::Frame() const {
    MapFrame frame;
    Transform* target = m_target.get();
    auto* rt = gameObject()->GetComponent<RectTransform>();
    // The frame stays invalid without a target, a rectangle or a positive radius, which also keeps
    // the division below from meeting zero.
    if (!target || !rt || worldRadius <= 0.f) return frame;
    frame.valid = true;
    frame.centre = target->position();
    if (rotateWithTarget) {
        const Vector3 f = target->forward();
        const float heading = std::atan2(f.x, f.z);  // clockwise from +z, seen from above
        frame.heading = heading;
        frame.cos = std::cos(heading);
        frame.sin = std::sin(heading);
    }
    const Rect r = rt->rect();
    // The shorter side sets the scale: a 200 by 100 map with radius 25 gives 0.5 * 100 / 25 = 2
    // canvas units per world unit.
    frame.scale = 0.5f * std::min(r.width, r.height) / worldRadius;
    return frame;
}

std::optional<Vector2> Minimap::Place(const MapFrame& frame, const Vector3& world) const {
    if (!frame.valid) return std::nullopt;
    const Vector3 offset = world - frame.centre;
    Vector2 v{offset.x, offset.z};
    // Turns the offset so that the heading points up: for a target facing +x (cos 0, sin 1), a
    // point 10 units ahead at (10, 0) becomes (0, 10).
    if (rotateWithTarget) v = {frame.cos * v.x - frame.sin * v.y, frame.sin * v.x + frame.cos * v.y};
    return v * frame.scale;
}

std::optional<Vector2> Minimap::MapPosition(const Vector3& world) const { return Place(Frame(), world); }

Image* Minimap::IconFor(MinimapMarker* marker) {
    Icon& icon = m_icons[marker->GetInstanceID()];
    if (Image* image = icon.image.get()) return image;
    GameObject* go = GameObject::Create("MinimapIcon", gameObject()->scene());
    go->transform()->SetParent(transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    // Centred anchors and pivot let the offset from Place be used directly as the anchored
    // position.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    auto* image = go->AddComponent<Image>();
    image->raycastTarget = false;
    icon.marker = Ref<MinimapMarker>(marker);
    icon.image = Ref<Image>(image);
    return image;
}

void Minimap::Refresh() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    const Rect r = rt ? rt->rect() : Rect{};
    const Vector2 half{0.5f * r.width, 0.5f * r.height};
    const float scale = worldRadius > 0.f ? 0.5f * std::min(r.width, r.height) / worldRadius : 0.f;
    bool newFootprint = false;
    // The map's centre, turn and scale hold for the whole pass: worked out once, not per marker.
    const MapFrame frame = Frame();

    // Icons of markers that are gone or switched off leave with them.
    for (auto it = m_icons.begin(); it != m_icons.end();) {
        MinimapMarker* marker = it->second.marker.get();
        if (!marker || !marker->isActiveAndEnabled()) {
            if (Image* image = it->second.image.get()) Destroy(image->gameObject());
            it = m_icons.erase(it);
        } else {
            ++it;
        }
    }
    for (MinimapMarker* marker : MinimapMarker::Active()) {
        if (!marker->isActiveAndEnabled()) continue;
        std::optional<Vector2> at = Place(frame, marker->transform()->position());
        bool show = at.has_value() && !marker->removed();
        const bool footprint = marker->isFootprint();
        const Vector2 size = footprint ? marker->worldSize * scale : marker->size;
        if (footprint) {
            // Shown while any part lies on the map (a turned map: the footprint's circumscribed square).
            const float reach = rotateWithTarget || marker->rotateWithObject ? 0.5f * glm::length(size) : 0.f;
            const Vector2 extent = reach > 0.f ? Vector2(reach) : size * 0.5f;
            // The checks on `at` run only while `show` is true, which guarantees that it holds a
            // value.
            show = show && std::fabs(at->x) - extent.x < half.x && std::fabs(at->y) - extent.y < half.y;
        } else if (show && (std::fabs(at->x) > half.x || std::fabs(at->y) > half.y)) {
            if (marker->clampToEdge) at = Vector2{Clamp(at->x, -half.x, half.x), Clamp(at->y, -half.y, half.y)};
            else show = false;
        }
        if (!show) {
            // Looks up without creating, so a marker that has never been in range gets no icon
            // object.
            if (Image* image = IconOf(marker)) image->gameObject()->SetActive(false);
            continue;
        }
        // Has to be asked before IconFor, which creates the missing icon.
        if (footprint && !IconOf(marker)) newFootprint = true;
        Image* image = IconFor(marker);
        image->sprite = marker->icon;
        image->color = marker->color;
        auto* irt = image->gameObject()->GetComponent<RectTransform>();
        irt->anchoredPosition = *at;
        irt->sizeDelta = size;
        float yaw = 0.f;
        if (marker->rotateWithObject) {
            const Vector3 f = marker->transform()->forward();
            // Heading grows clockwise but a z rotation turns anticlockwise, hence the minus. A
            // marker facing +x gets -90; on a map turned by a heading of 90 that becomes 0,
            // pointing up.
            yaw = -Rad2Deg(std::atan2(f.x, f.z));
            if (rotateWithTarget && m_target) yaw += Rad2Deg(frame.heading);
        }
        image->transform()->SetLocalRotation(Euler(0.f, 0.f, yaw));
        image->gameObject()->SetActive(true);
    }
    if (newFootprint) KeepFootprintsBelow();
}

// Everything that is not a footprint goes after the footprints, in its own order, so walls never cover a mark.
void Minimap::KeepFootprintsBelow() {
    // Collected first, because moving siblings while walking the children would disturb the walk.
    // Children A, B and a new footprint W end as W, A, B.
    std::vector<Transform*> above;
    for (Transform* child : transform()->children()) {
        bool footprint = false;
        for (auto& [id, icon] : m_icons)
            if (Image* image = icon.image.get(); image && image->transform() == child) {
                MinimapMarker* marker = icon.marker.get();
                footprint = marker && marker->isFootprint();
                break;
            }
        if (!footprint) above.push_back(child);
    }
    for (Transform* child : above) child->SetAsLastSibling();
}

void Minimap::LateUpdate() { Refresh(); }

void Minimap::OnDestroy() { m_icons.clear(); }

// Uses find rather than the index operator, so asking about an unknown marker adds no entry.
Image* Minimap::IconOf(const MinimapMarker* marker) const {
    if (!marker) return nullptr;
    auto it = m_icons.find(marker->GetInstanceID());
    return it == m_icons.end() ? nullptr : it->second.image.get();
}

int Minimap::shownIconCount() const {
    int n = 0;
    for (auto& [id, icon] : m_icons)
        if (Image* image = icon.image.get(); image && image->gameObject()->activeSelf()) ++n;
    return n;
}

}  // namespace engine::ui
