/*
 * Runs ray, sphere sweep and sphere overlap queries against Bullet's dynamics world and passes
 * gravity and layer settings on to PhysicsWorld. A query gets the world from WorldForQuery, runs
 * one Bullet test with a callback struct that carries the layer mask and the trigger choice, and
 * turns what the callback gathered into engine types. The three callbacks share Accepts as their
 * filter, so they agree on which objects count. Results gathered in lists are sorted before they
 * are returned, so their order does not depend on Bullet's traversal or on addresses.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <map>

#include "engine/core/Presentation.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Moved transforms reach Bullet before a query of the rules. A query made by
// what only shows something (a decal's floor ray, a debug ray) sees the world
// as the rules last left it: bringing Bullet up to date adds its pairs in the
// order of those updates, so a look from the presentation would reorder the
// contacts of the next step.
PhysicsWorld& WorldForQuery() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (!Presentation::running()) w.SyncTransforms();
    return w;
}

// Long rays are cut here: far enough for any arena, short enough for float precision.
constexpr float kMaxQueryLength = 1e4f;

// Bullet asks this before the exact shape test. The mask is held against the object's layer bit
// alone, not against the layer matrix: layer 2 has group bit 4, so a mask of ~4 refuses it. An
// object without a collider, such as a body with no shape of its own, is refused too, which lets
// CastRay use the collider unchecked.
bool Accepts(const btBroadphaseProxy* proxy, uint32_t mask, bool hitTriggers) {
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!PhysicsWorld::ColliderOf(o)) return false;
    return hitTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

struct RayHits : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    bool triggers;
    bool all;
    // Nearest hit per collision object.
    std::map<const btCollisionObject*, std::pair<float, btVector3>> hits;
    // Mesh triangles are hit from both sides: level walls are solid either way.
    RayHits(uint32_t m, bool t, bool a) : mask(m), triggers(t), all(a) { m_flags = 0; }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
    // Bullet may report one object several times, for example once per mesh triangle, so the
    // smallest fraction wins. The return value is where Bullet clips the rest of the ray: the
    // nearest hit when one is wanted, the unchanged full length when `all` is set, so that objects
    // further along are still reported.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        // A local normal is turned by the rotation alone, since a direction must not be shifted by
        // the object's position.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto it = hits.find(o);
        if (it == hits.end() || r.m_hitFraction < it->second.first) hits[o] = {r.m_hitFraction, n};
        m_collisionObject = o;
        if (!all) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
};

std::vector<RaycastHit> CastRay(const Ray& ray, float maxDistance, uint32_t mask, bool triggers, bool all) {
    std::vector<RaycastHit> out;
    // Written as a negation so that a NaN distance is turned away along with zero and negative
    // ones.
    if (!(maxDistance > 0.f)) return out;
    PhysicsWorld& w = WorldForQuery();
    float length = std::min(maxDistance, kMaxQueryLength);
    btVector3 from = bt::ToBt(ray.origin), to = bt::ToBt(ray.GetPoint(length));
    RayHits cb(mask, triggers, all);
    w.dynamics().rayTest(from, to, cb);
    for (auto& [object, hit] : cb.hits) {
        RaycastHit h;
        // Bullet gives the hit as a fraction of the segment: 0.25 on a ray cut to 20 is a distance
        // of 5.
        h.distance = hit.first * length;
        h.point = ray.GetPoint(h.distance);
        h.normal = Normalized(bt::FromBt(hit.second));
        h.collider = PhysicsWorld::ColliderOf(object);
        out.push_back(h);
    }
    // The map is ordered by object address, which differs between runs. Distance comes first, and
    // the instance id settles ties the same way every time.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    // A search for the nearest can still hold several objects: a far one met before a nearer one
    // stays in the map.
    if (!all && out.size() > 1) out.resize(1);
    return out;
}

// The base class keeps the closest hit and its world-space point and normal; only the filter is
// added here.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
    uint32_t mask;
    bool triggers;
    SweepHit(const btVector3& from, const btVector3& to, uint32_t m, bool t)
        : ClosestConvexResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
};

struct OverlapHits : btCollisionWorld::ContactResultCallback {
    uint32_t mask;
    bool triggers;
    const btCollisionObject* probe;
    std::vector<Collider*> found;
    OverlapHits(uint32_t m, bool t, const btCollisionObject* p) : mask(m), triggers(t), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points where the shapes are still a little apart; those more than
        // 1e-4 apart do not count as touching.
        if (cp.getDistance() > 1e-4f) return 0;
        // Bullet may hand over the two objects in either order, so the probe is looked for on both
        // sides.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        // One collider can give several contact points but is listed once.
        if (Collider* c = PhysicsWorld::ColliderOf(other))
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit* hit, bool hitTriggers) {
    auto hits = CastRay(ray, maxDistance, layerMask, hitTriggers, false);
    if (hits.empty()) return false;
    // `hit` is written only on success and may be null when the caller wants just the yes or no.
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    return CastRay(ray, maxDistance, layerMask, hitTriggers, true);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                         bool hitTriggers) {
    if (!(maxDistance > 0.f) || radius <= 0.f) return false;
    PhysicsWorld& w = WorldForQuery();
    float length = std::min(maxDistance, kMaxQueryLength);
    btVector3 from = bt::ToBt(ray.origin), to = bt::ToBt(ray.GetPoint(length));
    btSphereShape sphere(radius);
    SweepHit cb(from, to, layerMask, hitTriggers);
    w.dynamics().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        // This is how far the sphere's centre travelled, not how far away the touched point is: a
        // sphere of radius 1 sent straight at a wall 5 away stops at about 4.
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = bt::FromBt(cb.m_hitPointWorld);
        hit->normal = Normalized(bt::FromBt(cb.m_hitNormalWorld));
        hit->collider = PhysicsWorld::ColliderOf(cb.m_hitCollisionObject);
    }
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    PhysicsWorld& w = WorldForQuery();
    // A zero or negative radius becomes a tiny sphere, so the call acts as a test of a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. It and its shape live on the stack for the length of
    // the test, and the callback needs its address to tell it from the other object.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(center)));
    OverlapHits cb(layerMask, hitTriggers, &probe);
    w.dynamics().contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return cb.found;
}

bool Physics::CheckSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers) {
    // Gathers and sorts the full list, so it costs as much as OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, hitTriggers).empty();
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }

void Physics::SetLayerCollision(int a, int b, bool collide) { PhysicsWorld::Get().SetLayerCollision(a, b, collide); }
// The matrix stores which layers collide, so the answer is turned round.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Get().LayersCollide(a, b); }

void Physics::SyncTransforms() {
    if (!Presentation::running()) PhysicsWorld::Get().SyncTransforms();
}

}  // namespace engine
