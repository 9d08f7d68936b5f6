/*
 * Picks the collision algorithm for a pair of objects: TriggerOverlapAlgorithm for the step's
 * contact pairs that it says it handles, Bullet's own choice for the rest.
 */
#include "engine/physics/PhysicsDispatcher.h"

#include <new>

#include "engine/physics/TriggerOverlapAlgorithm.h"

namespace engine {

btCollisionAlgorithm* PhysicsDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    if (queryType == BT_CONTACT_POINT_ALGORITHMS &&
        TriggerOverlapAlgorithm::Handles(a->getCollisionObject(), b->getCollisionObject())) {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = this;
        info.m_manifold = sharedManifold;
        // The memory comes from the dispatcher because Bullet destroys an algorithm and hands its
        // memory back there, so a plain `new` would not match.
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(info, a->getCollisionObject(), b->getCollisionObject());
    }
    return btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
}

}  // namespace engine
