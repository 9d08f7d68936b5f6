/*
 * Passes a sprite announced under an event name on to m_action; an event that arrives with no
 * callback set does nothing.
 */
#include "game/core/SpriteDataListener.h"

namespace game {

// The base gets a null callback because OnEvent calls m_action instead.
SpriteDataListener::SpriteDataListener(std::string enevtName, Action action, std::string format)
    : DataValueListener<engine::Sprite*>(std::move(enevtName), nullptr, std::move(format)),
      m_action(std::move(action)) {}

std::unique_ptr<IDisposable> SpriteDataListener::CreateSprite(std::string enevtName, Action action,
                                                              std::string format) {
    return std::make_unique<SpriteDataListener>(std::move(enevtName), std::move(action), std::move(format));
}

void SpriteDataListener::OnEvent(engine::Sprite* value) {
    if (m_action) m_action(value);
}

}  // namespace game
