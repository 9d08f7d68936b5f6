#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IDisposable.h"

namespace engine::ui {
class Graphic;
}

namespace game {

// A toggle-like button that shows a bool value (sound on, vibration on) by
// tinting its graphic, following the value by its event name.
class DataListenerButton : public engine::Component {
public:
    engine::Color m_activeColor = engine::Color::white();
    engine::Color m_deactiveColor{0.5f, 0.5f, 0.5f, 1.f};
    engine::Ref<engine::ui::Graphic> m_graphic;
    std::string m_eventName;

    void Awake() override;
    void OnDestroy() override;

    void Callback(const std::optional<std::string>& text);
    virtual void Activate(bool value);

private:
    std::unique_ptr<IDisposable> m_listener;
};

}  // namespace game
