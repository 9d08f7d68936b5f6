#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// World queries and settings of the physics world of the running game.
// Queries see every collider as its transform stands now; made from the
// presentation (Presentation::running()), they see it as the last step or
// query of the rules left it, and change nothing. Triggers are left out
// unless `hitTriggers` asks for them.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit in front of the ray's origin within maxDistance.
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                        bool hitTriggers = false);
    static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers, bool hitTriggers = false) {
        return Raycast(ray, maxDistance, layerMask, hit, hitTriggers);
    }
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers) {
        return Raycast(Ray(origin, direction), maxDistance, layerMask, nullptr);
    }
    // Every collider the ray passes, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers, bool hitTriggers = false);
    // A sphere of `radius` swept along the ray; the first collider it touches.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance = Infinity,
                           uint32_t layerMask = DefaultRaycastLayers, bool hitTriggers = false);
    // Every collider touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = AllLayers,
                                                bool hitTriggers = false);
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = DefaultRaycastLayers,
                            bool hitTriggers = false);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // The layer collision matrix (everything meets everything at first).
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        SetLayerCollision(layerA, layerB, !ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes transforms that code moved into the physics world now (queries do
    // this themselves); nothing from the presentation.
    static void SyncTransforms();
};

}  // namespace engine
