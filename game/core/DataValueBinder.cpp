/*
 * Connects a named bus value to the widget on the same object. Awake finds the target widgets and
 * creates the one listener that fits m_type; from then on the listener's callbacks write each
 * value through SetText, SetSprite or SetSlider. OnDestroy ends the subscription.
 */
#include "game/core/DataValueBinder.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DataValueListener.h"
#include "game/core/RichTextLabel.h"
#include "game/core/SliderDataListener.h"
#include "game/core/SpriteDataListener.h"
#include "game/core/TimeSpanDataListener.h"

namespace game {

// Adds a separator only when the part just before is shown, so the pattern does not start with
// one. Hours, minutes and seconds give hh\:mm\:ss, and minutes with seconds give mm\:ss.
std::string DataValueBinder::TimePattern(bool showH, bool showM, bool showS, bool showF) {
    std::string pattern;
    if (showH) pattern += "hh";
    if (showM) {
        if (showH) pattern += "\\:";
        pattern += "mm";
    }
    if (showS) {
        if (showM) pattern += "\\:";
        pattern += "ss";
    }
    if (showF) {
        if (showS) pattern += "\\:";
        pattern += "fff";
    }
    return pattern;
}

void DataValueBinder::Awake() {
    // A rich label is drawn as a Text too; the plain widget is a Text that is not one.
    for (engine::ui::Text* label : engine::GetComponents<engine::ui::Text>(gameObject())) {
        if (dynamic_cast<RichTextLabel*>(label)) continue;
        m_textLabel = engine::Ref<engine::ui::Text>(label);
        break;
    }
    m_tmpLabel = engine::Ref<RichTextLabel>(GetComponent<RichTextLabel>());
    // This callback and the ones below capture this, so the listener must not outlive the
    // component.
    auto text = [this](const std::optional<std::string>& value) { SetText(value); };
    switch (m_type) {
        case Type::Long:
            m_listener = DataValueListener<int64_t>::Create(m_eventName, text, m_format);
            break;
        case Type::Integer:
            m_listener = DataValueListener<int>::Create(m_eventName, text, m_format);
            break;
        case Type::Float:
            m_listener = DataValueListener<float>::Create(m_eventName, text, m_format);
            break;
        case Type::Double:
            m_listener = DataValueListener<double>::Create(m_eventName, text, m_format);
            break;
        case Type::String:
            m_listener = DataValueListener<std::string>::Create(m_eventName, text, m_format);
            break;
        case Type::Time:
            // The time kind replaces any authored m_format with the pattern built from the four
            // switches.
            m_format = TimePattern(m_timeShowH, m_timeShowM, m_timeShowS, m_timeShowF);
            m_listener = TimeSpanDataListener::CreateTimeSpan(m_eventName, text, m_format);
            break;
        case Type::Sprite:
            m_image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
            m_spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
            m_listener = SpriteDataListener::CreateSprite(
                m_eventName, [this](engine::Sprite* sprite) { SetSprite(sprite); }, m_format);
            break;
        case Type::Slider:
            m_slider = engine::Ref<engine::ui::Slider>(GetComponent<engine::ui::Slider>());
            m_listener = SliderDataListener::CreateSlider(
                m_eventName, [this](const MinMaxStruct& value) { SetSlider(value); }, m_format);
            break;
        default:
            break;  // an unknown kind binds nothing
    }
}

void DataValueBinder::OnDestroy() {
    // No listener exists when Awake met an unknown kind or did not run, hence the check.
    if (m_listener) m_listener->Dispose();
    m_listener.reset();
}

// The plain Text wins over the rich label when both are present. A missing value is written as an
// empty string, so the old text is cleared rather than left standing.
void DataValueBinder::SetText(const std::optional<std::string>& text) {
    if (engine::ui::Text* label = m_textLabel.get()) {
        label->text = text.value_or(std::string());
        return;
    }
    if (RichTextLabel* label = m_tmpLabel.get()) {
        label->SetRichText(text.value_or(std::string()));
        return;
    }
    engine::Log::Warning("{}: No Text Componen for binding!", name());
}

// An Image is preferred, with the SpriteRenderer as the fallback. A null sprite is passed on like
// any other and replaces the previous one.
void DataValueBinder::SetSprite(engine::Sprite* sprite) {
    if (engine::ui::Image* image = m_image.get()) {
        image->sprite = sprite;
        return;
    }
    if (engine::SpriteRenderer* renderer = m_spriteRenderer.get()) {
        renderer->sprite = sprite;
        return;
    }
    engine::Log::Warning("{}: No sprite componen for binding!", name());
}

void DataValueBinder::SetSlider(const MinMaxStruct& value) {
    engine::ui::Slider* slider = m_slider.get();
    if (!slider) return;
    // The range is set before the value, so SetValue works against the new limits: going from
    // 0..10 to 0..100 with a current value of 50, the slider already reaches 100 when 50 arrives.
    slider->maxValue = value.max;
    slider->minValue = value.min;
    slider->SetValue(value.current);
}

}  // namespace game
