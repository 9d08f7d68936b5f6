/*
 * Checks how a minimap turns world positions of markers into icons on its rectangle. The fixture
 * makes a map and a target, tests add marker objects, and stepping the runtime brings the icons up
 * to date, so each change is followed by a step before icons are read. World x and z become map x
 * and y, taken relative to the target. The tests go on to markers leaving the map, a map that
 * turns with its target, and icons drawn at world scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Minimap.h"
#include "engine/ui/MinimapMarker.h"
#include "engine/ui/RectTransform.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 200 x 100 map showing 50 world units to its nearer (top and bottom)
// edges: one world unit is one canvas unit.
class MinimapTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Minimap");
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 100};
        map = go->AddComponent<Minimap>();
        map->worldRadius = 50.f;
        target = GameObject::Create("Player")->transform();
        // Kept off the origin so that a map which forgot to subtract the target's position would
        // fail.
        target->SetPosition({10, 0, 10});
        map->SetTarget(target);
    }
    MinimapMarker* Marker(const Vector3& at, bool clamp = false) {
        GameObject* go = GameObject::Create("Bot");
        go->transform()->SetPosition(at);
        auto* m = go->AddComponent<MinimapMarker>();
        m->clampToEdge = clamp;
        m->color = Color::red();
        return m;
    }
    Vector2 IconAt(MinimapMarker* m) {
        Image* icon = map->IconOf(m);
        // NaN is near no number, so a missing icon fails the position checks instead of passing as
        // (0, 0).
        if (!icon) return {NAN, NAN};
        return icon->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
    }
    // A marker may have no icon, or one that is kept but inactive. Both count as not shown.
    bool Shown(MinimapMarker* m) {
        Image* icon = map->IconOf(m);
        return icon && icon->gameObject()->activeSelf();
    }
    TestRuntime rt;
    Minimap* map = nullptr;
    Transform* target = nullptr;
};

TEST_F(MinimapTest, MarkersAroundTheTargetAreLaidOutInRangeClampedOrHidden) {
    struct Case {
        Vector3 at;
        bool clamp;
        bool shown;
        Vector2 expected;
    };
    // Take the target's (10, 10) from x and z: (30, 10) gives (20, 0), and x = -80 gives -90,
    // still inside the half width of 100. z = 70 gives 60, past the half height of 50, so it is
    // hidden or clamped to 50. The last marker, at (190, -210), is clamped on each axis by itself
    // and ends in the corner.
    const Case cases[] = {
        {{30, 0, 10}, false, true, {20, 0}},      {{10, 0, 50}, false, true, {0, 40}},  // +z is up on the map
        {{-80, 0, 10}, false, true, {-90, 0}},                                          // the wide side shows further
        {{10, 0, 70}, false, false, {}},          {{10, 0, 70}, true, true, {0, 50}},
        {{200, 0, -200}, true, true, {100, -50}},
    };
    std::vector<MinimapMarker*> markers;
    for (const Case& c : cases) markers.push_back(Marker(c.at, c.clamp));
    rt.Step();
    for (size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Shown(markers[i]), cases[i].shown);
        // A hidden marker has no meaningful expected position.
        if (!cases[i].shown) continue;
        EXPECT_NEAR(IconAt(markers[i]).x, cases[i].expected.x, 1e-3f);
        EXPECT_NEAR(IconAt(markers[i]).y, cases[i].expected.y, 1e-3f);
        EXPECT_EQ(map->IconOf(markers[i])->color, Color::red());
        EXPECT_EQ(map->IconOf(markers[i])->transform()->parent(), map->transform()) << "icons are widgets of the map";
    }
    // Six markers, of which one is out of range and not clamped.
    EXPECT_EQ(map->shownIconCount(), 5);

    // The first marker also stands at x = 30, so it moves to the middle of the map.
    target->SetPosition({30, 0, 10});
    rt.Step();
    EXPECT_NEAR(IconAt(markers[0]).x, 0.f, 1e-3f) << "the map follows its target";
}

TEST_F(MinimapTest, RemovedDisabledAndDestroyedMarkersLeaveTheMap) {
    MinimapMarker* removed = Marker({12, 0, 12});
    MinimapMarker* disabled = Marker({14, 0, 12});
    MinimapMarker* destroyed = Marker({16, 0, 12});
    rt.Step();
    EXPECT_EQ(map->shownIconCount(), 3);
    removed->RemoveMarker();
    disabled->SetEnabled(false);
    Destroy(destroyed->gameObject());
    // Destroy is followed by stepping before the check, and the `destroyed` pointer is not used
    // again after it.
    rt.Step(2);
    EXPECT_FALSE(Shown(removed));
    // A disabled marker has no icon at all, while for a removed one the test asks just that
    // nothing is shown.
    EXPECT_EQ(map->IconOf(disabled), nullptr);
    EXPECT_EQ(map->shownIconCount(), 0);
    removed->ShowMarker();
    rt.Step();
    EXPECT_TRUE(Shown(removed));

    // The marker shown again above is still in range, so the missing target is what empties the
    // map.
    map->SetTarget(nullptr);
    rt.Step();
    EXPECT_EQ(map->shownIconCount(), 0) << "without a target nothing is placed";
}

TEST_F(MinimapTest, RotatingMapPutsTheTargetsHeadingUp) {
    map->rotateWithTarget = true;
    // The target faces +x, so +x becomes up on the map and +z becomes left. The marker 20 units
    // along +x lands at (0, 20), and the one 20 along +z at (-20, 0).
    target->SetRotation(LookRotation(Vec3::right));
    MinimapMarker* ahead = Marker({30, 0, 10});
    MinimapMarker* left = Marker({10, 0, 30});
    rt.Step();
    EXPECT_NEAR(IconAt(ahead).x, 0.f, 1e-3f);
    EXPECT_NEAR(IconAt(ahead).y, 20.f, 1e-3f);
    EXPECT_NEAR(IconAt(left).x, -20.f, 1e-3f);
    EXPECT_NEAR(IconAt(left).y, 0.f, 1e-3f);

    // Icons that turn with their object are drawn relative to the map's heading, read afresh each refresh.
    MinimapMarker* north = Marker({12, 0, 12});
    north->rotateWithObject = true;  // faces +z
    MinimapMarker* east = Marker({14, 0, 12});
    east->rotateWithObject = true;
    east->transform()->SetRotation(LookRotation(Vec3::right));
    auto iconYaw = [&](MinimapMarker* m) {
        float z = map->IconOf(m)->transform()->localEulerAngles().z;
        // Brings angles into -180 to 180, so a quarter turn clockwise reads -90 rather than 270
        // and a tiny negative angle stays near 0.
        return z > 180.f ? z - 360.f : z;
    };
    rt.Step();
    // Positive angles turn counterclockwise: facing +z is facing left on this map, a quarter turn
    // from up.
    EXPECT_NEAR(iconYaw(north), 90.f, 1e-2f);
    EXPECT_NEAR(iconYaw(east), 0.f, 1e-2f) << "facing where the target faces: straight up";
    // With +z up again the two swap roles: "north" points straight up and "east" points right, at
    // -90.
    target->SetRotation(LookRotation(Vec3::forward));
    rt.Step();
    EXPECT_NEAR(iconYaw(north), 0.f, 1e-2f);
    EXPECT_NEAR(iconYaw(east), -90.f, 1e-2f);
    EXPECT_NEAR(IconAt(ahead).x, 20.f, 1e-3f) << "the turned target turns the map back";
}

// Walls and buildings: drawn to scale, shown while any part reaches the map, always under the marks.
TEST_F(MinimapTest, FootprintsShowToScaleWhilePartlyOnTheMapAndStayUnderTheMarks) {
    auto footprint = [&](const Vector3& at, const Vector2& size) {
        GameObject* go = GameObject::Create("Wall");
        go->transform()->SetPosition(at);
        auto* m = go->AddComponent<MinimapMarker>();
        m->worldSize = size;
        return m;
    };
    MinimapMarker* bot = Marker({20, 0, 20});
    // Its centre is 60 units north of the target and it reaches 30 each way, so it covers 30 to 90
    // and crosses the map's edge at 50. The next one covers 189 to 191 and misses the map.
    MinimapMarker* north = footprint({10, 0, 70}, {60, 60});  // centre off the map, its south half on it
    MinimapMarker* far = footprint({10, 0, 200}, {60, 2});
    MinimapMarker* building = footprint({20, 0, 20}, {8, 12});  // under the bot
    rt.Step();

    ASSERT_TRUE(Shown(north));
    EXPECT_EQ(map->IconOf(north)->gameObject()->GetComponent<RectTransform>()->sizeDelta, Vector2(60, 60));
    EXPECT_FALSE(Shown(far));
    ASSERT_TRUE(Shown(building));
    EXPECT_EQ(map->IconOf(building)->gameObject()->GetComponent<RectTransform>()->sizeDelta, Vector2(8, 12));
    // A lower sibling index is drawn earlier, so further down. The bot was created before both
    // footprints, so creation order alone would have put them over it.
    EXPECT_LT(map->IconOf(building)->transform()->GetSiblingIndex(), map->IconOf(bot)->transform()->GetSiblingIndex())
        << "the bot that stands by the building is drawn over it";
    EXPECT_LT(map->IconOf(north)->transform()->GetSiblingIndex(), map->IconOf(bot)->transform()->GetSiblingIndex());

    // Half the range: everything twice as large on the map.
    map->worldRadius = 25.f;
    rt.Step();
    // 50 canvas units now stand for 25 world units, a scale of 2, so 8 by 12 becomes 16 by 24.
    EXPECT_EQ(map->IconOf(building)->gameObject()->GetComponent<RectTransform>()->sizeDelta, Vector2(16, 24));
}

}  // namespace
