#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/IDisposable.h"
#include "game/core/MinMaxStruct.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class RichTextLabel;

// Shows an observable value in the widget on its own object, following the
// value by its event name: a label for numbers, strings and times (the plain
// text widget when the object has one, else its rich label), an image
// (or sprite renderer) for sprites, a slider for bar values. Made at creation
// and let go of at destruction, so a disabled widget keeps being updated.
class DataValueBinder : public engine::Component {
public:
    enum class Type : int32_t {
        Long = 0,
        Integer = 1,
        Float = 2,
        Double = 3,
        String = 4,
        Time = 5,
        Sprite = 6,
        Slider = 7
    };

    Type m_type = Type::Integer;
    std::string m_eventName;
    std::string m_format;
    // Which units a Time binder shows; they replace m_format.
    bool m_timeShowH = false;
    bool m_timeShowM = true;
    bool m_timeShowS = true;
    bool m_timeShowF = false;

    void Awake() override;
    void OnDestroy() override;

    // The clock pattern for the switches: units in the order h, m, s, f, with
    // an escaped colon only where the unit just before is shown.
    static std::string TimePattern(bool showH, bool showM, bool showS, bool showF);

    bool hasListener() const { return m_listener != nullptr; }

    // The callbacks, called by the listener.
    void SetText(const std::optional<std::string>& text);
    void SetSprite(engine::Sprite* sprite);
    void SetSlider(const MinMaxStruct& value);

private:
    engine::Ref<engine::ui::Text> m_textLabel;
    engine::Ref<RichTextLabel> m_tmpLabel;
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::ui::Slider> m_slider;
    std::unique_ptr<IDisposable> m_listener;
};

}  // namespace game
