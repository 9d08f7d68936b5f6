#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}
namespace TopDownShooter {
class PlayerController;
}

namespace content {

// Shows a character's name (its roster name for a bot) over its head. The tag
// is a world-space label, so on a small screen or with the camera far off it
// would shrink past reading: it grows (up to `maxGrowth` times, upward from
// its foot) to keep the name's line at least `minTextPixels` high on screen.
class NameTag : public engine::Component {
public:
    engine::Ref<engine::ui::Text> m_label;
    engine::Ref<TopDownShooter::PlayerController> character;
    float minTextPixels = 18.f;
    float maxGrowth = 3.2f;

    void LateUpdate() override;
    // How many times its authored size the tag is drawn now.
    float growth() const { return m_growth; }

private:
    void KeepReadable();
    bool m_named = false;
    float m_baseScale = 0.f;
    float m_growth = 1.f;
};

}  // namespace content
