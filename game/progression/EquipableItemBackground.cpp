/*
 * Picks a card's background colour by comparing the card's item with the one chosen for its type.
 * There are two ways in: the ON_EQUIP_BACKGROUND event brings the chosen item with it, while
 * Refresh works it out from the broadcaster and the store's waiting list. Both end in Colour,
 * which reads the item from the view beside it, so the view must hold its new item before Refresh
 * is called.
 */
#include "game/progression/EquipableItemBackground.h"

#include "engine/core/SceneQueries.h"
#include "engine/ui/Image.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/IEquipable.h"
#include "game/items/ItemType.h"
#include "game/progression/EquipBroadcaster.h"
#include "game/progression/EquipableItemView.h"
#include "game/progression/StoreManager.h"

namespace game {

void EquipableItemBackground::Awake() {
    m_view = engine::Ref<EquipableItemView>(GetComponent<EquipableItemView>());
    EventHandler::RegisterEvent(EVENTS::ON_EQUIP_BACKGROUND, this, &EquipableItemBackground::OnEquipBackground);
    m_registered = true;
}

void EquipableItemBackground::OnDestroy() {
    if (m_registered)
        EventHandler::UnregisterEvent(EVENTS::ON_EQUIP_BACKGROUND, this, &EquipableItemBackground::OnEquipBackground);
    m_registered = false;
}

EquipableItemView* EquipableItemBackground::view() {
    // Looked up again while the reference is empty, so a Refresh that comes before Awake still
    // finds the card.
    if (!m_view) m_view = engine::Ref<EquipableItemView>(GetComponent<EquipableItemView>());
    return m_view.get();
}

void EquipableItemBackground::Colour(const IEquipable* item) {
    EquipableItemView* view = this->view();
    engine::ui::Image* image = m_backgroundImage.get();
    if (!view || !image) return;
    bool equipped = item && view->ItemData && view->ItemData->ID() == item->ID();
    image->color = equipped ? m_activeColor : m_deactiveColor;
}

void EquipableItemBackground::OnEquipBackground(IEquipable* item, ItemType* type) {
    EquipableItemView* view = this->view();
    // Every registered card hears the event, so cards of other types must drop out here; otherwise
    // choosing a weapon would also recolour the skin cards.
    if (!view || !view->ItemType || !type || view->ItemType->ID() != type->ID()) return;
    Colour(item);
}

void EquipableItemBackground::Refresh() {
    EquipableItemView* view = this->view();
    if (!m_broadcaster) m_broadcaster = engine::Ref<EquipBroadcaster>(engine::FindObjectOfType<EquipBroadcaster>());
    EquipBroadcaster* broadcaster = m_broadcaster.get();
    if (!view || !broadcaster) return;
    Colour(ChosenItem(broadcaster->GetCurrentItem(view->ItemType)));
}

// A weapon of another kind waits in the store for its main view; the last
// one waiting for this card's type is what the player chose.
const IEquipable* EquipableItemBackground::ChosenItem(const IEquipable* equipped) {
    EquipableItemView* view = this->view();
    if (!m_store) m_store = engine::Ref<StoreManager>(engine::FindObjectOfType<StoreManager>());
    const StoreManager* store = m_store.get();
    if (!view || !view->ItemType || !store) return equipped;
    const IEquipable* chosen = equipped;
    // No break on a match: with A and then B waiting for this type, B is returned. With none
    // waiting, the equipped item stands.
    for (const StoreManager::PreEquipStruct& waiting : store->preEquip())
        if (waiting.itemType && waiting.itemType->ID() == view->ItemType->ID()) chosen = waiting.itemData;
    return chosen;
}

}  // namespace game
