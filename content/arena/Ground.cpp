/*
 * Gives the ground layer's one-bit mask; a function-local static keeps the naming to a single run.
 */
#include "content/arena/Ground.h"

#include "engine/physics/LayerMask.h"

namespace content {

uint32_t GroundLayerMask() {
    static const bool named = [] {
        engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
        return true;
    }();
    (void)named;
    return 1u << kGroundLayer;
}

}  // namespace content
