/*
 * Checks what happens when several pop-up numbers appear close together in space and time. Show
 * builds a fresh root with a label child, places the root and then writes through the label; the
 * write decides whether the number joins an earlier one, rises above it or stays put. The tests
 * read the outcome from the roots' active flag, label text and position, so the order of the Show
 * calls and the time stepped between them are part of each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/combat/PopUpText.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using TopDownShooter::PopUpText;
using TopDownShooter::SetPopUpText;

const Color kDamage(1.f, 0.85f, 0.2f, 1.f);
const Color kHeal(0.3f, 1.f, 0.4f, 1.f);

// Pop-up numbers as the hit code shows them: placed, switched on, then written.
class PopUpTextTest : public ::testing::Test {
protected:
    GameObject* Show(const std::string& kind, const Vector3& at, const std::string& text,
                     const Color& color = kDamage) {
        GameObject* root = GameObject::Create(kind);
        root->AddComponent<PopUpText>();
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(root->transform(), false);
        label->AddComponent<ui::Text>();
        root->transform()->SetPosition(at);
        SetPopUpText(*label, text, color);
        return root;
    }
    // Child 0 is the label, the one child Show gives a root.
    static std::string Text(GameObject* popUp) {
        return popUp->transform()->GetChild(0)->gameObject()->GetComponent<ui::Text>()->text;
    }
    TestRuntime rt;
};

TEST_F(PopUpTextTest, FastHitsOnOneSpotAddUpInOneNumber) {
    GameObject* first = Show("popup_damage", {0, 0, 0}, "8");
    rt.StepSeconds(0.1f);
    GameObject* second = Show("popup_damage", {0.3f, 0.2f, -0.3f}, "12");
    EXPECT_FALSE(second->activeSelf()) << "handed back at once";
    EXPECT_EQ(Text(first), "20");
    EXPECT_EQ(first->transform()->position(), Vector3(0.3f, 0.2f, -0.3f)) << "over the newest hit";
    // Each merge restarts the window: a steady stream stays one number.
    for (int i = 0; i < 5; ++i) {
        rt.StepSeconds(0.3f);
        EXPECT_FALSE(Show("popup_damage", {0, 0, 0}, "5")->activeSelf());
    }
    // 8 + 12 from the first two hits, then five times 5, gives 45.
    EXPECT_EQ(first->GetComponent<PopUpText>()->value(), 45);
    EXPECT_EQ(PopUpText::Live().size(), 1u);
}

TEST_F(PopUpTextTest, NumbersThatDoNotMergeStartClearOfTheOthers) {
    // Read from a default object, so the expected heights follow the component's own default.
    const float clearance = PopUpText().clearance;
    const struct {
        const char* why;
        const char* kind;
        Vector3 at;
        const char* text;
        Color color;
        float wait;
        float riseTo;  // the new number's height: 0 where it was put, else above the first
    } table[] = {
        {"a kill's bonus over the damage", "popup_kill", {0, 0, 0}, "50", kDamage, 0.f, clearance},
        {"a heal is not added to damage", "popup_damage", {0, 0.3f, 0}, "10", kHeal, 0.f, clearance},
        {"too late to add to it", "popup_damage", {0, 0, 0}, "7", kDamage, 0.5f, clearance},
        {"another spot", "popup_damage", {3, 0, 0}, "7", kDamage, 0.f, 0.f},
        {"a word is never added", "popup_damage", {0, 0, 0}, "MISS", kDamage, 0.f, clearance},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.why);
        GameObject* first = Show("popup_damage", {0, 0, 0}, "8");
        rt.StepSeconds(row.wait);
        GameObject* next = Show(row.kind, row.at, row.text, row.color);
        EXPECT_TRUE(next->activeSelf());
        EXPECT_EQ(Text(first), "8");
        EXPECT_EQ(Text(next), row.text);
        // The heal is put at 0.3 and still ends at clearance: the height counts from the number in
        // the way, not from its own start.
        EXPECT_FLOAT_EQ(next->transform()->position().y, row.riseTo == 0.f ? row.at.y : row.riseTo);
        // The rows share one runtime, so numbers left showing would be in the way of the next
        // row's.
        first->SetActive(false);
        next->SetActive(false);
    }
    // A third number over two in the way climbs over both.
    Show("popup_damage", {0, 0, 0}, "1");
    Show("popup_kill", {0, 0, 0}, "50");
    // Kinds or colours differ, so nothing merges: heights 0, clearance, 2 × clearance.
    GameObject* third = Show("popup_damage", {0, 0, 0}, "4", kHeal);
    EXPECT_FLOAT_EQ(third->transform()->position().y, 2.f * clearance);
}

}  // namespace
