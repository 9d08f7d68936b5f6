/*
 * Colours a graphic from a named bool value: the listener delivers text for true and none for
 * false, and Activate picks the colour.
 */
#include "game/core/DataListenerButton.h"

#include "engine/ui/Graphic.h"
#include "game/core/BoolDataListener.h"

namespace game {

void DataListenerButton::Awake() {
    m_listener = BoolDataListener::CreateBool(
        m_eventName, [this](const std::optional<std::string>& text) { Callback(text); }, "");
}

void DataListenerButton::OnDestroy() {
    // The callback captures this, so the listener must be disposed before the component goes.
    if (m_listener) m_listener->Dispose();
    m_listener.reset();
}

void DataListenerButton::Callback(const std::optional<std::string>& text) { Activate(text && !text->empty()); }

void DataListenerButton::Activate(bool value) {
    if (engine::ui::Graphic* graphic = m_graphic.get()) graphic->color = value ? m_activeColor : m_deactiveColor;
}

}  // namespace game
