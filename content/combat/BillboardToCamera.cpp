/*
 * Copies the main camera's rotation in LateUpdate and leaves the object alone without a camera.
 */
#include "content/combat/BillboardToCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace content {

void BillboardToCamera::LateUpdate() {
    if (engine::Camera* camera = engine::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace content
