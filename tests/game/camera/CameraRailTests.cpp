/*
 * Checks that a camera rail keeps points on its segment and that an anchor picks the right rail to
 * ride. The helper builds a rail between two world points with waking held back, so that the end
 * is already assigned when the rail comes alive. The first test asks the rail itself for its
 * direction and clamped points; the second sets three rails around a hero, reads the placement
 * directly, and then steps the runtime to see the anchor's transform follow.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "game/camera/CameraPathLine.h"
#include "game/camera/TTT.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using game::CameraPathLine;
using game::TTT;

CameraPathLine* Rail(const char* name, const Vector3& from, const Vector3& to) {
    GameObject* go = engine::CreateObject(name);
    engine::TransformOf(go)->SetPosition(from);
    // Holding back the wake-up lets m_segmentEnd be set first; a rail that wakes without an end
    // makes its own, 5 along local z, as the Bare object below shows.
    Runtime::Get().BeginDeferredAwake();
    auto* line = engine::AddComponent<CameraPathLine>(go);
    GameObject* end = engine::CreateObject("End");
    engine::TransformOf(end)->SetParent(engine::TransformOf(go), false);
    // Set after parenting, so `to` is a world point even though the end hangs under the rail.
    engine::TransformOf(end)->SetPosition(to);
    line->m_segmentEnd = Ref<Transform>(engine::TransformOf(end));
    Runtime::Get().EndDeferredAwake();  // the start point is made when the rail is enabled
    return line;
}

TEST(CameraRailTest, ClampPointStaysOnTheSegmentAndMissingEndsAreMade) {
    TestRuntime rt;
    CameraPathLine* rail = Rail("Rail", {0, 0, 0}, {0, 0, 10});
    ASSERT_TRUE(rail->m_segmentStart);
    EXPECT_EQ(engine::NameOf(rail->m_segmentStart->gameObject()), CameraPathLine::START_POINT_NAME);
    EXPECT_EQ(rail->GetDir(), Vector3(0, 0, 1));
    const struct {
        const char* label;
        Vector3 point, expected;
    } cases[] = {
        {"beside the middle: its foot", {4, 2, 6}, {0, 0, 6}},
        {"beyond the end", {1, 0, 25}, {0, 0, 10}},
        {"before the start", {-3, 0, -0.5f}, {0, 0, 0}},
        {"far out beside the start: the nearer end", {0, 0, -40}, {0, 0, 0}},
        {"on an end", {0, 0, 10}, {0, 0, 10}},
    };
    // The rail runs along z from 0 to 10, so z alone decides: {4, 2, 6} lands on 6, while 25 is
    // cut to 10 and -0.5 to 0.
    for (const auto& c : cases) EXPECT_LT(Distance(rail->ClampPoint(c.point), c.expected), 1e-4f) << c.label;

    GameObject* bare = engine::CreateObject("Bare");
    auto* made = engine::AddComponent<CameraPathLine>(bare);
    ASSERT_TRUE(made->m_segmentEnd);
    EXPECT_EQ(engine::NameOf(made->m_segmentEnd->gameObject()), CameraPathLine::END_POINT_NAME);
    EXPECT_EQ(made->m_segmentEnd->localPosition(), Vector3(0, 0, 5));
}

TEST(CameraRailTest, AnchorRidesTheNearestRailAtItsHeightAndTheLaterRailWinsATie) {
    TestRuntime rt;
    GameObject* hero = engine::CreateObject("Hero");
    engine::TransformOf(hero)->SetPosition({0, 0, 5});
    // Two rails 3 either side of the hero; a far third one.
    CameraPathLine* west = Rail("West", {-3, 0, 0}, {-3, 0, 10});
    CameraPathLine* east = Rail("East", {3, 0, 0}, {3, 0, 10});
    Rail("Far", {40, 0, 0}, {40, 0, 10});
    auto* anchor = engine::AddComponent<TTT>(engine::CreateObject("Anchor"));
    anchor->m_target = Ref<Transform>(engine::TransformOf(hero));
    TTT::Placement tie = anchor->GetPosition(nullptr, 0.f);
    EXPECT_EQ(tie.line, east) << "equal distances: the later rail of the list";
    EXPECT_EQ(tie.position, Vector3(3, 0, 5));
    EXPECT_EQ(tie.side, 1.f);
    EXPECT_EQ(anchor->GetPosition(east, 0.f).side, 0.f) << "no change of rail, no signs";

    rt.Step();
    EXPECT_EQ(anchor->transform()->position(), Vector3(3, 13, 5));
    // From here the rails' nearest points are their ends at z 10, about 20.1 away on the west and
    // 20.4 on the east, so the rail changes by a small margin.
    engine::TransformOf(hero)->SetPosition({-1, 0, 30});  // walks west and past the rails' ends
    rt.Step();
    EXPECT_EQ(anchor->m_currentLine.get(), west);
    EXPECT_EQ(anchor->transform()->position(), Vector3(-3, 13, 10)) << "clamped at the end";
}

}  // namespace
