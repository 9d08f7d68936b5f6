/*
 * Copies the icon of the broadcaster's current item of m_type into the image once, at Start; if
 * the broadcaster, the image or the item is missing, the sprite stays as it was.
 */
#include "game/progression/ItemSpriteSetter.h"

#include "engine/core/SceneQueries.h"
#include "engine/ui/Image.h"
#include "game/items/IEquipable.h"
#include "game/progression/EquipBroadcaster.h"

namespace game {

void ItemSpriteSetter::Start() {
    if (!m_broadcaster) m_broadcaster = engine::Ref<EquipBroadcaster>(engine::FindObjectOfType<EquipBroadcaster>());
    EquipBroadcaster* broadcaster = m_broadcaster.get();
    engine::ui::Image* graphic = m_graphic.get();
    if (!broadcaster || !graphic) return;
    if (IEquipable* item = broadcaster->GetCurrentItem(m_type)) graphic->sprite = item->GetIcon();
}

}  // namespace game
