#pragma once
// Bullet's collision algorithm for a trigger against a convex shape (internal).
#include <btBulletCollisionCommon.h>

namespace engine {

// A trigger only needs to know whether the two shapes overlap, never how deep
// or where: this answers that (bounds first, then GJK without a penetration
// solver) and keeps a single point in the pair's manifold while they overlap,
// none while they do not. The full narrowphase would run EPA every step for
// every character standing inside a big zone.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObject* a,
                            const btCollisionObject* b);
    ~TriggerOverlapAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (m_manifold) manifolds.push_back(m_manifold);
    }

    // Whether two convex shapes at these poses overlap (touching counts).
    static bool Overlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                        const btTransform& poseB);

    // Whether this algorithm answers a pair of these two objects.
    static bool Handles(const btCollisionObject* a, const btCollisionObject* b);

private:
    btPersistentManifold* m_manifold = nullptr;
};

}  // namespace engine
