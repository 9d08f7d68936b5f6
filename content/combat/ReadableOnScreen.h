#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

namespace content {

// World-space labels (names over heads, damage numbers) shrink with the
// screen and with the camera's distance until they cannot be read: this
// grows `target` (up to `maxGrowth` times its authored scale) so that
// `label`'s line stays at least `minTextPixels` high on screen. Never shrinks.
class ReadableOnScreen : public engine::Component {
public:
    // Only the picture reads the size it sets.
    bool PresentationOnly() const override { return true; }
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::Transform> target;  // what is scaled; the own transform when unset
    float minTextPixels = 18.f;
    float maxGrowth = 3.2f;

    void LateUpdate() override;
    // How many times its authored size the target is drawn now.
    float growth() const { return m_growth; }

private:
    float m_baseScale = 0.f;
    float m_growth = 1.f;
};

}  // namespace content
