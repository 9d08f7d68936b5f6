#include "content/characters/PlayerCamera.h"

#include "content/scenes/SceneArt.h"
#include "engine/core/Engine.h"
#include "game/camera/ChangeCameraListener.h"
#include "game/camera/TopDownCamera.h"

namespace content {

using namespace engine;

void RigPlayerCamera() {
    GameObject* camera = art::FindInBuild("Main Camera");
    if (!camera) return;
    GameObject* spawn = art::FindInBuild("PlayerSpawn");
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition(spawn ? spawn->transform()->position() : Vector3(0));
    camera->transform()->SetParent(rig->transform(), /*worldPositionStays=*/true);
    // The view centres on the character; the follow adds the look-ahead.
    camera->transform()->LookAt(rig->transform()->position());
    auto* follow = rig->AddComponent<game::TopDownCamera>();
    follow->SeeForward = 3.f;
    follow->RotationSpeed = 3.f;
    follow->Smoothing = 5.f;
    // The match names what to follow: the player when spawned, the killer's trail at the player's death.
    rig->AddComponent<game::ChangeCameraListener>();
}

}  // namespace content
