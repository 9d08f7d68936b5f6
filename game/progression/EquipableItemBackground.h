#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace game {

class EquipBroadcaster;
class EquipableItemView;
class IEquipable;
class ItemType;
class StoreManager;

// Colours a card: the active colour for the equipped item of its type (or the
// one waiting in the store to be equipped), the deactive colour for the others.
class EquipableItemBackground : public engine::Component {
public:
    engine::Ref<engine::ui::Image> m_backgroundImage;
    engine::Color m_activeColor{0.95f, 0.55f, 0.15f, 1.f};
    engine::Color m_deactiveColor{0.16f, 0.18f, 0.23f, 0.95f};
    engine::Color m_blockedColor{0.1f, 0.1f, 0.12f, 0.95f};

    void OnEquipBackground(IEquipable* item, ItemType* type);
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

private:
    EquipableItemView* view();
    void Colour(const IEquipable* item);
    const IEquipable* ChosenItem(const IEquipable* equipped);
    engine::Ref<EquipableItemView> m_view;
    engine::Ref<EquipBroadcaster> m_broadcaster;
    engine::Ref<StoreManager> m_store;
    bool m_registered = false;
};

}  // namespace game
