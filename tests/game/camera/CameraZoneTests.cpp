/*
 * Checks which virtual camera goes live as a player's body enters and leaves box-shaped zones. A
 * zone picks a face from the body's position and facing, then passes that face's camera, type and
 * blend time to the manager, which marks the live camera through Priority and writes the blend to
 * the brain; the brain follows on the next step. The fixture builds zones first, then the view
 * with brain and manager. Several tests call OnTriggerEnter and OnTriggerExit directly to control
 * the order of events, while one walks the body in through physics.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/camera/CameraTrigger.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/camera/PathTrigger.h"
#include "game/camera/TempCameraTrigger.h"
#include "game/core/Layers.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using game::CameraTriggerManager;
using game::PathTrigger;
using Side = PathTrigger::Side;

// The order must match the values of Side, since the enum is used as a plain index here, in
// ZoneCams::cams and in the camera offsets of MakeZone.
const char* Name(Side s) {
    static const char* names[] = {"Top", "Bottom", "Left", "Right"};
    return names[static_cast<int>(s)];
}

// A real camera with brain and manager, and 10 x 10 zones whose faces each
// have their own virtual camera.
class CameraZoneTest : public ::testing::Test {
protected:
    struct ZoneCams {
        PathTrigger* zone;
        VirtualCamera* cams[4];
        VirtualCamera* of(Side s) const { return cams[static_cast<int>(s)]; }
    };

    ZoneCams MakeZone(const std::string& name, const Vector3& at, const std::string& type) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({10, 4, 10});
        ZoneCams z{go->AddComponent<PathTrigger>(), {}};
        z.zone->m_type = type;
        for (Side s : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
            GameObject* c = GameObject::Create(name + " " + Name(s));
            // In Side order: top is +z, bottom -z, left -x and right +x. The box is 10 wide, so
            // each camera hangs 10 above the middle of its own face, 5 from the centre.
            const Vector3 aside[] = {{0, 0, 5}, {0, 0, -5}, {-5, 0, 0}, {5, 0, 0}};
            c->transform()->SetPosition(at + Vector3(0, 10, 0) + aside[static_cast<int>(s)]);
            z.cams[static_cast<int>(s)] = c->AddComponent<VirtualCamera>();
            z.zone->SetFace(s, z.cams[static_cast<int>(s)]);
        }
        return z;
    }

    // The manager lists the scene's cameras when it is created: make it last.
    void MakeManager(bool autoFind = false) {
        GameObject* view = GameObject::Create("Main Camera");
        brain = view->AddComponent<CameraBrain>();
        // Set before the manager is added, because the manager remembers the blend it finds on the
        // brain as the authored value.
        brain->DefaultBlendTime = 2.f;
        // Holding back awake lets m_autoFindCamera be set before the manager acts on it; without
        // this the search would be decided by the field's default.
        Runtime::Get().BeginDeferredAwake();
        manager = view->AddComponent<CameraTriggerManager>();
        manager->m_autoFindCamera = autoFind;
        Runtime::Get().EndDeferredAwake();
    }

    // The player's body: a capsule on the player layer, facing `facing` (yaw degrees).
    GameObject* MakePlayer(const Vector3& at, float facing) {
        GameObject* p = GameObject::Create("Player");
        p->SetTag("Player");
        p->SetLayer(game::Layers::Player);
        p->transform()->SetPositionAndRotation(at, Euler(0, facing, 0));
        p->AddComponent<CharacterController>();
        return p;
    }

    // Gives the Side index of the zone's live camera, or -1 when none is live. If several were
    // live, the last one in Side order would be returned.
    int Live(const ZoneCams& z) const {
        int live = -1;
        for (int i = 0; i < 4; ++i)
            if (z.cams[i]->Priority == CameraTriggerManager::kLivePriority) live = i;
        return live;
    }

    TestRuntime rt;
    CameraBrain* brain = nullptr;
    CameraTriggerManager* manager = nullptr;
};

TEST_F(CameraZoneTest, FaceIsTheOneCrossedAlongTheFacing) {
    ZoneCams z = MakeZone("Zone", {0, 0, 0}, "Square");
    const struct {
        const char* label;
        Vector3 contact;  // the body's bounds point nearest the zone's centre
        float yaw;        // the body's facing
        Side expected;
    } cases[] = {
        {"from the south facing north", {0, 1, -4.8f}, 0, Side::Bottom},
        {"from the north facing south", {1, 1, 4.8f}, 180, Side::Top},
        {"from the west facing east", {-4.8f, 1, 2}, 90, Side::Left},
        {"from the east facing west", {4.8f, 1, -3}, -90, Side::Right},
        {"backing in from the south, facing away", {0, 1, -4.8f}, 180, Side::Bottom},
        {"strafing in from the south, facing east", {0, 1, -4.8f}, 90, Side::Right},
        {"south-west corner heading north-east, inside the west edge", {-4.2f, 1, -5}, 45, Side::Bottom},
        {"south-west corner heading north-east, inside the south edge", {-5, 1, -4.2f}, 45, Side::Left},
        // Beyond both edges the planes are met outside the faces: the first one along the facing wins.
        {"diagonal crossing the west plane before the south one", {-4.6f, 1, -5.2f}, 45, Side::Left},
        {"north-east corner heading south-west, the north plane first", {5.2f, 1, 4.6f}, -135, Side::Top},
    };
    for (const auto& c : cases) {
        const Vector3 forward = Euler(0, c.yaw, 0) * Vec3::forward;
        // With yaw 0 the facing is +z, so a contact at z -4.8 puts the centre at -5.3, still
        // outside the south plane at -5. With yaw 180 the centre is at -4.3, already inside, and
        // the south face must still be chosen. In the strafing case the south plane is only 0.2
        // from the contact, yet the facing leads to the right face.
        const Vector3 position = c.contact - forward * 0.5f;  // the body's centre is behind its front
        EXPECT_EQ(z.zone->EntryFace(c.contact, position, forward), static_cast<int>(c.expected)) << c.label;
    }
}

TEST_F(CameraZoneTest, EnteringSwitchesToTheFacesCameraWithTheZonesBlendUnlessItsFaceIsOff) {
    ZoneCams z = MakeZone("Zone", {0, 0, 0}, "Square");
    z.zone->m_cameraLerpTime = 0.75f;
    z.zone->m_enableLeftTrigger = false;
    MakeManager();
    rt.Step();
    EXPECT_FLOAT_EQ(manager->DefaultBlendTime(), 2.f);

    GameObject* player = MakePlayer({0, 1, -6}, 0);
    auto* body = player->GetComponent<CharacterController>();
    GameObject* stranger = MakePlayer({0, 1, -6}, 0);
    // The stranger keeps the "Player" tag that MakePlayer gave it, so this shows that the layer
    // decides and not the tag.
    stranger->SetLayer(0);
    z.zone->OnTriggerEnter(*stranger->GetComponent<CharacterController>());
    EXPECT_EQ(Live(z), -1) << "only the player's layer counts";

    // On entry a face that is off is not replaced by the next best one: no camera goes live and
    // the brain's blend stays as it was.
    player->transform()->SetPositionAndRotation({-5.4f, 1, 2}, Euler(0, 90, 0));  // in from the west: face off
    z.zone->OnTriggerEnter(*body);
    EXPECT_EQ(Live(z), -1);
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime, 2.f);

    player->transform()->SetPositionAndRotation({0, 1, -5.4f}, Euler(0, 0, 0));
    z.zone->OnTriggerEnter(*body);
    EXPECT_EQ(Live(z), static_cast<int>(Side::Bottom));
    EXPECT_EQ(manager->m_currentCameraSide, Side::Bottom);
    EXPECT_EQ(manager->m_currentCameraType, "Square");
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime, 0.75f);
    EXPECT_FLOAT_EQ(manager->DefaultBlendTime(), 2.f) << "the authored blend is remembered";
    // The switch writes every camera of the zone, so each one holds either the live or the standby
    // priority.
    for (VirtualCamera* cam : z.cams) EXPECT_TRUE(cam->Priority == 50 || cam->Priority == 9);

    // The trigger only changes priorities and the blend time; the brain picks its active camera
    // when a frame runs.
    rt.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), z.of(Side::Bottom));
    EXPECT_TRUE(brain->IsBlending()) << "the framing changes with a blend";
}

TEST_F(CameraZoneTest, SameTypeSwitchesOnceEmptyTypeEveryTime) {
    const struct {
        const char* type;
        bool secondSwitches;
    } cases[] = {{"Street", false}, {"", true}};
    for (const auto& c : cases) {
        ZoneCams a = MakeZone("A", {0, 0, 0}, c.type);
        ZoneCams b = MakeZone("B", {0, 0, 10}, c.type);
        MakeManager();
        GameObject* player = MakePlayer({0, 1, -5.4f}, 0);
        auto* body = player->GetComponent<CharacterController>();
        a.zone->OnTriggerEnter(*body);
        ASSERT_EQ(Live(a), static_cast<int>(Side::Bottom)) << "type '" << c.type << "'";
        // Zone B starts at z 5, where zone A ends, so the body now straddles the seam. A has had
        // no exit, and for "Street" the live type already matches B's, so A keeps the camera.
        player->transform()->SetPosition({0, 1, 4.6f});
        b.zone->OnTriggerEnter(*body);
        EXPECT_EQ(Live(b) == static_cast<int>(Side::Bottom), c.secondSwitches) << "type '" << c.type << "'";
        EXPECT_EQ(Live(a) == static_cast<int>(Side::Bottom), !c.secondSwitches) << "type '" << c.type << "'";
        // The next row builds new zones and a new manager, which lists the cameras in the scene.
        // Leftovers from this row would be listed as well, so they must be gone at once.
        for (GameObject* go : AllActiveGameObjects()) DestroyImmediate(go);
    }
}

TEST_F(CameraZoneTest, LeavingTheLiveZoneForOneNeverLeftHandsTheCameraBack) {
    ZoneCams square = MakeZone("Square", {0, 0, 0}, "Square");
    ZoneCams street = MakeZone("Street", {10, 0, 0}, "Street");
    square.zone->m_enableRightTrigger = false;
    MakeManager();
    GameObject* player = MakePlayer({-5.4f, 1, 0}, 90);
    auto* body = player->GetComponent<CharacterController>();
    square.zone->OnTriggerEnter(*body);
    ASSERT_EQ(Live(square), static_cast<int>(Side::Left));
    player->transform()->SetPosition({4.8f, 1, 0});  // straddling the seam: into the street too
    street.zone->OnTriggerEnter(*body);
    ASSERT_EQ(Live(street), static_cast<int>(Side::Left));

    // At x 3.5, z 1 the square's right face is 1.5 away, the top 4, the bottom 6 and the left 8.5.
    // The right one is off, so handing back goes on to the top face. The square has had no exit
    // call, which is why it still counts as occupied.
    player->transform()->SetPositionAndRotation({3.5f, 1, 1}, Euler(0, -90, 0));
    street.zone->OnTriggerExit(*body);  // back into the square, which it never left
    EXPECT_EQ(Live(street), -1);
    EXPECT_EQ(Live(square), static_cast<int>(Side::Top)) << "nearest the right face, which is off; then the top one";
    EXPECT_EQ(manager->m_currentCameraType, "Square");

    square.zone->OnTriggerExit(*body);  // out of every zone: the camera stays
    EXPECT_EQ(Live(square), static_cast<int>(Side::Top));
    street.zone->OnTriggerExit(*body);  // leaving a zone that is not live changes nothing
    EXPECT_EQ(Live(square), static_cast<int>(Side::Top));
}

TEST_F(CameraZoneTest, ApplyCutsToItsFaceEvenWhenTheTypeIsLiveAndAMissingCameraStandsAllBy) {
    ZoneCams z = MakeZone("Zone", {0, 0, 0}, "Square");
    z.zone->m_TopPath = {};  // enabled but no camera
    z.zone->m_enableRightTrigger = false;
    MakeManager();
    // Makes "Square" the live type, so entering this zone in the ordinary way would be ignored;
    // Apply has to switch in spite of that.
    manager->ChangeCamera(z.of(Side::Bottom), Side::Bottom, "Square", 1.f);
    ASSERT_EQ(Live(z), static_cast<int>(Side::Bottom));
    rt.Step();

    z.zone->Apply(Side::Left);
    EXPECT_EQ(Live(z), static_cast<int>(Side::Left)) << "the spawn forces its face";
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime, 0.f) << "a cut";
    rt.Step();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->transform()->position(), z.of(Side::Left)->transform()->position());

    z.zone->Apply(Side::Right);
    EXPECT_EQ(Live(z), static_cast<int>(Side::Left)) << "a face that is off applies nothing";
    // Unlike a face that is off, an enabled face without a camera is still applied, so the live
    // camera is stood down and nothing takes its place.
    z.zone->Apply(Side::Top);
    EXPECT_EQ(Live(z), -1) << "no camera given: every camera stands by";
    manager->ForcedChangeCamera(z.of(Side::Bottom), Side::Bottom, "", 1.5f);
    EXPECT_FLOAT_EQ(manager->DefaultBlendTime(), 2.f) << "still the authored value";
}

TEST_F(CameraZoneTest, AutoFindGoesLiveWithTheCameraNearestThePlayerAndKeepsTheType) {
    ZoneCams z = MakeZone("Zone", {0, 0, 0}, "Square");
    z.of(Side::Right)->transform()->SetPosition({30, 10, 0});
    // The player is 9.2 from the right camera and nearly 30 or more from the others. It must exist
    // before awake is released, since the search happens then: the checks below run without a
    // single frame step.
    MakePlayer({28, 1, 0}, 0);
    GameObject* view = GameObject::Create("Main Camera");
    view->AddComponent<CameraBrain>()->DefaultBlendTime = 2.f;
    Runtime::Get().BeginDeferredAwake();
    manager = view->AddComponent<CameraTriggerManager>();
    manager->m_autoFindCamera = true;
    // This field also has to be set while awake is held back, which is why the view is built by
    // hand and not with MakeManager.
    manager->m_currentCameraType = "Authored";
    Runtime::Get().EndDeferredAwake();
    EXPECT_EQ(Live(z), static_cast<int>(Side::Right));
    EXPECT_EQ(manager->m_currentCameraType, "Authored");
    EXPECT_FLOAT_EQ(view->GetComponent<CameraBrain>()->DefaultBlendTime, 1.5f);
}

TEST_F(CameraZoneTest, WalkingIntoAZoneThroughThePhysicsTriggerChangesTheFraming) {
    ZoneCams z = MakeZone("Zone", {0, 0, 0}, "Square");
    MakeManager();
    GameObject* player = MakePlayer({0, 1, -9}, 0);
    rt.Step(2);
    ASSERT_EQ(Live(z), -1);
    // The body starts 4 units short of the south face. Thirty moves of 0.25 would take it to z
    // -1.5, so the loop has room to cross the face and stops as soon as a camera is live.
    for (int i = 0; i < 30 && Live(z) < 0; ++i) {
        player->transform()->SetPosition(player->transform()->position() + Vector3(0, 0, 0.25f));
        rt.Step();
    }
    EXPECT_EQ(Live(z), static_cast<int>(Side::Bottom));
}

TEST(CameraTriggerTest, OlderZonesPrepareTheSameFacesAndTheProbeNamesQuarters) {
    TestRuntime rt;
    GameObject* go = GameObject::Create("Old");
    go->transform()->SetPosition({10, 0, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({4, 2, 6});
    auto* old = go->AddComponent<game::CameraTrigger>();
    EXPECT_TRUE(box->isTrigger());
    // The faces are in world space: half of depth 6 puts the top at z 3, and half of width 4 puts
    // the left at x 10 - 2 = 8. Normals point outward, so z -5 lies a positive 2 beyond the bottom
    // plane at -3.
    EXPECT_EQ(old->topPoint, Vector3(10, 0, 3));
    EXPECT_EQ(old->leftPoint, Vector3(8, 0, 0));
    EXPECT_EQ(old->rightNormal, Vector3(1, 0, 0));
    EXPECT_EQ(old->bottomNormal, Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(old->bottomPlane.GetDistanceToPoint({10, 0, -5}), 2.f);
    go->transform()->SetPosition({50, 0, 0});
    EXPECT_EQ(old->topPoint, Vector3(10, 0, 3)) << "faces are fixed at creation";

    const struct {
        Vector3 local;
        const char* quarter;
    } quarters[] = {{{1, 0, 1}, "Top Right"},
                    {{1, 0, -1}, "Bottom Right"},
                    {{-1, 0, 1}, "Top Left"},
                    {{-1, 0, -1}, "Bottom Left"},
                    {{0, 0, 0}, "Top Right"}};
    // The last row fixes the tie: a zero x counts as right and a zero z as top.
    for (const auto& q : quarters) EXPECT_STREQ(game::TempCameraTrigger::Quarter(q.local), q.quarter);
}

}  // namespace
