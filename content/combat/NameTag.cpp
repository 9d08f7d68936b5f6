#include "content/combat/NameTag.h"

#include "engine/ui/Text.h"
#include "game/character/PlayerController.h"

namespace content {

// The roster names a bot after it is built; the name is read once it is there.
void NameTag::LateUpdate() {
    if (m_named) return;
    TopDownShooter::PlayerController* owner = character.get();
    engine::ui::Text* label = m_label.get();
    if (!owner || !label) return;
    const std::string& id = owner->ID();
    if (id.empty()) return;
    label->text = id;
    m_named = true;
}

}  // namespace content
