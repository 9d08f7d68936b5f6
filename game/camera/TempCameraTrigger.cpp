/*
 * Logs the quarter of the zone in which an object's position lies at entry, measured in the zone's
 * local space.
 */
#include "game/camera/TempCameraTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

const char* TempCameraTrigger::Quarter(const engine::Vector3& local) {
    // Zero counts as right and top, so the centre gives "Top Right".
    const bool right = local.x >= 0.f, top = local.z >= 0.f;
    if (right) return top ? "Top Right" : "Bottom Right";
    return top ? "Top Left" : "Bottom Left";
}

void TempCameraTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info(Quarter(transform()->InverseTransformPoint(other.transform()->position())));
}

}  // namespace game
