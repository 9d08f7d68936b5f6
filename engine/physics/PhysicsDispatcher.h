#pragma once
// The collision dispatcher of the physics world (internal).
#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet's dispatcher, except that a trigger against a convex shape gets the
// overlap-only algorithm in the step. Queries (contact and closest-point tests)
// keep Bullet's own algorithms: they want the points.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};

}  // namespace engine
