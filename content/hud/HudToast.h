#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace content {

// A short line shown to the player over the arena (a refused pick-up,
// nothing to drop, out of ammunition): it appears on the weapon message,
// stays a moment and fades; a new message replaces the old one.
class HudToast : public engine::Component {
public:
    engine::Ref<engine::GameObject> plate;  // shown while a message is up
    engine::Ref<engine::ui::Text> Label;
    float showSeconds = 2.5f;
    float fadeSeconds = 0.5f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Show(std::string message);
    bool showing() const { return m_timeLeft > 0.f; }
    const std::string& message() const;

private:
    float m_timeLeft = 0.f;
};

}  // namespace content
