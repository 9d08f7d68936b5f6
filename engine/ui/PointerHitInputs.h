#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class GraphicRaycaster;
class RectMask2D;
class RectTransform;

// What the pointer's hit lists were laid out from: the screen, the canvases
// of the enabled raycasters (order, scale, blocking), and for each object the
// walk was let into (the raycast targets and those above them) its activity,
// place in the tree, rectangle, scale, rotation, group, mask and canvas
// flags. While a reading equals the recorded one, the lists are still right
// and the layout is not walked again; the targets themselves are vouched for
// by Graphic::targetsVersion(). World canvases move with the camera: with one
// of those taking the pointer, nothing is ever reused.
class PointerHitInputs {
public:
    // `marked` lists each target before the objects above it.
    void Record(const std::vector<GameObject*>& marked, uint64_t targetsVersion);
    bool Matches(uint64_t targetsVersion) const;
    void Forget() { m_recorded = false; }

private:
    struct Node {
        GameObject* object = nullptr;
        Transform* transform = nullptr;
        Transform* parent = nullptr;
        size_t sibling = 0;
        uint32_t componentsVersion = 0;
        RectTransform* rect = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr;
    };
    struct Raycaster {
        GraphicRaycaster* raycaster = nullptr;
        uint32_t componentsVersion = 0;  // of its object, when the two below were found
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
    };
    // Feeds every input word to `put` (which answers whether to go on); false once `put` stopped it.
    template <class Put>
    bool Read(Put&& put) const;

    std::vector<Raycaster> m_raycasters;
    std::vector<Node> m_nodes;
    std::vector<uint64_t> m_words;
    uint64_t m_targetsVersion = 0;
    bool m_recorded = false;
};

}  // namespace engine::ui
