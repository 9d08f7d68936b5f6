// The UI walk keeps each object's placement between frames; a change to
// anything a placement depends on must place it again, and nothing else may.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraph.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The scene is a canvas with two rectangles, panel and other, and a child under panel; the tests
// change one thing at a time and read the child's element from a new walk. The child's anchors
// span the left half of the panel, so at first it is 400 * 0.5 - 20 = 180 wide and 300 - 10 = 290
// high, and a change to the panel has to reach it.
class LayoutCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvasGo = engine::CreateObject("Canvas");
        canvas = engine::AddComponent<Canvas>(canvasGo);
        engine::AddComponent<RectTransform>(canvasGo);
        panel = Node(canvasGo, "panel");
        panel->sizeDelta = {400, 300};
        other = Node(canvasGo, "other");
        other->anchoredPosition = {-300, 100};
        child = Node(panel->gameObject(), "child");
        child->anchorMin = {0, 0};
        child->anchorMax = {0.5f, 1};
        child->sizeDelta = {-20, -10};
        child->anchoredPosition = {15, 5};
        childObject = child->gameObject();
    }
    // The screen size is static and outlives a test; without this, the 1920x1080 set by one of the
    // cases would carry over into later tests.
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    static RectTransform* Node(GameObject* parent, const char* name) {
        GameObject* go = engine::CreateObject(name);
        engine::TransformOf(go)->SetParent(engine::TransformOf(parent), false);
        return engine::AddComponent<RectTransform>(go);
    }
    // The child's element of a fresh walk, or null when the walk left it out.
    const UIElement* ChildElement() {
        // The elements live in a member so that the returned pointer outlasts the call. It holds
        // only until the next call, which clears them, so the tests take a new pointer after every
        // change.
        elements.clear();
        UIGraph::Collect(*canvas, elements);
        for (const UIElement& e : elements)
            if (e.gameObject == childObject) return &e;
        return nullptr;
    }
    // The walk's corners against the rectangle's own computation.
    void ExpectPlacedRight(const UIElement& e) {
        Vector2 expected[4];
        // A failed assertion leaves only this helper, not the test that called it. The corners
        // come from whatever child points to now, so a test that replaces the rectangle must
        // reassign child first.
        ASSERT_TRUE(child->GetScreenCorners(expected));
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(e.corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(e.corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
        }
    }

    TestRuntime rt;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* other = nullptr;
    RectTransform* child = nullptr;
    // Held apart from child, because the last test destroys the rectangle while its object lives
    // on; ChildElement matches by object and so still works then.
    GameObject* childObject = nullptr;
    std::vector<UIElement> elements;
};

TEST_F(LayoutCacheTest, EveryInputOfAPlacementPlacesItAgain) {
    // The cases run in order on one scene and nothing is undone between them, so each change lands
    // on top of the earlier ones. After "anchors", for example, the child is 400 * 0.5 + 60 = 260
    // wide, with the 60 coming from the "size" case.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"position",
         [&] {
             child->anchoredPosition = {40, -25};
         }},
        {"size",
         [&] {
             child->sizeDelta = {60, 30};
         }},
        {"anchors",
         [&] {
             child->SetAnchors({0.25f, 0.25f}, {0.75f, 0.5f});
         }},
        {"pivot",
         [&] {
             child->pivot = {0, 1};
         }},
        {"scale",
         [&] {
             child->transform()->SetLocalScale({2, 0.5f, 1});
         }},
        {"rotation",
         [&] {
             child->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"the parent's size",
         [&] {
             panel->sizeDelta = {500, 120};
         }},
        {"the parent's position",
         [&] {
             panel->anchoredPosition = {100, 50};
         }},
        {"the parent's scale",
         [&] {
             panel->transform()->SetLocalScale({1.5f, 1.5f, 1});
         }},
        {"another parent", [&] { child->transform()->SetParent(other->transform(), false); }},
        {"the screen's size", [] { Screen::SetSize(1920, 1080); }},
        {"the canvas's scale", [&] { canvas->scaleFactorOverride = 2.f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(ChildElement(), nullptr);
        // The walk before this line settles whatever the previous case changed. The counter is
        // read only then, so the second walk has no reason to move it.
        const uint64_t before = UIGraph::layoutsComputed();
        ASSERT_NE(ChildElement(), nullptr);
        EXPECT_EQ(UIGraph::layoutsComputed(), before) << "nothing changed: nothing is placed again";
        c.change();
        // Here the corners are compared and not the counter: a placement wrongly kept would still
        // show the old corners, while GetScreenCorners gives the new ones.
        const UIElement* e = ChildElement();
        ASSERT_NE(e, nullptr);
        ExpectPlacedRight(*e);
    }
}

TEST_F(LayoutCacheTest, ShowingHidingAndComponentChangesReachTheNextWalk) {
    ASSERT_NE(ChildElement(), nullptr);
    engine::SetActive(panel->gameObject(), false);
    EXPECT_EQ(ChildElement(), nullptr) << "hidden with its parent";
    engine::SetActive(panel->gameObject(), true);
    panel->sizeDelta = {200, 200};  // changed while hidden
    const UIElement* e = ChildElement();
    ASSERT_NE(e, nullptr);
    ExpectPlacedRight(*e);

    // Components added to and removed from an object already walked.
    auto* group = engine::AddComponent<CanvasGroup>(panel->gameObject());
    group->alpha = 0.5f;
    engine::AddComponent<RectMask2D>(panel->gameObject());
    e = ChildElement();
    ASSERT_NE(e, nullptr);
    // The group and the mask sit on the panel, yet they are read from the child's element: both
    // have to reach descendants that were already walked.
    EXPECT_FLOAT_EQ(e->alpha, 0.5f);
    EXPECT_TRUE(e->clipped);
    DestroyImmediate(group);
    e = ChildElement();
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->alpha, 1.f);

    auto* nested = engine::AddComponent<Canvas>(child->gameObject());
    nested->SetEnabled(false);
    EXPECT_EQ(ChildElement(), nullptr) << "a disabled nested canvas hides its subtree";

    // A rectangle removed and another added in its place is found anew.
    DestroyImmediate(nested);
    // Only the rectangle goes; its object stays in the scene, and without a rectangle the walk
    // must leave it out.
    DestroyImmediate(child);
    EXPECT_EQ(ChildElement(), nullptr);
    // The old pointer is dead after DestroyImmediate, and ExpectPlacedRight reads through child,
    // so the new rectangle has to take its place here.
    child = engine::AddComponent<RectTransform>(childObject);
    child->anchoredPosition = {-50, 20};
    e = ChildElement();
    ASSERT_NE(e, nullptr);
    ExpectPlacedRight(*e);
}

}  // namespace
