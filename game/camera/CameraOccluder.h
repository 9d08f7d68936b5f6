#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

// Tall scenery that may stand between the camera and the character it
// follows. While something is hidden behind it, it fades to `fadedAlpha`
// (its renderers draw see-through copies of their materials) and comes back
// solid once the view is clear.
//
// It draws its pieces itself: static scenery is merged into one mesh per
// material at its first frame (CombineChildren), and a merged mesh would go on
// drawing the pieces solid whatever their own renderers do. The merge leaves
// out renderers that are off, so an occluder keeps its renderers off from its
// creation until its first LateUpdate, after every Start of that frame.
class CameraOccluder : public engine::Component {
public:
    float fadedAlpha = 0.25f;
    float fadeSeconds = 0.25f;  // from solid to faded and back

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Asked by the camera every frame.
    void SetOccluding(bool occluding) { m_occluding = occluding; }
    bool occluding() const { return m_occluding; }
    float alpha() const { return m_alpha; }
    bool faded() const { return m_alpha < 1.f; }

    // The world box of everything it draws.
    engine::Bounds bounds() const;
    // Whether the straight line from `from` to `to` passes through that box.
    bool Blocks(const engine::Vector3& from, const engine::Vector3& to) const;

    static const std::vector<CameraOccluder*>& All();

private:
    void ApplyAlpha();
    void Restore();
    void ShowHeldBack();

    struct Swap {
        engine::Ref<engine::Renderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> original;
        std::vector<std::shared_ptr<engine::Material>> faded;
    };
    std::vector<Swap> m_swaps;
    std::vector<engine::Ref<engine::Renderer>> m_heldBack;  // off until the merge is over
    bool m_occluding = false;
    float m_alpha = 1.f;
};

}  // namespace game
