#include "engine/physics/CharacterController.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A solid surface that stopped a sweep. The distance is the full one up to contact, so callers
// subtract the skin width to get how far the capsule may travel.
struct CharacterController::Hit {
    float distance = 0;  // along the sweep
    Vector3 point{0};
    Vector3 normal{0};
    Collider* collider = nullptr;
};

namespace {
// Something a move can reach, with its own bounds.
struct Candidate {
    btCollisionObject* object;
    btVector3 min, max;
};
// A sweep of the capsule's path: as far as it went plus the skin, short of what blocked it.
struct Leg {
    btVector3 from, to;
};
}  // namespace

struct CharacterController::MoveState {
    Vector3 start{0};
    Vector3 position{0};
    bool wasGrounded = false;
    struct Contact {
        Hit hit;
        Vector3 direction;
        float length;
    };
    std::vector<Contact> contacts;
    std::vector<Collider*> triggers;
    bool sideBlocked = false;  // the sideways pass hit something
    // What the move can reach, gathered once from the broadphase: the sweeps and
    // the overlap tests look at these alone.
    std::vector<Candidate> solids;
    std::vector<Candidate> triggerCandidates;
    Vector3 gatheredAt{0};
    std::vector<Leg> legs;  // the path of the pass, for the triggers
    // For telling the mover's components about the contacts.
    std::vector<Ref<Collider>> others;
    std::vector<Ref<Component>> receivers;
};

namespace {

// Closest solid along a sweep. Surfaces the capsule moves away from or along do not stop it.
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    btVector3 direction;
    CapsuleSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

// Collects what a move can reach: the layers it collides with, itself left out.
struct Gather : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    const PhysicsWorld* world;
    int layer;
    std::vector<Candidate>* solids;
    std::vector<Candidate>* triggers;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return true;
        Collider* c = PhysicsWorld::ColliderOf(o);
        if (!c || !world->LayersCollide(layer, c->layer())) return true;
        Candidate candidate{o, {}, {}};
        o->getCollisionShape()->getAabb(o->getWorldTransform(), candidate.min, candidate.max);
        bool trigger = o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        (trigger ? triggers : solids)->push_back(candidate);
        return true;
    }
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    float deepest = 0;
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The normal points from the second object to the first.
            normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

// Finds the nearest solid on a short ray for ValidStep, leaving out triggers, the capsule itself
// and layers it does not collide with.
struct DownRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    const PhysicsWorld* world;
    int layer;
    DownRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        Collider* c = PhysicsWorld::ColliderOf(o);
        return c && world->LayersCollide(layer, c->layer());
    }
};

// How far the overlap recovery may push the capsule before what it can reach is gathered again.
constexpr float kGatherRoom = 0.02f;

// A trigger on the far side of what blocks a sweep (or flush with it) is not reached.
constexpr float kShortOfSolid = 0.002f;

// Bounds overlap, with a little room: a sweep stops a hair before touching.
constexpr float kBoundsSlop = 0.005f;
bool Overlaps(const Candidate& c, const btVector3& min, const btVector3& max) {
    return c.min.x() <= max.x() + kBoundsSlop && c.max.x() >= min.x() - kBoundsSlop &&
           c.min.y() <= max.y() + kBoundsSlop && c.max.y() >= min.y() - kBoundsSlop &&
           c.min.z() <= max.z() + kBoundsSlop && c.max.z() >= min.z() - kBoundsSlop;
}

void CapsuleBounds(const btCollisionShape& capsule, const btVector3& at, btVector3& min, btVector3& max) {
    capsule.getAabb(btTransform(btQuaternion::getIdentity(), at), min, max);
}

// Whether the capsule at `at` overlaps a convex shape (GJK alone: an overlap needs no depth).
bool ConvexOverlap(const btConvexShape& capsule, const btVector3& at, const btCollisionObject& other) {
    auto* convex = static_cast<const btConvexShape*>(other.getCollisionShape());
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(&capsule, convex, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), at);
    input.m_transformB = other.getWorldTransform();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return !result.m_hasResult || result.m_distance <= 0.f;  // no result: the cores overlap
}

struct FaceHit {
    bool hit = false;
    float fraction = 1;
    btVector3 normal, point;
};

// The capsule dropping straight down onto a box's upper face, worked out from the
// face's plane: once the capsule's lowest point comes down inside the flat of the
// face, it can touch nothing of the box before it. This is how a mover meets the
// ground on nearly every move. False when the answer needs the general sweep (an
// edge or a corner, a steep face, a capsule already below the face's plane).
bool DownOntoBoxFace(const btCapsuleShape& capsule, const btVector3& from, float length,
                     const btCollisionObject& object, FaceHit& out) {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    // The face that looks most upward.
    int axis = 0;
    float side = 1.f, best = -2.f;
    for (int k = 0; k < 3; ++k) {
        float up = basis[1][k];  // y of the box's axis k in the world
        if (std::fabs(up) > best) best = std::fabs(up), axis = k, side = up < 0.f ? -1.f : 1.f;
    }
    const btVector3 n = basis.getColumn(axis) * side;
    if (n.y() < 0.1f) return false;
    const btVector3 half = box.getHalfExtentsWithMargin();
    const float r = capsule.getRadius();
    const btVector3 bottom = from - btVector3(0, capsule.getHalfHeight(), 0);  // centre of the lower cap
    const float gap = (bottom - (pose.getOrigin() + n * half[axis])).dot(n) - r;
    if (gap < 0.f) return false;
    const float drop = gap / n.y();
    const btVector3 touch = bottom - btVector3(0, drop, 0) - n * r;
    // Inside the flat of the face: the box's edges are rounded by its margin.
    const btVector3 local = pose.invXform(touch);
    for (int k = 0; k < 3; ++k)
        if (k != axis && std::fabs(local[k]) > half[k] - box.getMargin()) return false;
    out.hit = drop <= length;
    out.fraction = drop / length;
    out.normal = n;
    out.point = touch;
    return true;
}

}  // namespace

CharacterController::CharacterController() { SetCenter(Vector3(0)); }

CharacterController::~CharacterController() = default;

namespace {
// Working lists of moves, one per move in progress on this thread.
template <class T>
std::vector<std::unique_ptr<T>>& MoveStatePool() {
    // A template because MoveState is a private nested type: a free function can't name it, but
    // the member functions can pass it in as T.
    thread_local std::vector<std::unique_ptr<T>> pool;
    return pool;
}
}  // namespace

std::unique_ptr<CharacterController::MoveState> CharacterController::TakeMoveState() {
    auto& pool = MoveStatePool<MoveState>();
    if (pool.empty()) return std::make_unique<MoveState>();
    std::unique_ptr<MoveState> state = std::move(pool.back());
    pool.pop_back();
    return state;
}

void CharacterController::ReturnMoveState(std::unique_ptr<MoveState> state) {
    state->contacts.clear();
    state->triggers.clear();
    state->solids.clear();
    state->triggerCandidates.clear();
    state->legs.clear();
    state->others.clear();
    state->receivers.clear();
    MoveStatePool<MoveState>().push_back(std::move(state));
}

void CharacterController::SetRadius(float radius) {
    // The lower limit keeps the unscaled radius above zero, so there is a capsule to sweep even
    // after a request for 0.
    m_radius = std::max(std::fabs(radius), 1e-3f);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    m_height = std::fabs(height);
    ShapeChanged();
}

float CharacterController::ScaledRadius() const {
    Vector3 s = glm::abs(transform()->lossyScale());
    // The capsule stands along y, so only x and z widen it: radius 0.5 at scale (2, 1, 3) gives
    // 1.5.
    return m_radius * std::max(s.x, s.z);
}

float CharacterController::ScaledHeight() const {
    float s = std::fabs(transform()->lossyScale().y);
    // Never shorter than the two caps. With a scaled radius of 1.5, a height of 2 at y scale 1
    // becomes 3, a sphere.
    return std::max(m_height * s, 2.f * ScaledRadius());
}

Vector3 CharacterController::ShapeCenter() const {
    Transform* t = transform();
    // Rotation swings the centre offset around the pivot but does not tilt the capsule. Move
    // subtracts the same offset to get back to the pivot.
    return t->position() + t->rotation() * (center() * t->lossyScale());
}

Bounds CharacterController::LocalBounds() const {
    return Bounds(center(), Vector3(2.f * m_radius, std::max(m_height, 2.f * m_radius), 2.f * m_radius));
}

Bounds CharacterController::bounds() const {
    float r = ScaledRadius();
    return Bounds(ShapeCenter(), Vector3(2.f * r, ScaledHeight(), 2.f * r));
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& scale) {
    float r = m_radius * std::max(scale.x, scale.z);
    float h = std::max(m_height * scale.y, 2.f * r);
    // Bullet takes the cylinder's length without the caps; the default height 2 and radius 0.5
    // leave 1.
    return std::make_unique<btCapsuleShape>(r, h - 2.f * r);
}

bool CharacterController::Walkable(const Vector3& normal) const {
    // A unit normal's y is the cosine of the slope angle. At the default 45 degrees the threshold
    // is about 0.707, so a 50 degree slope (0.643) fails; the tolerance admits slopes right at the
    // limit.
    return normal.y >= std::cos(Deg2Rad(m_slopeLimit)) - 1e-4f;
}

void CharacterController::GatherCandidates(const Vector3& center, const Vector3& motion, MoveState& state) {
    state.solids.clear();
    state.triggerCandidates.clear();
    // The farthest the passes can take the capsule: the slide, the rise and the step,
    // the fall and the snap, each with the skin, and room for the overlap recovery.
    const float room = m_skinWidth + kGatherRoom;
    const float side = glm::length(Vector3(motion.x, 0.f, motion.z)) + room;
    btVector3 min, max;
    CapsuleBounds(*m_shape, bt::ToBt(center), min, max);
    min -= btVector3(side, std::max(-motion.y, 0.f) + m_stepOffset + room, side);
    max += btVector3(side, std::max(motion.y, 0.f) + m_stepOffset + room, side);
    Gather gather;
    gather.self = m_object.get();
    gather.world = m_world;
    gather.layer = layer();
    gather.solids = &state.solids;
    gather.triggers = &state.triggerCandidates;
    m_world->dynamics().getBroadphase()->aabbTest(min, max, gather);
    state.gatheredAt = center;
}

bool CharacterController::Sweep(const Vector3& from, const Vector3& to, Hit& hit, MoveState& state) {
    const float length = Distance(from, to);
    if (length < 1e-6f) return false;
    btVector3 f = bt::ToBt(from), t = bt::ToBt(to);
    btVector3 min, max, endMin, endMax;
    CapsuleBounds(*m_shape, f, min, max);
    CapsuleBounds(*m_shape, t, endMin, endMax);
    min.setMin(endMin);
    max.setMax(endMax);
    CapsuleSweep cb(f, t);
    auto* shape = static_cast<btConvexShape*>(m_shape.get());
    const btTransform fromPose(btQuaternion::getIdentity(), f), toPose(btQuaternion::getIdentity(), t);
    const bool down = t.y() - f.y() < -0.9999f * length;
    for (const Candidate& c : state.solids) {
        if (!Overlaps(c, min, max)) continue;
        if (down && c.object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            FaceHit face;
            if (DownOntoBoxFace(static_cast<const btCapsuleShape&>(*m_shape), f, length, *c.object, face)) {
                if (face.hit && face.fraction < cb.m_closestHitFraction) {
                    cb.m_closestHitFraction = face.fraction;
                    cb.m_hitNormalWorld = face.normal;
                    cb.m_hitPointWorld = face.point;
                    cb.m_hitCollisionObject = c.object;
                }
                continue;
            }
        }
        btCollisionWorld::objectQuerySingle(shape, fromPose, toPose, c.object, c.object->getCollisionShape(),
                                            c.object->getWorldTransform(), cb, 0.f);
    }
    if (!cb.hasHit()) return false;
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = bt::FromBt(cb.m_hitPointWorld);
    hit.normal = Normalized(bt::FromBt(cb.m_hitNormalWorld));
    hit.collider = PhysicsWorld::ColliderOf(cb.m_hitCollisionObject);
    return hit.collider != nullptr;
}

void CharacterController::Depenetrate(Vector3& position, const Vector3& motion, MoveState& state) {
    btCollisionObject* self = m_object.get();
    for (int i = 0; i < 4; ++i) {
        btVector3 at = bt::ToBt(position), min, max;
        CapsuleBounds(*m_shape, at, min, max);
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        Penetrations cb;
        cb.self = self;
        // Only what the capsule's bounds reach can overlap it: most moves start clear of everything.
        for (const Candidate& c : state.solids)
            if (Overlaps(c, min, max)) m_world->dynamics().contactPairTest(self, c.object, cb);
        if (cb.deepest > -1e-4f || cb.normal.length2() < 1e-8f) break;
        position += Normalized(bt::FromBt(cb.normal)) * (-cb.deepest + 1e-4f);
        // Pushed out farther than the gathered room: look again from where it stands now.
        if (glm::length(position - state.gatheredAt) > kGatherRoom) GatherCandidates(position, motion, state);
    }
}

// The triggers the capsule went into along the path of the pass. One it already
// overlaps where the move starts is left to the step's own contacts: they tell
// whether it still touches it, so leaving a zone is seen at the step it happens.
void CharacterController::NoteTriggers(MoveState& st) {
    st.triggers.clear();
    if (st.triggerCandidates.empty() || st.legs.empty()) return;
    auto* shape = static_cast<btConvexShape*>(m_shape.get());
    const btVector3 start = st.legs.front().from;
    btVector3 startMin, startMax;
    CapsuleBounds(*m_shape, start, startMin, startMax);
    for (const Candidate& c : st.triggerCandidates) {
        const btCollisionShape* other = c.object->getCollisionShape();
        if (Overlaps(c, startMin, startMax)) {
            bool inside = false;
            if (other->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                // The capsule's centre inside the box: no need to ask GJK.
                btVector3 local = c.object->getWorldTransform().invXform(start);
                btVector3 half = static_cast<const btBoxShape*>(other)->getHalfExtentsWithMargin();
                inside = std::fabs(local.x()) <= half.x() && std::fabs(local.y()) <= half.y() &&
                         std::fabs(local.z()) <= half.z();
            }
            if (inside || (other->isConvex() && ConvexOverlap(*shape, start, *c.object))) continue;
        }
        bool touched = false;
        for (size_t i = 0; i < st.legs.size() && !touched; ++i) {
            const Leg& leg = st.legs[i];
            if ((leg.to - leg.from).length2() < 1e-12f) continue;
            btVector3 min, max, endMin, endMax;
            CapsuleBounds(*m_shape, leg.from, min, max);
            CapsuleBounds(*m_shape, leg.to, endMin, endMax);
            min.setMin(endMin);
            max.setMax(endMax);
            if (!Overlaps(c, min, max)) continue;
            btCollisionWorld::ClosestConvexResultCallback cb(leg.from, leg.to);
            btCollisionWorld::objectQuerySingle(shape, btTransform(btQuaternion::getIdentity(), leg.from),
                                                btTransform(btQuaternion::getIdentity(), leg.to), c.object, other,
                                                c.object->getWorldTransform(), cb, 0.f);
            touched = cb.hasHit();
        }
        if (Collider* trigger = PhysicsWorld::ColliderOf(c.object); touched && trigger) st.triggers.push_back(trigger);
    }
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled() || !m_world) return CollisionFlags::None;
    m_world->ResolveDirty();
    if (!m_inWorld || !m_object) return CollisionFlags::None;
    float dt = Time::deltaTime();
    if (glm::length(motion) < m_minMoveDistance) {
        m_velocity = Vector3(0);
        return m_flags;
    }
    std::unique_ptr<MoveState> lease = TakeMoveState();
    MoveState& state = *lease;
    state.start = ShapeCenter();
    state.wasGrounded = isGrounded();
    state.sideBlocked = false;
    GatherCandidates(state.start, motion, state);
    Depenetrate(state.start, motion, state);
    // Most moves are not blocked: try without the step-up first and only step when something is in the way.
    CollisionFlags flags = MoveInternal(motion, false, state);
    if (state.sideBlocked && m_stepOffset > 0.f && state.wasGrounded) flags = MoveInternal(motion, true, state);
    NoteTriggers(state);
    Vector3 end = state.position;

    // Place the transform (the capsule keeps its offset from the pivot).
    Transform* t = transform();
    Vector3 offset = t->rotation() * (center() * t->lossyScale());
    t->SetPosition(end - offset);
    m_world->UpdatePose(*this);
    m_velocity = dt > 0.f ? (end - state.start) / dt : Vector3(0);
    m_flags = flags;
    if (!state.triggers.empty() && m_touchedTriggers.empty()) m_world->NoteTouchedTriggers(*this);
    for (Collider* trigger : state.triggers) m_touchedTriggers.emplace_back(trigger);

    // After the move is done (a callback may destroy the mover: nothing of it is used after this).
    TellHits(state);
    ReturnMoveState(std::move(lease));
    return flags;
}

// Tells the mover's components about each contact of the move.
void CharacterController::TellHits(MoveState& state) {
    if (state.contacts.empty()) return;
    Ref<CharacterController> self(this);
    // All colliders are wrapped before the first callback runs, because a callback may destroy one
    // that a later contact refers to.
    for (auto& c : state.contacts) state.others.emplace_back(c.hit.collider);
    for (size_t i = 0; i < state.contacts.size(); ++i) {
        // Checked again for each contact, as an earlier callback may have destroyed this
        // controller or deactivated its object. The self test must come first, since gameObject()
        // needs a live controller.
        if (!self || !gameObject()->activeInHierarchy()) break;
        Collider* other = state.others[i].get();
        if (!other) continue;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = other;
        hit.point = state.contacts[i].hit.point;
        hit.normal = state.contacts[i].hit.normal;
        hit.moveDirection = state.contacts[i].direction;
        hit.moveLength = state.contacts[i].length;
        // A fresh copy per contact: callbacks can add or remove components, which would upset a
        // loop over the object's own list.
        state.receivers.clear();
        for (auto& comp : gameObject()->components()) state.receivers.emplace_back(comp.get());
        for (auto& ref : state.receivers)
            if (Component* comp = ref.get();
                comp && comp->IsBehaviour() && comp->isActiveAndEnabled() && state.others[i])
                comp->OnControllerColliderHit(hit);
    }
}

// Decides whether a raised move came down on a real step. The feet height is the one before the
// move, so with a step offset of 0.3 a landing 0.25 above it may pass and one at 0.35 fails.
bool CharacterController::ValidStep(const Hit& landing, const Vector3& horizontal, float feet) const {
    // Higher than a step above where the feet were: not a step.
    if (landing.point.y - feet > m_stepOffset + 1e-3f) return false;
    if (Walkable(landing.normal)) return true;
    // Landed on an edge: a step when the surface just past the edge is flat, a slope when it is not.
    Vector3 ahead = Normalized(horizontal) * 0.02f;
    // Probes 0.02 beyond the edge, from 0.05 above the landing point to 0.1 below it. For a stair
    // edge at height 0.25 the ray runs from 0.30 down to 0.15; finding nothing there counts as no
    // step.
    btVector3 from = bt::ToBt(landing.point + ahead + Vector3(0, 0.05f, 0));
    btVector3 to = bt::ToBt(landing.point + ahead - Vector3(0, 0.1f, 0));
    DownRay ray(from, to);
    ray.self = m_object.get();
    ray.world = m_world;
    ray.layer = layer();
    m_world->dynamics().rayTest(from, to, ray);
    return ray.hasHit() && Walkable(Normalized(bt::FromBt(ray.m_hitNormalWorld)));
}

CollisionFlags CharacterController::MoveInternal(const Vector3& motion, bool allowStep, MoveState& st) {
    const float skin = m_skinWidth;
    Vector3 pos = st.start;
    st.contacts.clear();
    st.legs.clear();
    st.sideBlocked = false;
    CollisionFlags flags = CollisionFlags::None;
    // The path as far as the capsule went along a sweep, and the skin beyond (for the triggers).
    auto keepLeg = [&](const Vector3& from, const Vector3& dir, float travelled, float blockedAt = -1.f) {
        float reach = travelled + skin;
        if (blockedAt >= 0.f) reach = std::min(reach, blockedAt - kShortOfSolid);
        st.legs.push_back({bt::ToBt(from), bt::ToBt(from + dir * std::max(reach, 0.f))});
    };
    auto note = [&](const Hit& h, const Vector3& dir, float len) { st.contacts.push_back({h, dir, len}); };

    Vector3 horizontal(motion.x, 0.f, motion.z);
    float hlen = glm::length(horizontal);
    float up = std::max(motion.y, 0.f);
    float down = std::max(-motion.y, 0.f);
    float stepUp = (allowStep && st.wasGrounded && hlen > 1e-6f && motion.y <= 1e-6f) ? m_stepOffset : 0.f;
    Hit hit;
    const float feet = st.start.y - 0.5f * ScaledHeight();

    // 1. Up: the requested rise plus the step height.
    float rise = up + stepUp;
    float risen = 0.f;
    if (rise > 0.f) {
        float blockedAt = -1.f;
        if (Sweep(pos, pos + Vector3(0, rise + skin, 0), hit, st) && hit.distance - skin < rise) {
            risen = Clamp(hit.distance - skin, 0.f, rise);
            blockedAt = hit.distance;
            if (up > 0.f && risen < up + 1e-5f) {
                flags |= CollisionFlags::Above;
                note(hit, Vec3::up, up);
            }
        } else {
            risen = rise;
        }
        keepLeg(pos, Vec3::up, risen, blockedAt);
        pos.y += risen;
    }
    float stepUsed = std::max(0.f, risen - up);

    // 2. Sideways: sweep and slide along what is in the way.
    if (hlen > 1e-6f) {
        Vector3 intended = horizontal / hlen;
        Vector3 remaining = horizontal;
        for (int iteration = 0; iteration < 4; ++iteration) {
            float len = glm::length(remaining);
            if (len < 1e-6f) break;
            Vector3 dir = remaining / len;
            if (!Sweep(pos, pos + dir * (len + skin), hit, st) || hit.distance - skin >= len) {
                keepLeg(pos, dir, len);
                pos += remaining;
                break;
            }
            float travel = Clamp(hit.distance - skin, 0.f, len);
            keepLeg(pos, dir, travel, hit.distance);
            pos += dir * travel;
            st.sideBlocked = true;
            note(hit, dir, len);
            Vector3 n = hit.normal;
            // Something touched higher above the feet than a step is a wall, whatever the
            // normal (the rounded bottom would otherwise ride up over ledges).
            bool aboveStep = hit.point.y - feet > m_stepOffset + 1e-3f;
            if (!Walkable(n) || aboveStep) {
                flags |= CollisionFlags::Sides;
                // Too steep to walk up: it blocks like a wall.
                n = Vector3(n.x, 0.f, n.z);
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
            }
            Vector3 rest = remaining - dir * travel;
            rest -= n * glm::dot(rest, n);
            if (glm::dot(rest, intended) <= 1e-6f) break;  // pushed back: stop instead of jittering in corners
            remaining = rest;
        }
    }

    // 3. Down: the requested fall, back down the step, and a snap to the ground when walking down.
    float snap = (st.wasGrounded && motion.y <= 1e-6f) ? m_stepOffset : 0.f;
    float fall = down + stepUsed;
    float probe = fall + snap;
    bool grounded = false;
    if (Sweep(pos, pos - Vector3(0, probe + skin, 0), hit, st) && hit.distance - skin <= probe) {
        // Closer to the ground than the skin (after sliding over an edge): lift back to it.
        float travel = Clamp(hit.distance - skin, -skin, probe);
        keepLeg(pos, Vec3::down, travel, hit.distance);
        pos.y -= travel;
        grounded = true;
        note(hit, Vec3::down, std::max(fall, 1e-6f));
        if (stepUsed > 0.f && pos.y > st.start.y + 1e-3f && !ValidStep(hit, horizontal, feet)) {
            // The step-up found no step: move again without it.
            return MoveInternal(motion, false, st);
        }
    } else {
        keepLeg(pos, Vec3::down, fall);
        pos.y -= fall;
    }
    if (grounded) flags |= CollisionFlags::Below;
    st.position = pos;
    return flags;
}

// Uses only x and z of speed; the vertical part comes from gravity and the last move.
bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    // Falling speed builds up while in the air, as a character would.
    float fallSpeed = isGrounded() ? 0.f : m_velocity.y;
    // In the air, m_velocity.y is what the last move achieved, so a blocked rise or fall does not
    // carry on. On the ground gravity still gives a small downward motion: 0.02 s at -9.81 makes
    // -0.196 per second, about 0.004 for the frame, so the down pass has something to test.
    fallSpeed += (m_world ? m_world->gravity().y : -9.81f) * dt;
    Move(Vector3(speed.x * dt, fallSpeed * dt, speed.z * dt));
    return isGrounded();
}

}  // namespace engine
