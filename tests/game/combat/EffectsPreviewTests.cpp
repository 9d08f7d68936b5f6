/*
 * Drives SpawnExplosionScript through key taps and direct calls, and checks the selected effect,
 * the spawned copies and the cameras' reaction. A test builds its scene in a fresh TestRuntime,
 * steps frames, then reads what the script exposes. The effect prefabs are owned by the test's
 * shared_ptrs while the script gets pointers to them, so they have to stay in scope while frames
 * run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraShakeScript.h"
#include "game/camera/CameraShakeSimpleScript.h"
#include "game/combat/SpawnExplosionScript.h"
#include "support/TestRuntime.h"

using namespace engine;
using TopDownShooter::SpawnExplosionScript;

namespace {

TEST(EffectsPreviewTest, KeysStepThroughEffectsAndCamerasAndSpawnTimedCopies) {
    TestRuntime rt(0.02f);
    auto input = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(input);
    std::vector<std::shared_ptr<Prefab>> effects;
    for (const char* n : {"Boom", "Spark", "Smoke"})
        effects.push_back(std::make_shared<Prefab>(n, [](GameObject& g) {
            auto* ps = g.AddComponent<ParticleSystem>();
            ps->main.duration = 0.5f;
            ps->main.startLifetime = 0.5f;
        }));
    GameObject* cameras = GameObject::Create("Cameras");
    for (int i = 0; i < 2; ++i) {
        GameObject* c = GameObject::Create("Cam");
        c->transform()->SetParent(cameras->transform(), false);
        c->AddComponent<Camera>()->fieldOfView = 60.f;
        // The second camera starts switched off, yet the list is expected to hold 2, so inactive
        // children count too.
        if (i == 1) c->SetActive(false);
    }
    GameObject* host = GameObject::Create("Preview");
    // Kept inactive until cameras and VFXs are filled, so that activation finds complete lists.
    host->SetActive(false);
    auto* preview = host->AddComponent<SpawnExplosionScript>();
    preview->cameras = Ref<GameObject>(cameras);
    for (auto& e : effects) preview->VFXs.emplace_back(e.get());
    host->SetActive(true);
    rt.Step();
    ASSERT_EQ(preview->cameraList().size(), 2u);

    preview->Previous();
    EXPECT_EQ(preview->selected(), 2) << "from the first back to the last";
    input->TapKey(KeyCode::D);
    rt.Step();
    EXPECT_EQ(preview->selected(), 0) << "from the last on to the first";

    input->TapKey(KeyCode::Space);
    rt.Step();
    // The Ref turns false once the copy is destroyed, which a raw pointer could not show.
    Ref<GameObject> copy(Find("Boom(Clone)"));
    ASSERT_TRUE(copy);
    // Duration 0.5 + lifetime 0.5 + 1 gives 2 s, so the checks at about 1.9 and 2.1 s bracket the
    // removal.
    rt.StepSeconds(1.9f);
    EXPECT_TRUE(copy);
    rt.StepSeconds(0.2f);
    EXPECT_FALSE(copy) << "gone after duration + lifetime + 1 s";

    input->TapKey(KeyCode::C);
    rt.Step();
    EXPECT_FALSE(preview->cameraList()[0]->gameObject()->activeSelf());
    EXPECT_TRUE(preview->cameraList()[1]->gameObject()->activeSelf());
    // Zooming moves the field of view by 5 and also reaches the camera that is switched off:
    // camera 0 goes 60, 65, 60, 55.
    preview->ZoomIn();
    EXPECT_EQ(preview->cameraList()[1]->fieldOfView, 65.f);
    preview->ZoomOut();
    preview->ZoomOut();
    EXPECT_EQ(preview->cameraList()[0]->fieldOfView, 55.f);
}

TEST(EffectsPreviewTest, ShakeSwitchShakesTheCameraHolderThroughBothShakersOnSpawn) {
    TestRuntime rt;
    auto effect = std::make_shared<Prefab>("Boom", [](GameObject& g) { g.AddComponent<ParticleSystem>(); });
    GameObject* cameras = GameObject::Create("Cameras");
    cameras->AddComponent<Camera>();
    auto* turn = cameras->AddComponent<game::CameraShakeScript>();
    auto* bump = cameras->AddComponent<game::CameraShakeSimpleScript>();
    auto* preview = GameObject::Create("Preview")->AddComponent<SpawnExplosionScript>();
    preview->cameras = Ref<GameObject>(cameras);
    preview->VFXs.emplace_back(effect.get());
    preview->shakeAmount = 3.f;
    preview->shakeDuration = 0.5f;
    rt.Step();

    // Spawned once with the switch still off, to show that a spawn alone shakes nothing.
    preview->SpawnVFX();
    rt.Step();
    EXPECT_FALSE(turn->isRunning) << "the switch starts off";
    EXPECT_FALSE(bump->isRunning);
    // Turns the switch on; the spawn after it must start both shakers within the call, as no Step
    // comes before the checks.
    preview->CameraShake();
    preview->SpawnVFX();
    EXPECT_TRUE(turn->isRunning);
    EXPECT_FLOAT_EQ(turn->startAmount, 3.f);
    EXPECT_FLOAT_EQ(turn->startDuration, 0.5f);
    EXPECT_TRUE(bump->isRunning);
    // Both shakers act on the same object, so its rest pose is read only when neither is running.
    ASSERT_TRUE(rt.StepUntil([&] { return !turn->isRunning && !bump->isRunning; }, 1000));
    EXPECT_EQ(cameras->transform()->localRotation(), kIdentity) << "back at rest";
    EXPECT_EQ(cameras->transform()->localPosition(), Vector3(0));
}

TEST(EffectsPreviewTest, ReportsMissingCamerasAndEffects) {
    TestRuntime rt;
    GameObject::Create("Preview")->AddComponent<SpawnExplosionScript>();
    rt.Step();
    EXPECT_TRUE(rt.log().Contains("Please assign one or more Cameras in inspector"));
    EXPECT_TRUE(rt.log().Contains("No Effects added to the VFXs List"));
}

}  // namespace
