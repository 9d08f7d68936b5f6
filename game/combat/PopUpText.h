#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace TopDownShooter {

// A floating number over what was hit. Fast hits on one spot would stack
// their numbers into an unreadable smear, so a number shown within
// `mergeSeconds` of the last one of its kind and colour at the same spot adds
// to that one (which restarts its showing there) instead of showing on its
// own; a number that does not merge starts above any other still rising at
// the spot (a kill's bonus over the damage), `clearance` apart.
class PopUpText : public engine::Component {
public:
    float mergeSeconds = 0.4f;
    float mergeRadius = 0.9f;  // across the ground, world units
    float clearance = 0.75f;   // world units, about a number's height

    // Shows `text` in `label` (a child of this object); false when the number
    // went into an older one and this showing was handed back.
    bool Show(engine::ui::Text& label, const std::string& text, const engine::Color& color);
    // The number shown (the sum of the hits merged into it); 0 for a text that is not a number.
    int value() const { return m_value; }

    void OnEnable() override;
    void OnDisable() override;

    // Numbers on show now.
    static std::vector<PopUpText*> Live();

private:
    void Add(int value, const engine::Vector3& spot);
    engine::Ref<engine::ui::Text> m_label;
    engine::Color m_color;
    engine::Vector3 m_spot{0};
    float m_shownAt = -1.f;
    int m_value = 0;
    bool m_numeric = false;
};

// Writes a floating number's text and colour into the world-space label on
// `label`, through the PopUpText on its parent when there is one.
void SetPopUpText(engine::GameObject& label, const std::string& text, const engine::Color& color);

}  // namespace TopDownShooter
