/*
 * Tests the camera components on small scenes: following a target, turning by keys or finger,
 * letterbox bars, the follow after a death, shakes, fading buildings and billboards. The tests
 * build a TestRuntime, add components to bare objects, drive them with scripted keys, pointer data
 * or events, step the frames and read the components' fields. Raised events take the place of the
 * match code, so a listening component has to be added before its event goes out. Durations and
 * frame lengths are chosen together, and changing one usually means working out the expected
 * values again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraInput.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraCinematicUI.h"
#include "game/camera/CameraOccluder.h"
#include "game/camera/CameraImpulse.h"
#include "game/camera/CameraOcclusionFade.h"
#include "game/camera/CameraShakeOnDanger.h"
#include "game/camera/CameraShakeScript.h"
#include "game/camera/CameraShakeSimpleScript.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/camera/ChangeCameraListener.h"
#include "game/camera/FaceCamera.h"
#include "game/camera/FollowTarget.h"
#include "game/camera/FreeLookInput.h"
#include "game/camera/KillerFollowCinematic.h"
#include "game/camera/SaveWorldPoint.h"
#include "game/camera/TopDownCamera.h"
#include "game/camera/VCamPlayerListener.h"
#include "game/combat/HitPoint.h"
#include "game/match/GameplayManager.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using game::EventHandler;
using game::EVENTS;

TEST(CameraListenerTest, CameraTargetReachesEveryPlayerListenerAndThePlainBaseIgnoresIt) {
    TestRuntime rt;
    std::vector<VirtualCamera*> cams;
    for (const char* name : {"A", "B"}) {
        GameObject* go = GameObject::Create(name);
        cams.push_back(go->AddComponent<VirtualCamera>());
        go->AddComponent<game::VCamPlayerListener>();
    }
    GameObject* plain = GameObject::Create("Plain");
    auto* plainCam = plain->AddComponent<VirtualCamera>();
    plain->AddComponent<game::ChangeCameraListener>();
    GameObject* hero = GameObject::Create("Hero");
    EventHandler::ExecuteEvent(EVENTS::CHANGE_CAMERA_TARGET, hero->transform());
    for (VirtualCamera* cam : cams) {
        EXPECT_EQ(cam->Follow.get(), hero->transform());
        EXPECT_EQ(cam->LookAt.get(), hero->transform());
    }
    EXPECT_FALSE(plainCam->Follow);

    // Destroyed at once and not at the end of the frame, so the next event is raised with no step
    // between. A handler left registered would then be called on a dead component.
    DestroyImmediate(cams[0]->gameObject());
    GameObject* killerSpot = GameObject::Create("Camera Target");
    EventHandler::ExecuteEvent(EVENTS::CHANGE_CAMERA_TARGET, killerSpot->transform());
    EXPECT_EQ(cams[1]->Follow.get(), killerSpot->transform()) << "a destroyed listener is gone from the event";
}

TEST(CameraListenerTest, FollowTargetTrailsItsTargetAndWithoutOneStaysPut) {
    TestRuntime rt;
    GameObject* spot = GameObject::Create("Camera Target");
    spot->transform()->SetPositionAndRotation({1, 0, 1}, Euler(0, 30, 0));
    auto* follow = spot->AddComponent<game::FollowTarget>();
    rt.Step(3);
    EXPECT_EQ(spot->transform()->position(), Vector3(1, 0, 1));
    GameObject* killer = GameObject::Create("Killer");
    killer->transform()->SetPositionAndRotation({8, 0, -2}, Euler(0, 120, 0));
    follow->Target = Ref<Transform>(killer->transform());
    rt.Step();
    EXPECT_EQ(spot->transform()->position(), Vector3(8, 0, -2));
    // The killer is turned to 120 degrees, yet the spot keeps its own 30: the position is copied,
    // the rotation is not.
    EXPECT_NEAR(spot->transform()->eulerAngles().y, 30.f, 1e-3f) << "rotation untouched";
}

TEST(TopDownCameraTest, TapOfETurnsByAStepHoldingKeepsTurningAndQTurnsBack) {
    TestRuntime rt;
    auto input = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(input);
    GameObject* go = GameObject::Create("VCam");
    auto* cam = go->AddComponent<VirtualCamera>();
    auto* hands = go->AddComponent<game::TopDownCamera>();
    hands->SeeForward = 3.f;
    EXPECT_FLOAT_EQ(hands->RotationSpeed, 3.f);
    EXPECT_FLOAT_EQ(hands->Smoothing, 5.f);
    rt.Step(2);
    EXPECT_FLOAT_EQ(cam->LookAhead, 3.f);

    input->PressKey(KeyCode::E);
    // E stays down for these two frames but counts as one tap, which moves the target yaw by one
    // step of 45 degrees at once while the camera's Yaw eases after it.
    rt.Step(2);  // at least one fixed step
    input->ReleaseAllKeys();
    EXPECT_FLOAT_EQ(hands->targetYaw(), 45.f);
    EXPECT_GT(cam->Yaw, 0.f);
    EXPECT_LT(cam->Yaw, 45.f) << "the turn eases in";
    rt.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(cam->Yaw, 45.f);

    input->PressKey(KeyCode::Q);
    rt.StepSeconds(1.f);  // one step, then 0.75 s of steady turning: 3 degrees a fixed step of 0.02 s
    input->ReleaseAllKeys();
    // The press first takes one step back, 45 - 45 = 0. The 0.75 s of steady turning hold 37.5
    // fixed steps of 3 degrees, so the target comes to about -112.5. The tolerance of 3 is one
    // fixed step, since the start of the steady turning can fall on either side of one.
    EXPECT_NEAR(hands->targetYaw(), 45.f - 45.f - 3.f * 0.75f / 0.02f, 3.f);
    rt.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(cam->Yaw, hands->targetYaw());
}

// Walks forward and turns on the physics step, as a character does.
class FixedStepWalker : public Component {
public:
    void FixedUpdate() override {
        const float dt = Time::fixedDeltaTime();
        // Turned before moved, so a step goes along the new heading. With a fixed step of 0.02 s
        // that is 0.8 degrees and 0.1 units, the same series of steps at any frame rate.
        transform()->SetRotation(AngleAxis(40.f * dt, Vec3::up) * transform()->rotation());
        transform()->SetPosition(transform()->position() + transform()->forward() * (5.f * dt));
    }
};

struct View {
    Vector3 position, cameraPosition;
    Quaternion rotation;
    float yaw = 0.f;
};

// The player walks, taps E, holds Q a while and the view follows: the same
// seconds of the same input, played at `fps` frames per second.
View PlayFollowAt(float fps) {
    TestRuntime rt{1.f / fps};
    auto input = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(input);
    GameObject* hero = GameObject::Create("Hero");
    GameObject* go = GameObject::Create("VCam");
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->FollowOffset = {0, 18, -14};
    vcam->Yaw = 20.f;
    vcam->Follow = Ref<Transform>(hero->transform());
    vcam->LookAt = Ref<Transform>(hero->transform());
    auto* hands = go->AddComponent<game::TopDownCamera>();
    hands->SeeForward = 3.f;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<CameraBrain>();
    // Lets the view settle for 0.2 s, which is 6, 12 or 24 frames at 30, 60 or 120 fps. Rounding
    // matters because the float product may land just below the whole number, and a cast alone
    // would drop a frame.
    rt.Step(static_cast<int>(std::lround(0.2f * fps)));
    hero->AddComponent<FixedStepWalker>();
    // The input as read at each frame; every change falls on a frame and a
    // physics step at every rate played (whole tenths of a second).
    bool tapped = false;
    input->script = [&](ScriptedInputBackend& in, uint64_t) {
        // The small margin makes up for rounding in the summed frame times. Without it a time a
        // hair below 0.5 would put the tap one frame later, and a frame has a different length at
        // each rate.
        const float now = Time::time() + 1e-4f;
        if (now >= 0.5f && !tapped) {
            in.TapKey(KeyCode::E);
            tapped = true;
        }
        in.SetKey(KeyCode::Q, now >= 1.f && now < 1.6f);
    };
    rt.Step(static_cast<int>(std::lround(2.2f * fps)));
    EXPECT_NEAR(Time::time(), 2.4f, 1e-3f) << fps;
    // The offset may be turned about the target but must keep its length, the root of 18 * 18 + 14
    // * 14 or about 22.8.
    const Vector3 offset = hands->_offset;
    EXPECT_NEAR(Magnitude(offset), Magnitude(Vector3(0, 18, -14)), 1e-3f) << "turned, not stretched";
    return {go->transform()->position(), camera->transform()->position(), go->transform()->rotation(), vcam->Yaw};
}

TEST(TopDownCameraTest, TheSameInputEndsInTheSameViewAtAnyFrameRate) {
    const View slow = PlayFollowAt(30.f);
    for (float fps : {60.f, 120.f}) {
        const View fast = PlayFollowAt(fps);
        EXPECT_NEAR(Distance(fast.position, slow.position), 0.f, 1e-3f) << fps << " fps";
        EXPECT_NEAR(Distance(fast.cameraPosition, slow.cameraPosition), 0.f, 1e-3f) << fps << " fps";
        EXPECT_NEAR(fast.yaw, slow.yaw, 1e-3f) << fps << " fps";
        // A quaternion and its negative stand for the same rotation, so the dot product is
        // compared without its sign. A value of 1 means equal rotations.
        EXPECT_NEAR(std::fabs(glm::dot(fast.rotation, slow.rotation)), 1.f, 1e-6f) << fps << " fps";
    }
    EXPECT_NE(slow.yaw, 20.f) << "the keys turned the view";
}

TEST(TopDownCameraTest, WithItsHandsSwitchedOffTheVirtualCameraStillFollows) {
    TestRuntime rt;
    GameObject* hero = GameObject::Create("Hero");
    GameObject* go = GameObject::Create("VCam");
    auto* vcam = go->AddComponent<VirtualCamera>();
    vcam->Follow = Ref<Transform>(hero->transform());
    auto* hands = go->AddComponent<game::TopDownCamera>();
    GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
    rt.StepSeconds(0.5f);
    hands->SetEnabled(false);
    hero->transform()->SetPosition({10, 0, 0});
    rt.StepSeconds(3.f);
    // The target jumped 10 units while the key handling was off, so reaching the desired position
    // shows that the virtual camera does the following itself. Below, switching the component back
    // on must not disturb that.
    EXPECT_NEAR(Distance(go->transform()->position(), vcam->DesiredPosition()), 0.f, 0.01f);
    hands->SetEnabled(true);
    hero->transform()->SetPosition({0, 0, 10});
    rt.StepSeconds(3.f);
    EXPECT_NEAR(Distance(go->transform()->position(), vcam->DesiredPosition()), 0.f, 0.01f);
}

TEST(FreeLookInputTest, DraggingFingerAnswersMouseAxesOnlyWhileDownAndOtherAxesAreTheInputs) {
    TestRuntime rt{0.02f};
    auto input = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(input);
    Input::DefineAxis({.name = "Horizontal", .positive = KeyCode::D, .gravity = 1000, .sensitivity = 1000});
    auto* area = GameObject::Create("FreeLook")->AddComponent<game::FreeLookInput>();
    rt.Step();
    ASSERT_TRUE(CameraInput::HasCustomReader());
    ui::PointerEventData drag;
    drag.delta = {30, -10};
    // A drag with no pointer down first must be dropped, so the axis still reads 0.
    area->OnDrag(drag);
    EXPECT_EQ(CameraInput::GetAxis("Mouse X"), 0.f) << "no finger down";
    area->OnPointerDown(drag);
    area->OnDrag(drag);
    // The axis is the drag delta times the frame time: 30 * 0.02 = 0.6 and -10 * 0.02 = -0.2.
    EXPECT_NEAR(CameraInput::GetAxis("Mouse X"), 30.f * 0.02f, 1e-5f);
    EXPECT_NEAR(CameraInput::GetAxis("Mouse Y"), -10.f * 0.02f, 1e-5f);
    rt.Step();
    EXPECT_NEAR(CameraInput::GetAxis("Mouse X"), 0.6f, 1e-5f) << "a still finger keeps the last drag";
    area->OnEndDrag(drag);
    EXPECT_EQ(CameraInput::GetAxis("Mouse X"), 0.f);
    input->PressKey(KeyCode::D);
    rt.Step(2);
    // Names other than the mouse axes go on to Input, so the key axis defined above must show
    // through the custom reader.
    EXPECT_FLOAT_EQ(CameraInput::GetAxis("Horizontal"), Input::GetAxis("Horizontal"));
    EXPECT_GT(CameraInput::GetAxis("Horizontal"), 0.f);
    area->OnPointerUp(drag);
    DestroyImmediate(area->gameObject());
    EXPECT_FALSE(CameraInput::HasCustomReader());
}

TEST(LetterboxTest, BarsOpenAndCloseOverTheirDurationsAndEndExactlyOpenOrClosed) {
    TestRuntime rt{1.f / 60.f};
    GameObject* root = GameObject::Create("Letterbox");
    auto bar = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(root->transform(), false);
        auto* rect = go->AddComponent<ui::RectTransform>();
        rect->sizeDelta = {1280, 0};
        return rect;
    };
    ui::RectTransform* top = bar("Top");
    ui::RectTransform* bottom = bar("Bottom");
    auto* bars = root->AddComponent<game::CameraCinematicUI>();
    bars->height = 60.f;
    bars->m_startAnimatinDuration = 0.5f;
    bars->m_endAnimatinDuration = 0.25f;
    bars->topTransform = Ref<ui::RectTransform>(top);
    bars->buttomTransform = Ref<ui::RectTransform>(bottom);

    game::CameraTriggerManager::OnFreezControl.Invoke(true);
    rt.StepSeconds(0.25f);
    // Half of the 0.5 s opening gives 30 of 60 units. At an even pace a frame moves the bar by 2,
    // so the tolerance of 3 leaves room for a frame more or less.
    EXPECT_NEAR(top->sizeDelta.y, 30.f, 3.f) << "half-way at half the time";
    EXPECT_EQ(top->sizeDelta.x, 1280.f) << "the width stays";
    rt.StepSeconds(0.3f);
    EXPECT_EQ(top->sizeDelta.y, 60.f);
    EXPECT_EQ(bottom->sizeDelta.y, 60.f);

    game::CameraTriggerManager::OnFreezControl.Invoke(false);
    rt.StepSeconds(0.1f);
    EXPECT_GT(top->sizeDelta.y, 0.f);
    EXPECT_LT(top->sizeDelta.y, 60.f);
    rt.StepSeconds(0.2f);
    EXPECT_EQ(top->sizeDelta.y, 0.f) << "closed, no strip left";
    EXPECT_EQ(bottom->sizeDelta.y, 0.f);

    // Opening again half-way through closing: the bars turn round instead of fighting.
    game::CameraTriggerManager::OnFreezControl.Invoke(true);
    rt.StepSeconds(0.6f);
    game::CameraTriggerManager::OnFreezControl.Invoke(false);
    // 0.1 s into a closing of 0.25 s, so the next call meets a partly shut bar. A closing run left
    // alive beside the new opening would pull against it and could keep the bar from ending at 60.
    rt.StepSeconds(0.1f);
    game::CameraTriggerManager::OnFreezControl.Invoke(true);
    rt.StepSeconds(0.6f);
    EXPECT_EQ(top->sizeDelta.y, 60.f);

    // Switched off while open, so a handler still attached would close the bars within the 0.5 s
    // below.
    bars->SetEnabled(false);
    game::CameraTriggerManager::OnFreezControl.Invoke(false);
    rt.StepSeconds(0.5f);
    EXPECT_EQ(top->sizeDelta.y, 60.f) << "a disabled letterbox does not listen";
}

TEST(KillerFollowTest, DeathOpensTheBarsForTheFollowAndThenLetsTheEndScreenIn) {
    TestRuntime rt{1.f / 60.f};
    auto* follow = GameObject::Create("Main Camera")->AddComponent<game::KillerFollowCinematic>();
    follow->followSeconds = 2.f;
    std::vector<bool> freezes;
    struct Probe {
        std::vector<bool>* out;
        void On(bool f) { out->push_back(f); }
    } probe{&freezes};
    // OnFreezControl is static and the probe is a local, so the pair is removed again at the end
    // of the test. Otherwise later calls would go through a dead pointer.
    game::CameraTriggerManager::OnFreezControl.Add(&probe, &Probe::On);
    int finished = 0;
    struct Done {
        int* n;
        void On() { ++*n; }
    } done{&finished};
    follow->onFinished.Add(&done, &Done::On);

    EventHandler::ExecuteEvent(EVENTS::PLAYER_DIE_EVENT);
    EXPECT_TRUE(follow->running());
    EXPECT_EQ(freezes, std::vector<bool>{true});
    rt.StepSeconds(1.9f);
    EXPECT_EQ(finished, 0);
    rt.StepSeconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(follow->running());
    EXPECT_EQ(freezes, (std::vector<bool>{true, false}));

    // A new match during the follow closes the bars at once.
    EventHandler::ExecuteEvent(EVENTS::PLAYER_DIE_EVENT);
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    EXPECT_EQ(freezes, (std::vector<bool>{true, false, true, false}));
    rt.StepSeconds(3.f);
    // One for the follow that ran its course and one for the follow cut short. Stepping 3 s past
    // the cut shows that the old 2 s countdown does not report a second end.
    EXPECT_EQ(finished, 2) << "and only once";
    game::CameraTriggerManager::OnFreezControl.Remove(&probe, &Probe::On);
}

TEST(DangerShakeTest, BlastsWithinReachOfTheFollowedCharacterTurnTheViewByClosenessAndHitsBumpIt) {
    const struct {
        const char* label;
        Vector3 blast;
        float radius;
        bool shakes;
        float amount;  // degrees: 1.6 at the centre, falling to 0 at radius + 8
    } cases[] = {
        {"on the character", {0, 0, 0}, 2.f, true, 1.6f},
        {"half-way out of reach", {5, 0, 0}, 2.f, true, 0.8f},
        {"just out of reach", {10.5f, 0, 0}, 2.f, false, 0.f},
        {"a big blast reaches farther", {10.5f, 0, 0}, 5.f, true, 1.6f * (1.f - 10.5f / 13.f)},
    };
    // A new runtime for each row keeps a shake from one blast out of the next. The amounts come
    // from 1.6 * (1 - distance / (radius + 8)): 5 units from a blast of radius 2 gives 1.6 * (1 -
    // 5 / 10) = 0.8, while at 10.5 units the reach of 10 is passed.
    for (const auto& c : cases) {
        TestRuntime rt;
        GameObject* cam = GameObject::Create("Main Camera");
        auto* turn = cam->AddComponent<game::CameraShakeScript>();
        cam->AddComponent<game::CameraShakeSimpleScript>();
        cam->AddComponent<game::CameraShakeOnDanger>();
        GameObject* hero = GameObject::Create("Hero");
        // Distances are measured from the character this event names, so it has to come before the
        // blast.
        EventHandler::ExecuteEvent(EVENTS::CHANGE_CAMERA_TARGET, hero->transform());
        game::CameraImpulse::Explosion(c.blast, c.radius);
        EXPECT_EQ(turn->isRunning, c.shakes) << c.label;
        if (c.shakes) {
            EXPECT_NEAR(turn->startAmount, c.amount, 1e-4f) << c.label;
        }
    }

    TestRuntime rt;
    GameObject* cam = GameObject::Create("Main Camera");
    auto* turn = cam->AddComponent<game::CameraShakeScript>();
    auto* bump = cam->AddComponent<game::CameraShakeSimpleScript>();
    auto* danger = cam->AddComponent<game::CameraShakeOnDanger>();
    GameObject* hero = GameObject::Create("Hero");
    EventHandler::ExecuteEvent(EVENTS::CHANGE_CAMERA_TARGET, hero->transform());
    game::CameraImpulse::Explosion({0, 0, 0}, 2.f);
    // Alone this blast would give 1.6 * (1 - 7 / 10) = 0.48, weaker than the shake already
    // running, which must keep its 1.6.
    game::CameraImpulse::Explosion({7, 0, 0}, 2.f);
    EXPECT_FLOAT_EQ(turn->startAmount, 1.6f) << "a weaker blast does not cut a stronger shake short";
    // The player's health is found when the player is spawned; its hits bump the view.
    GameObject* player = GameObject::Create("Player");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(player->transform(), false);
    // The health sits on a child of the player, so the spawn handler has to search below the
    // object it is given.
    auto* health = body->AddComponent<TopDownShooter::HitPoint>();
    game::GameplayManager::state = game::GameplayManager::State::Started;  // hits count only in a match
    EventHandler::ExecuteEvent(EVENTS::SPAWN_PLAYER, player);
    danger->OnPlayerHit(0);
    EXPECT_FALSE(bump->isRunning) << "no damage, no bump";
    health->ApplyDamage(12, "Ace");
    EXPECT_TRUE(bump->isRunning);
    danger->SetEnabled(false);
    // Long enough for the running shakes to die out; otherwise the checks of isRunning below would
    // see the old ones.
    rt.StepSeconds(6.f);
    game::CameraImpulse::Explosion({0, 0, 0}, 2.f);
    EXPECT_FALSE(turn->isRunning) << "a disabled shaker hears no blasts";
    health->ApplyDamage(12, "Ace");
    EXPECT_FALSE(bump->isRunning) << "nor the player's hits";
    // The state is static, so it is put back for whatever runs next.
    game::GameplayManager::state = game::GameplayManager::State::NotStarted;
}

// A building between a camera in the south and the player walking past north of it.
TEST(OcclusionFadeTest, BuildingFadesWhileThePlayerIsBehindItAndComesBackSolid) {
    TestRuntime rt{1.f / 60.f};
    GameObject* building = Primitives::CreateObject(PrimitiveType::Cube, "Building");
    building->transform()->SetPosition({0, 3, 0});
    // The cube then fills x from -4 to 4, y from 0 to 6 and z from -2 to 2. From the camera, the
    // line to the ground at (0, 0, 3) is about 0.6 high at z = 2, well inside the block, while the
    // line to (9, 0, 3) is already at x = 6.4 when it reaches z = -2 and passes beside it.
    building->transform()->SetLocalScale({8, 6, 4});
    auto* renderer = building->GetComponent<MeshRenderer>();
    auto solid = Material::CreateLit(Color(0.6f, 0.6f, 0.6f), "Concrete");
    renderer->SetSharedMaterial(solid);
    auto* occluder = building->AddComponent<game::CameraOccluder>();
    occluder->fadedAlpha = 0.25f;
    occluder->fadeSeconds = 0.2f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 10, -14});
    auto* fade = cam->AddComponent<game::CameraOcclusionFade>();
    GameObject* hero = GameObject::Create("Hero");
    EventHandler::ExecuteEvent(EVENTS::CHANGE_CAMERA_TARGET, hero->transform());
    ASSERT_EQ(fade->Target.get(), hero->transform());

    const struct {
        const char* label;
        Vector3 at;
        bool hidden;
    } walk[] = {
        {"in front of the building", {0, 0, -6}, false},       {"right behind it", {0, 0, 3}, true},
        {"behind its east end", {3.5f, 0, 4}, true},           {"out beside it", {9, 0, 3}, false},
        {"far behind, seen over the roof", {0, 0, 25}, false},
    };
    for (const auto& w : walk) {
        hero->transform()->SetPosition(w.at);
        // Each stop lasts 0.5 s against a fade of 0.2 s, so the alpha has reached its end value
        // before it is read.
        rt.StepSeconds(0.5f);
        EXPECT_EQ(occluder->occluding(), w.hidden) << w.label;
        EXPECT_EQ(occluder->faded(), w.hidden) << w.label;
        Material* drawn = renderer->sharedMaterial();
        if (w.hidden) {
            EXPECT_FLOAT_EQ(occluder->alpha(), 0.25f) << w.label;
            EXPECT_EQ(drawn->blend, BlendMode::Transparent) << w.label;
            EXPECT_NEAR(drawn->color().a, 0.25f, 1e-4f) << w.label;
            EXPECT_EQ(solid->blend, BlendMode::Opaque) << "the shared material is not touched";
        } else {
            // Compared by pointer: a copy at full alpha would look right but would leave the
            // renderer cut off from its shared material.
            EXPECT_EQ(drawn, solid.get()) << w.label << ": back on its own material";
        }
    }
    // Half-way through coming back it is still see-through.
    hero->transform()->SetPosition({0, 0, 3});
    rt.StepSeconds(0.5f);
    hero->transform()->SetPosition({9, 0, 3});
    // Half of the 0.2 s fade, so the alpha must lie strictly between 0.25 and 1; a jump straight
    // to solid would fail here.
    rt.StepSeconds(0.1f);
    EXPECT_GT(occluder->alpha(), 0.25f);
    EXPECT_LT(occluder->alpha(), 1.f);
}

TEST(BillboardTest, FaceCameraTakesTheMainCamerasRotationAndSaveWorldPointStaysPut) {
    TestRuntime rt;
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    camObject->transform()->SetRotation(Euler(50, 30, 0));
    GameObject* bot = GameObject::Create("Bot");
    bot->transform()->SetRotation(Euler(0, 170, 0));
    GameObject* tag = GameObject::Create("NameTag");
    tag->transform()->SetParent(bot->transform(), false);
    tag->transform()->SetLocalPosition({0, 2.2f, 0});
    tag->AddComponent<game::FaceCamera>();
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetParent(bot->transform(), false);
    marker->transform()->SetLocalPosition({1, 0, 0});
    marker->AddComponent<game::SaveWorldPoint>();
    rt.Step();
    const Vector3 markerAt = marker->transform()->position();
    EXPECT_LT(Angle(tag->transform()->rotation(), camObject->transform()->rotation()), 0.01f);

    // As children, the tag and the marker would be carried along by this move and turn. The tag
    // must cancel the turn to match the camera, and the marker must return to its stored world
    // position.
    bot->transform()->SetPositionAndRotation({5, 0, 5}, Euler(0, 20, 0));
    camObject->transform()->SetRotation(Euler(60, -45, 0));
    rt.Step();
    EXPECT_LT(Angle(tag->transform()->rotation(), camObject->transform()->rotation()), 0.01f);
    EXPECT_LT(Distance(marker->transform()->position(), markerAt), 1e-4f);
}

}  // namespace
