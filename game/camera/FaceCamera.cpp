/*
 * Copies the main camera's rotation in LateUpdate, through a camera handle cached in Awake.
 */
#include "game/camera/FaceCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
engine::Ref<engine::Transform> MainCameraTransform() {
    engine::Camera* cam = engine::Camera::main();
    return engine::Ref<engine::Transform>(cam ? cam->transform() : nullptr);
}
}  // namespace

void FaceCamera::Awake() {
    m_transform = transform();
    m_cameraTransform = MainCameraTransform();
}

void FaceCamera::LateUpdate() {
    // The handle turns empty once its camera is gone; until a new main camera is found, the object
    // keeps its last rotation.
    if (!m_cameraTransform) m_cameraTransform = MainCameraTransform();
    if (engine::Transform* cam = m_cameraTransform.get()) m_transform->SetRotation(cam->rotation());
}

}  // namespace game
