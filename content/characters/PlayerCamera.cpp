/*
 * Builds the match's camera setup in one pass: the scene's main camera is moved under a new rig
 * object, given its brain and effect components, and joined by a default follow camera and two
 * screen overlays. Control of the view is split by transform, with the brain writing the rig and
 * the shakers writing the camera's local pose, so neither overwrites the other. The overlays are
 * separate root objects, built last and only when a main camera was found.
 */
#include "content/characters/PlayerCamera.h"

#include "content/art/SceneArt.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraCinematicUI.h"
#include "game/camera/CameraOcclusionFade.h"
#include "game/camera/CameraShakeOnDanger.h"
#include "game/camera/CameraShakeScript.h"
#include "game/camera/CameraShakeSimpleScript.h"
#include "game/camera/CameraTriggerManager.h"
#include "game/camera/FreeLookInput.h"
#include "game/camera/KillerFollowCinematic.h"
#include "game/camera/TopDownCamera.h"
#include "game/camera/VCamPlayerListener.h"
#include "game/character/TouchControlsSetting.h"

namespace content {

using namespace engine;

namespace {

// Black bars at the top and the bottom, closed until a cinematic moment.
void BuildLetterbox() {
    GameObject* root = engine::CreateObject("Letterbox");
    art::MakeOverlayCanvas(root, 25);
    auto bar = [&](const char* name, float y) {
        ui::Image* image = art::MakeImage(root, name, nullptr, Color(0, 0, 0, 1));
        image->raycastTarget = false;
        // Both anchors share the same y and the size is zero, so the bar spans the full width with
        // no height. The pivot sits on that edge too: with y = 1 the top bar can only grow
        // downwards, with y = 0 the bottom one upwards.
        ui::RectTransform* rect = art::Layout(image->gameObject(), {0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, 0});
        return Ref<ui::RectTransform>(rect);
    };
    auto* bars = engine::AddComponent<game::CameraCinematicUI>(root);
    bars->height = 80.f;
    bars->m_startAnimatinDuration = 0.35f;
    bars->m_endAnimatinDuration = 0.25f;
    bars->topTransform = bar("TopBar", 1.f);
    bars->buttomTransform = bar("BottomBar", 0.f);
}

// With the touch controls: dragging a finger over the upper left of the screen
// (above the movement stick, left of the aim area) turns the view.
void BuildFreeLookArea() {
    GameObject* root = engine::CreateObject("FreeLook");
    art::MakeOverlayCanvas(root, 19);
    GameObject* area = art::Child(root, "FreeLookArea");
    // The anchors alone set the area: on a 1920 by 1080 canvas it covers the left 960 units and
    // the top 594.
    art::Layout(area, {0, 0.45f}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Zero alpha keeps the area invisible while still giving it a graphic for touches to land on.
    engine::AddComponent<ui::Image>(area)->color = Color(0, 0, 0, 0);
    engine::AddComponent<game::FreeLookInput>(area);
    engine::SetActive(root, TopDownShooter::TouchControlsSetting::ForMatch());
}

}  // namespace

// Call once per scene, after the main camera exists: each call creates new objects and adds the
// components again.
void RigPlayerCamera() {
    GameObject* camera = art::FindInBuild("Main Camera");
    if (!camera) return;
    // The brain places the rig; the shakers move the camera inside it.
    GameObject* rig = engine::CreateObject("CameraRig");
    // The rig takes the camera's pose before the parenting, so zeroing the local pose afterwards
    // leaves the view where the scene put it.
    engine::TransformOf(rig)->SetPositionAndRotation(engine::TransformOf(camera)->position(),
                                                     engine::TransformOf(camera)->rotation());
    engine::TransformOf(camera)->SetParent(engine::TransformOf(rig), false);
    engine::TransformOf(camera)->SetLocalPosition(Vector3(0));
    engine::TransformOf(camera)->SetLocalRotation(kIdentity);

    auto* brain = engine::AddComponent<CameraBrain>(camera);
    brain->Rig = Ref<Transform>(engine::TransformOf(rig));
    brain->DefaultBlendTime = 1.2f;
    engine::AddComponent<game::CameraTriggerManager>(camera);
    engine::AddComponent<game::CameraShakeScript>(camera)->smooth = true;
    engine::AddComponent<game::CameraShakeSimpleScript>(camera);
    engine::AddComponent<game::CameraShakeOnDanger>(camera);
    engine::AddComponent<game::CameraOcclusionFade>(camera);
    engine::AddComponent<game::KillerFollowCinematic>(camera);

    // Behind the player wherever no zone has chosen (the zones give theirs priority 50).
    GameObject* follow = engine::CreateObject("VCam Follow");
    auto* vcam = engine::AddComponent<VirtualCamera>(follow);
    vcam->Priority = 10;
    // 19 up and 15 back puts the camera about 24.2 units from what it follows, looking down
    // steeply.
    vcam->FollowOffset = {0, 19, -15};
    engine::AddComponent<game::TopDownCamera>(follow)->SeeForward = 3.f;
    engine::AddComponent<game::VCamPlayerListener>(follow);

    BuildLetterbox();
    BuildFreeLookArea();
}

}  // namespace content
