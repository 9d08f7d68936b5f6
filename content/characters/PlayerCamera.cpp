#include "content/characters/PlayerCamera.h"

#include "content/art/SceneArt.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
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
    GameObject* root = GameObject::Create("Letterbox");
    art::MakeOverlayCanvas(root, 25);
    auto bar = [&](const char* name, float y) {
        ui::Image* image = art::MakeImage(root, name, nullptr, Color(0, 0, 0, 1));
        image->raycastTarget = false;
        ui::RectTransform* rect = art::Layout(image->gameObject(), {0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, 0});
        return Ref<ui::RectTransform>(rect);
    };
    auto* bars = root->AddComponent<game::CameraCinematicUI>();
    bars->height = 80.f;
    bars->m_startAnimatinDuration = 0.35f;
    bars->m_endAnimatinDuration = 0.25f;
    bars->topTransform = bar("TopBar", 1.f);
    bars->buttomTransform = bar("BottomBar", 0.f);
}

// With the touch controls: dragging a finger over the upper left of the screen
// (above the movement stick, left of the aim area) turns the view.
void BuildFreeLookArea() {
    GameObject* root = GameObject::Create("FreeLook");
    art::MakeOverlayCanvas(root, 19);
    GameObject* area = art::Child(root, "FreeLookArea");
    art::Layout(area, {0, 0.45f}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    area->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0);
    area->AddComponent<game::FreeLookInput>();
    root->SetActive(TopDownShooter::TouchControlsSetting::ForMatch());
}

}  // namespace

void RigPlayerCamera() {
    GameObject* camera = art::FindInBuild("Main Camera");
    if (!camera) return;
    // The brain places the rig; the shakers move the camera inside it.
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPositionAndRotation(camera->transform()->position(), camera->transform()->rotation());
    camera->transform()->SetParent(rig->transform(), false);
    camera->transform()->SetLocalPosition(Vector3(0));
    camera->transform()->SetLocalRotation(kIdentity);

    auto* brain = camera->AddComponent<CameraBrain>();
    brain->Rig = Ref<Transform>(rig->transform());
    brain->DefaultBlendTime = 1.2f;
    camera->AddComponent<game::CameraTriggerManager>();
    camera->AddComponent<game::CameraShakeScript>()->smooth = true;
    camera->AddComponent<game::CameraShakeSimpleScript>();
    camera->AddComponent<game::CameraShakeOnDanger>();
    camera->AddComponent<game::CameraOcclusionFade>();
    camera->AddComponent<game::KillerFollowCinematic>();

    // Behind the player wherever no zone has chosen (the zones give theirs priority 50).
    GameObject* follow = GameObject::Create("VCam Follow");
    auto* vcam = follow->AddComponent<VirtualCamera>();
    vcam->Priority = 10;
    vcam->FollowOffset = {0, 19, -15};
    follow->AddComponent<game::TopDownCamera>()->SeeForward = 3.f;
    follow->AddComponent<game::VCamPlayerListener>();

    BuildLetterbox();
    BuildFreeLookArea();
}

}  // namespace content
