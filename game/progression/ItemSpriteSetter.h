#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace game {

class EquipBroadcaster;
class ItemType;

// Shows the icon of the current skin or weapon (by m_type) anywhere in the menu.
class ItemSpriteSetter : public engine::Component {
public:
    ItemType* m_type = nullptr;
    engine::Ref<engine::ui::Image> m_graphic;

    void Start() override;

private:
    engine::Ref<EquipBroadcaster> m_broadcaster;
};

}  // namespace game
