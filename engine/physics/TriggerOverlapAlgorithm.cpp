/*
 * Decides whether a trigger and another convex shape overlap, and records the answer as the
 * presence or absence of one contact point. Handles() tells which pairs qualify;
 * processCollision() then runs Overlap() and fills or clears the manifold that the algorithm holds
 * from construction to destruction. Overlap() goes from cheap to costly: bounding boxes, centre
 * inside a box, then GJK.
 */
#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

namespace engine {

namespace {

bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// A point of `shape` (its centre) inside the box: they overlap, whatever else is true.
bool CentreInsideBox(const btBoxShape& box, const btTransform& boxPose, const btVector3& point) {
    // In the box's own frame a rotated box becomes axis-aligned, so three comparisons are enough.
    // A point exactly on a face counts as inside.
    const btVector3 local = boxPose.invXform(point);
    const btVector3 half = box.getHalfExtentsWithMargin();
    return std::fabs(local.x()) <= half.x() && std::fabs(local.y()) <= half.y() && std::fabs(local.z()) <= half.z();
}

}  // namespace

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObject* a, const btCollisionObject* b)
    : btCollisionAlgorithm(info) {
    m_manifold = m_dispatcher->getNewManifold(a, b);
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    // The manifold came from the dispatcher and must go back to it, so the dispatcher has to
    // outlive this object.
    if (m_manifold) m_dispatcher->releaseManifold(m_manifold);
}

bool TriggerOverlapAlgorithm::Handles(const btCollisionObject* a, const btCollisionObject* b) {
    // Both shapes must be convex because processCollision() casts them to btConvexShape without
    // checking.
    return (IsTrigger(a) || IsTrigger(b)) && a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex();
}

bool TriggerOverlapAlgorithm::Overlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                      const btTransform& poseB) {
    btVector3 minA, maxA, minB, maxB;
    a.getAabb(poseA, minA, maxA);
    b.getAabb(poseB, minB, maxB);
    if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) return false;
    // Most pairs are a character well inside a zone box.
    if (b.getShapeType() == BOX_SHAPE_PROXYTYPE &&
        CentreInsideBox(static_cast<const btBoxShape&>(b), poseB, poseA.getOrigin()))
        return true;
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE &&
        CentreInsideBox(static_cast<const btBoxShape&>(a), poseA, poseB.getOrigin()))
        return true;
    btVoronoiSimplexSolver simplex;
    // Without a penetration solver GJK gives no depth for deeply overlapping shapes, which the
    // return below accounts for.
    btGjkPairDetector gjk(&a, &b, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // The distance includes the margins. Two spheres of radius 1 offset by (1.5, 1.5, 0) pass the
    // bounds test, but their centres are about 2.12 apart, leaving a gap of 0.12 and no overlap.
    return !result.m_hasResult || result.m_distance <= 0.f;  // no result: the cores overlap
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                               const btDispatcherInfo&, btManifoldResult* result) {
    if (!m_manifold) return;
    result->setPersistentManifold(m_manifold);
    const bool overlap = Overlap(*static_cast<const btConvexShape*>(a->getCollisionShape()), a->getWorldTransform(),
                                 *static_cast<const btConvexShape*>(b->getCollisionShape()), b->getWorldTransform());
    if (!overlap) {
        // A point left behind would keep marking the pair as touching after the shapes have
        // parted.
        m_manifold->clearManifold();
        return;
    }
    // The existing point already says the pair overlaps; adding another each step would break the
    // single-point rule.
    if (m_manifold->getNumContacts() > 0) return;
    // One point at the midpoint of the two centres stands for the overlap; only its being there is read.
    const btVector3 at = (a->getWorldTransform().getOrigin() + b->getWorldTransform().getOrigin()) * 0.5f;
    // The constructor takes the point in each object's local frame, so the world positions are
    // filled in separately below. With unrotated centres at x = 0 and x = 4, the midpoint is 2,
    // which is 2 in the first frame and -2 in the second.
    btManifoldPoint point(a->getWorldTransform().invXform(at), b->getWorldTransform().invXform(at), btVector3(0, 1, 0),
                          0.f);
    point.m_positionWorldOnA = at;
    point.m_positionWorldOnB = at;
    m_manifold->addManifoldPoint(point);
}

}  // namespace engine
