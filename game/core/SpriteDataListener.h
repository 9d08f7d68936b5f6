#pragma once
#include "engine/render/Sprite.h"
#include "game/core/DataValueListener.h"

namespace game {

// Hands an announced sprite (an icon) to its own callback.
class SpriteDataListener : public DataValueListener<engine::Sprite*> {
public:
    using Action = std::function<void(engine::Sprite*)>;
    SpriteDataListener(std::string enevtName, Action action, std::string format = {});
    static std::unique_ptr<IDisposable> CreateSprite(std::string enevtName, Action action, std::string format = {});

protected:
    void OnEvent(engine::Sprite* value) override;

private:
    Action m_action;
};

}  // namespace game
