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

// Shows a character's name (its roster name for a bot) over its head.
class NameTag : public engine::Component {
public:
    // The label is read by nobody but the player.
    bool PresentationOnly() const override { return true; }
    engine::Ref<engine::ui::Text> m_label;
    engine::Ref<TopDownShooter::PlayerController> character;

    void LateUpdate() override;

private:
    bool m_named = false;
};

}  // namespace content
