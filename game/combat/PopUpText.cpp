/*
 * Shows floating numbers so that quick hits merge and the rest do not overlap, using a shared
 * registry that OnEnable and OnDisable maintain. SetPopUpText hands a text to the PopUpText on the
 * label's parent, or writes the label directly when there is none. Show then either adds the value
 * to a matching live number and gives its own object back, or lifts itself clear and records the
 * state later calls compare against.
 */
#include "game/combat/PopUpText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/spawning/IPoolItem.h"
#include "game/spawning/PoolItemAutodestroyer.h"

namespace TopDownShooter {

namespace {

std::vector<engine::Ref<PopUpText>>& Registry() {
    static std::vector<engine::Ref<PopUpText>> live;
    return live;
}

// Height is left out because the numbers rise and are lifted.
float Across(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool SameColor(const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) < 1e-3f;
}

}  // namespace

void PopUpText::OnEnable() { Registry().emplace_back(this); }

void PopUpText::OnDisable() {
    std::erase_if(Registry(), [this](const engine::Ref<PopUpText>& r) { return !r || r.get() == this; });
    // Marks the object as showing nothing, so between its next OnEnable and its next Show other
    // numbers neither merge into it nor make room for it.
    m_shownAt = -1.f;
    m_numeric = false;
    m_value = 0;
}

std::vector<PopUpText*> PopUpText::Live() {
    auto& all = Registry();
    std::erase_if(all, [](const engine::Ref<PopUpText>& r) { return !r; });
    std::vector<PopUpText*> out;
    for (auto& r : all) out.push_back(r.get());
    return out;
}

bool PopUpText::Show(engine::ui::Text& label, const std::string& text, const engine::Color& color) {
    int value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse as an int: "12" counts as a number, while "12!", "+5" and an empty
    // text do not and can never merge.
    const bool numeric = parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
    const float now = engine::Time::time();
    const engine::Vector3 spot = transform()->position();
    const std::vector<PopUpText*> live = Live();

    if (numeric)
        for (PopUpText* other : live) {
            if (other == this || !other->m_numeric || other->m_shownAt < 0.f) continue;
            if (other->gameObject()->name() != gameObject()->name() || !SameColor(other->m_color, color)) continue;
            // Compares with the recorded hit spot, not with where the other number has risen or
            // been lifted to.
            if (now - other->m_shownAt > mergeSeconds || Across(other->m_spot, spot) > mergeRadius) continue;
            other->Add(value, spot);
            if (auto* pooled = GetComponent<game::IPoolItem>()) pooled->PoolDeactivate();
            else gameObject()->SetActive(false);
            return false;
        }

    // Start clear of the numbers still rising here: above each one in the way.
    engine::Vector3 at = spot;
    // A lift can run into a number already checked, so passes repeat until one moves nothing. With
    // clearance 0.75, a start at 0 and others at 1.0 and 0.5 in that order, the first pass ends at
    // 1.25 and the second at 1.75. The pass count is capped so the loop must end.
    for (size_t pass = 0; pass < live.size(); ++pass) {
        bool moved = false;
        for (PopUpText* other : live) {
            if (other == this || other->m_shownAt < 0.f) continue;
            const engine::Vector3 p = other->transform()->position();
            if (Across(p, at) > mergeRadius || std::fabs(p.y - at.y) >= clearance) continue;
            at.y = p.y + clearance;
            moved = true;
        }
        if (!moved) break;
    }
    if (at.y != spot.y) transform()->SetPosition(at);

    label.text = text;
    label.color = color;
    m_label = engine::Ref<engine::ui::Text>(&label);
    m_color = color;
    // The hit point, not the lifted position, so later hits here still match.
    m_spot = spot;
    m_shownAt = now;
    m_numeric = numeric;
    m_value = numeric ? value : 0;
    return true;
}

// Shows the sum: 5 added to a 12 reads 17. Each merge also renews m_shownAt, so a steady run of
// hits keeps merging long after the first one's mergeSeconds have passed.
void PopUpText::Add(int value, const engine::Vector3& spot) {
    m_value += value;
    if (engine::ui::Text* label = m_label.get()) label->text = std::to_string(m_value);
    // Back over the newest hit, and a full showing from now.
    transform()->SetPosition(spot);
    m_spot = spot;
    m_shownAt = engine::Time::time();
    if (auto* countdown = GetComponent<game::PoolItemAutodestroyer>()) {
        countdown->SetEnabled(false);
        countdown->SetEnabled(true);
    }
}

void SetPopUpText(engine::GameObject& label, const std::string& text, const engine::Color& color) {
    auto* t = label.GetComponent<engine::ui::Text>();
    if (!t) return;
    if (engine::Transform* parent = label.transform()->parent())
        if (auto* popUp = parent->gameObject()->GetComponent<PopUpText>()) {
            popUp->Show(*t, text, color);
            return;
        }
    t->text = text;
    t->color = color;
}

}  // namespace TopDownShooter
