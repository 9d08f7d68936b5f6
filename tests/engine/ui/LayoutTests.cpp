/*
 * Checks where rectangles end up on the screen, and in the world, against positions worked out by
 * hand. Each test builds a small canvas, hangs rectangles on it with Node, and reads them back as
 * corners or through RectTransformUtility. Screen coordinates start at the bottom left with y
 * going up, and the expected numbers assume a 1280x720 screen unless a test sets another. That
 * size is shared by the whole process, so the test that changes it puts the default back at its
 * end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// With a null parent the object stays at the root of the scene.
RectTransform* Node(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<RectTransform>();
}

// Corner 0 is taken as the lower left and corner 2 as the upper right, which describes the whole
// shape only while the rectangle is not rotated. The check is an EXPECT because a gtest ASSERT
// cannot be used in a function that returns a value.
Rect ScreenRect(RectTransform* rt) {
    Vector2 c[4];
    EXPECT_TRUE(rt->GetScreenCorners(c));
    return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
    TestRuntime rt;
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<RectTransform>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    // An anchor is a fraction of the parent, the position moves the pivot away from it, and the
    // size adds to the span between the anchors. In the top-left case the anchor is (0, 720) and
    // the pivot lands on (20, 690); as the pivot is the box's own top-left corner, the box covers
    // y 640 to 690. In the stretched case the width is 1280 - 40 = 1240, leaving 20 on each side.
    const struct {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // screen pixels on 1280x720
    } cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"top-left corner, pivot at its corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 640, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 60}, {0, 10, 1280, 60}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* r = Node(canvasGo, c.what);
        r->anchorMin = c.anchorMin, r->anchorMax = c.anchorMax, r->pivot = c.pivot;
        r->anchoredPosition = c.position, r->sizeDelta = c.size;
        rt.Step();
        Rect s = ScreenRect(r);
        EXPECT_NEAR(s.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(s.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(s.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(s.height, c.expected.height, 1e-3f);
    }

    // A phone-shaped screen: the layout made for 1280x720 scales, keeping its proportions.
    Screen::SetSize(2560, 1440);
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 2.f);
    RectTransform* corner = Node(canvasGo, "corner");
    // The pivot is the box's lower right corner, so at scale 2 its right edge is at 2560 - 20 =
    // 2540 and, being 200 wide, it starts at 2340.
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 0};
    corner->anchoredPosition = {-10, 10};
    corner->sizeDelta = {100, 100};
    Rect s = ScreenRect(corner);
    EXPECT_NEAR(s.x, 2560 - 220, 1e-3f);
    EXPECT_NEAR(s.y, 20, 1e-3f);
    EXPECT_NEAR(s.width, 200, 1e-3f);

    // Other shapes: the blend, or with Expand the side that fits, so that the
    // whole 1280x720 stays on the screen.
    const struct {
        int width, height;
        // The blend is the geometric mean of the two ratios, not their average: for 1920x1200 they
        // are 1.5 and 1.6667, and the square root of 2.5 is 1.5811. Expand takes the smaller
        // ratio, here 1.5.
        float blend, expand;
    } shapes[] = {
        {844, 390, 0.5976f, 390.f / 720.f},  // the blend shows only 653 of the 720 units' height
        {390, 844, 0.5976f, 390.f / 1280.f},
        {1920, 1200, 1.5811f, 1.5f},
        {1920, 1080, 1.5f, 1.5f},
    };
    for (const auto& shape : shapes) {
        Screen::SetSize(shape.width, shape.height);
        scaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
        EXPECT_NEAR(scaler->ScaleFactor(), shape.blend, 1e-3f) << shape.width << "x" << shape.height;
        scaler->screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(scaler->ScaleFactor(), shape.expand, 1e-4f) << shape.width << "x" << shape.height;
        // These two bounds hold for Expand only, which is why they follow the second mode; the
        // blend for 844x390 would need 720 * 0.5976 = 430 pixels of height. The 0.01 allows for
        // float rounding.
        EXPECT_LE(1280.f * scaler->ScaleFactor(), shape.width + 0.01f);
        EXPECT_LE(720.f * scaler->ScaleFactor(), shape.height + 0.01f);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(RectTransform, ChildrenFollowParentsScaleAndLocalPointsRoundTrip) {
    TestRuntime rt;
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<RectTransform>();
    RectTransform* panel = Node(canvasGo, "Panel");
    panel->sizeDelta = {400, 200};
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});  // a health bar's scale
    RectTransform* fill = Node(panel->gameObject(), "Fill");
    fill->anchorMin = {0, 0}, fill->anchorMax = {0.5f, 1}, fill->pivot = {0, 0.5f};
    fill->sizeDelta = {0, 0};
    rt.Step();
    Rect s = ScreenRect(fill);
    // At half scale the panel covers 200x100 pixels around (640, 360), so its left edge is at 540;
    // the fill takes the left half of it, x 540 to 640.
    EXPECT_NEAR(s.x, 640 - 100, 1e-3f);
    EXPECT_NEAR(s.width, 100, 1e-3f) << "half of a 400 wide panel at half scale";
    EXPECT_NEAR(s.height, 100, 1e-3f);

    Vector2 local;
    // The point is 50 right of and 25 below the panel's centre, and dividing by the scale of 0.5
    // gives (100, -50) in the panel's own units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {640 + 50, 360 - 25}, nullptr, local));
    EXPECT_NEAR(local.x, 100, 1e-3f) << "screen pixels undo the panel's scale";
    EXPECT_NEAR(local.y, -50, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(fill, {545, 360}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(fill, {645, 360}));
}

TEST(RectTransform, WorldCanvasesLieInTheirPlaneAndProjectThroughTheCamera) {
    TestRuntime rt;
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 0, -10});
    GameObject* canvasGo = GameObject::Create("HealthBar");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    auto* root = canvasGo->AddComponent<RectTransform>();
    root->sizeDelta = {200, 40};
    canvasGo->transform()->SetPosition({1, 2, 0});
    canvasGo->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units to a metre
    RectTransform* bar = Node(canvasGo, "Bar");
    bar->anchorMin = {0, 0}, bar->anchorMax = {1, 1}, bar->sizeDelta = {0, 0};
    rt.Step();

    Vector3 world[4];
    bar->GetWorldCorners(world);
    // The root is 200x40 units at 0.01, so 2 by 0.4 in the world around (1, 2): x 0 to 2 and y 1.8
    // to 2.2. The bar is stretched over all of it and must have the same corners.
    EXPECT_LT(Distance(world[0], {0, 1.8f, 0}), 1e-4f);
    EXPECT_LT(Distance(world[2], {2, 2.2f, 0}), 1e-4f);
    Vector3 onScreen = cam->WorldToScreenPoint({1.5f, 2.1f, 0});
    Vector2 local;
    // The point goes out through the camera and comes back onto the canvas plane. It lies (0.5,
    // 0.1) from the bar's centre, which at 100 units to one is (50, 10).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(bar, Vector2(onScreen), cam, local));
    EXPECT_NEAR(local.x, 50, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);
}

}  // namespace
