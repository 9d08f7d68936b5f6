#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/hud/MatchHud.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/GeneratedArt.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// Whether a point lies inside a rounded rectangle given by its corners and its corner radius.
bool InsideRounded(const Vector2 box[4], float radius, Vector2 p) {
    float minX = std::min({box[0].x, box[1].x, box[2].x, box[3].x}),
          maxX = std::max({box[0].x, box[1].x, box[2].x, box[3].x});
    float minY = std::min({box[0].y, box[1].y, box[2].y, box[3].y}),
          maxY = std::max({box[0].y, box[1].y, box[2].y, box[3].y});
    float dx = std::max(std::fabs(p.x - (minX + maxX) / 2) - ((maxX - minX) / 2 - radius), 0.f);
    float dy = std::max(std::fabs(p.y - (minY + maxY) / 2) - ((maxY - minY) / 2 - radius), 0.f);
    return std::sqrt(dx * dx + dy * dy) <= radius + 0.01f;
}

// The key number and the weapon name of a weapon slot are drawn from the slot's top corners; the
// name's last letter used to run under the rounded frame ("Pisto" with half an l).
TEST(WeaponBarLayout, TopRowLabelsStayInsideTheRoundedSlot) {
    TestRuntime rt(0.02f);
    content::BuildMatchHud();
    rt.Step();
    GameObject* bar = engine::Find("WeaponBar");
    ASSERT_NE(bar, nullptr);
    Transform* slotTransform = engine::TransformOf(bar)->Find("WeaponSlot1");
    ASSERT_NE(slotTransform, nullptr);
    GameObject* slot = slotTransform->gameObject();
    engine::SetActive(slot, true);  // as it is with a weapon in the first pocket
    rt.Step();
    Transform* inlay = engine::TransformOf(slot)->Find("Inlay");
    ASSERT_NE(inlay, nullptr);
    auto* inlayRect = engine::GetComponent<ui::RectTransform>(inlay->gameObject());
    Vector2 box[4];
    ASSERT_TRUE(inlayRect->GetScreenCorners(box));
    // The rounded sprite's corner radius at its authored size, scaled as the canvas draws it.
    const float scale = std::fabs(box[2].x - box[1].x) / inlayRect->rect().width;
    const float radius = 16.f * scale;
    auto sprite = GeneratedArt::RoundedRect();
    ASSERT_GE(sprite->border().x, 16.f) << "the sliced border holds the whole corner";

    const struct {
        const char* label;
        int corner;  // top-left 1, top-right 2
    } labels[] = {{"Key", 1}, {"Name", 2}};
    for (const auto& l : labels) {
        Transform* t = inlay->Find(l.label);
        ASSERT_NE(t, nullptr) << l.label;
        Vector2 corners[4];
        ASSERT_TRUE(engine::GetComponent<ui::RectTransform>(t->gameObject())->GetScreenCorners(corners));
        EXPECT_TRUE(InsideRounded(box, radius, corners[l.corner]))
            << l.label << " corner at " << corners[l.corner].x << "," << corners[l.corner].y;
    }
}

}  // namespace
