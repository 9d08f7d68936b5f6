/*
 * Moves an upright capsule by sweeping it through the Bullet world instead of simulating it. Move
 * first pushes the capsule out of overlaps, then MoveInternal works out an end position in three
 * sweeps (up, sideways, down) without touching the transform. That lets Move run it a second time
 * with a step-up, from the same start, when the first try was blocked. Only then are transform,
 * velocity and flags written, and contact callbacks come last. The flags of one move feed the
 * next, since being grounded decides whether it may step up or snap down.
 */
#include "engine/physics/CharacterController.h"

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

// Working data of one move. Positions are capsule centres in world space, not the object's pivot:
// start is taken after overlaps are resolved, and position is where MoveInternal ended.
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
    std::vector<std::pair<Collider*, float>> sweepTriggers;  // of the last sweep, with their distance
    std::vector<Collider*> triggers;
    bool sideBlocked = false;  // the sideways pass hit something
    // For telling the mover's components about the contacts.
    std::vector<Ref<Collider>> others;
    std::vector<Ref<Component>> receivers;
};

namespace {

// Sweeps the capsule; triggers are noted on the way, solids stop it. Surfaces
// the capsule moves away from or along do not stop it.
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    const PhysicsWorld* world;
    int layer;
    btVector3 direction;
    std::vector<std::pair<Collider*, float>>* triggers;
    CapsuleSweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    // Replaces Bullet's own group and mask test with the world's layer table. The capsule's own
    // object must be left out, as a sweep starts inside it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        Collider* c = PhysicsWorld::ColliderOf(o);
        return c && world->LayersCollide(layer, c->layer());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        // Returning the unchanged closest fraction lets the sweep go on past a trigger. Triggers
        // behind the solid that finally stops it can be noted too; keepTriggers drops those later.
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
            triggers->emplace_back(PhysicsWorld::ColliderOf(o), r.m_hitFraction);
            return m_closestHitFraction;
        }
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The direction has unit length, so this compares a cosine. Without it, the floor under
        // the capsule could stop a sideways sweep at fraction 0.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

// Keeps the deepest overlap of one contact test. Since deepest starts at 0 and overlaps have
// negative distances, contacts that are merely close are ignored.
struct Penetrations : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const PhysicsWorld* world;
    int layer;
    float deepest = 0;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        Collider* c = PhysicsWorld::ColliderOf(o);
        return c && world->LayersCollide(layer, c->layer());
    }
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
    // Clearing keeps the vectors' capacity, so later moves on this thread can fill them without
    // allocating again.
    state->contacts.clear();
    state->sweepTriggers.clear();
    state->triggers.clear();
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

// Sweeps the upright capsule between two centres. Returns true and fills hit only when a solid is
// in the way; triggers passed on the way go to state.sweepTriggers in either case.
bool CharacterController::Sweep(const Vector3& from, const Vector3& to, Hit& hit, MoveState& state) {
    // Cleared before the early return, so a sweep too short to run can't leave the previous
    // sweep's triggers to be counted again. The length check also protects the normalization
    // below.
    state.sweepTriggers.clear();
    if (Distance(from, to) < 1e-6f || !m_object) return false;
    btVector3 f = bt::ToBt(from), t = bt::ToBt(to);
    CapsuleSweep cb(f, t);
    cb.self = m_object.get();
    cb.world = m_world;
    cb.layer = layer();
    cb.direction = (t - f).normalized();
    cb.triggers = &state.sweepTriggers;
    auto* shape = static_cast<btConvexShape*>(m_shape.get());
    m_world->dynamics().convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), f),
                                        btTransform(btQuaternion::getIdentity(), t), cb);
    const float length = Distance(from, to);
    for (auto& trigger : state.sweepTriggers) trigger.second *= length;  // fractions become distances
    if (!cb.hasHit()) return false;
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = bt::FromBt(cb.m_hitPointWorld);
    hit.normal = Normalized(bt::FromBt(cb.m_hitNormalWorld));
    hit.collider = PhysicsWorld::ColliderOf(cb.m_hitCollisionObject);
    return hit.collider != nullptr;
}

void CharacterController::Depenetrate(Vector3& position) {
    btCollisionObject* self = m_object.get();
    // Each round resolves only the deepest contact, and that push may expose or create another, so
    // up to four are made.
    for (int i = 0; i < 4; ++i) {
        // contactTest reads the pose from the object itself, so each corrected position must be
        // written there first.
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(position)));
        Penetrations cb;
        cb.self = self;
        cb.world = m_world;
        cb.layer = layer();
        m_world->dynamics().contactTest(self, cb);
        if (cb.deepest > -1e-4f || cb.normal.length2() < 1e-8f) break;
        // Pushes slightly beyond the surface: a depth of 0.05 moves the capsule by 0.0501. Depths
        // under 1e-4 already ended the loop.
        position += Normalized(bt::FromBt(cb.normal)) * (-cb.deepest + 1e-4f);
    }
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled() || !m_world) return CollisionFlags::None;
    // Must come before m_inWorld and m_object are read, as pending changes to the collider may
    // affect both.
    m_world->ResolveDirty();
    if (!m_inWorld || !m_object) return CollisionFlags::None;
    float dt = Time::deltaTime();
    // A motion too short to carry out leaves the flags of the last move in place, so a character
    // standing still keeps reading as grounded.
    if (glm::length(motion) < m_minMoveDistance) {
        m_velocity = Vector3(0);
        return m_flags;
    }
    std::unique_ptr<MoveState> lease = TakeMoveState();
    MoveState& state = *lease;
    state.start = ShapeCenter();
    // Reads the flags of the previous move, so it has to be taken before m_flags is overwritten
    // below.
    state.wasGrounded = isGrounded();
    state.sideBlocked = false;
    Depenetrate(state.start);
    // Most moves are not blocked: try without the step-up first and only step when something is in the way.
    CollisionFlags flags = MoveInternal(motion, false, state);
    // The second run starts over from state.start and replaces the contacts, triggers and position
    // of the first. Stepping is reserved for a capsule that stood on the ground, so a jump against
    // a ledge does not climb it.
    if (state.sideBlocked && m_stepOffset > 0.f && state.wasGrounded) flags = MoveInternal(motion, true, state);
    Vector3 end = state.position;

    // Place the transform (the capsule keeps its offset from the pivot).
    Transform* t = transform();
    Vector3 offset = t->rotation() * (center() * t->lossyScale());
    t->SetPosition(end - offset);
    m_world->UpdatePose(*this);
    // Measured from the start after Depenetrate, so being pushed out of an overlap does not show
    // up as speed. A zero frame time gives zero velocity instead of a division by zero.
    m_velocity = dt > 0.f ? (end - state.start) / dt : Vector3(0);
    m_flags = flags;
    // The world is told only while the list is still empty, so this must precede the loop that
    // fills it. Several moves may add the same trigger more than once.
    if (!state.triggers.empty() && m_touchedTriggers.empty()) m_world->NoteTouchedTriggers(*this);
    for (Collider* trigger : state.triggers) m_touchedTriggers.emplace_back(trigger);

    // After the move is done (a callback may destroy the mover: nothing of it is used after this).
    TellHits(state);
    // Handed back only after the callbacks. A callback that calls Move therefore can't pick up the
    // lists still being walked here.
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

// Computes a whole move from st.start and leaves the result in st.position. It resets the lists
// and sideBlocked first, so it can be called repeatedly on one state, and the last call's outcome
// stands.
CollisionFlags CharacterController::MoveInternal(const Vector3& motion, bool allowStep, MoveState& st) {
    const float skin = m_skinWidth;
    Vector3 pos = st.start;
    st.contacts.clear();
    st.triggers.clear();
    st.sideBlocked = false;
    CollisionFlags flags = CollisionFlags::None;
    // Triggers of the last sweep that lie within the distance actually travelled.
    auto keepTriggers = [&](float travelled) {
        // The skin is added because sweeps run that much further than the travel. A trigger met in
        // several passes is kept once, and emptying the list stops it from being judged against a
        // later distance.
        for (auto& [c, distance] : st.sweepTriggers)
            if (c && distance <= travelled + skin &&
                std::find(st.triggers.begin(), st.triggers.end(), c) == st.triggers.end())
                st.triggers.push_back(c);
        st.sweepTriggers.clear();
    };
    auto note = [&](const Hit& h, const Vector3& dir, float len) { st.contacts.push_back({h, dir, len}); };

    Vector3 horizontal(motion.x, 0.f, motion.z);
    float hlen = glm::length(horizontal);
    float up = std::max(motion.y, 0.f);
    float down = std::max(-motion.y, 0.f);
    // Nonzero only for a grounded capsule moving sideways without a rise, so a jump gets no extra
    // height.
    float stepUp = (allowStep && st.wasGrounded && hlen > 1e-6f && motion.y <= 1e-6f) ? m_stepOffset : 0.f;
    Hit hit;
    // Fixed at the height before any rise; step heights below are measured from here even while
    // pos is lifted.
    const float feet = st.start.y - 0.5f * ScaledHeight();

    // 1. Up: the requested rise plus the step height.
    float rise = up + stepUp;
    float risen = 0.f;
    if (rise > 0.f) {
        // Sweeping the skin width further keeps that gap to the ceiling: a hit at 0.2 with a skin
        // of 0.08 allows a rise of 0.12.
        if (Sweep(pos, pos + Vector3(0, rise + skin, 0), hit, st) && hit.distance - skin < rise) {
            risen = Clamp(hit.distance - skin, 0.f, rise);
            // Only a cut in the requested rise counts as hitting the ceiling. One that merely
            // limits the step height leaves no flag and no contact.
            if (up > 0.f && risen < up + 1e-5f) {
                flags |= CollisionFlags::Above;
                note(hit, Vec3::up, up);
            }
        } else {
            risen = rise;
        }
        keepTriggers(risen);
        pos.y += risen;
    }
    // The part of the rise that was only for stepping; the down pass has to give it back.
    float stepUsed = std::max(0.f, risen - up);

    // 2. Sideways: sweep and slide along what is in the way.
    if (hlen > 1e-6f) {
        Vector3 intended = horizontal / hlen;
        Vector3 remaining = horizontal;
        // Each round slides along one surface. The limit of four ends the move in places where
        // surfaces keep deflecting it, and the unused rest is dropped.
        for (int iteration = 0; iteration < 4; ++iteration) {
            float len = glm::length(remaining);
            if (len < 1e-6f) break;
            Vector3 dir = remaining / len;
            if (!Sweep(pos, pos + dir * (len + skin), hit, st) || hit.distance - skin >= len) {
                keepTriggers(len);
                pos += remaining;
                break;
            }
            // With len 0.1 and skin 0.08, a hit at 0.12 allows 0.04 of travel and leaves 0.06 to
            // slide. A hit closer than the skin gives 0, never a step back.
            float travel = Clamp(hit.distance - skin, 0.f, len);
            keepTriggers(travel);
            pos += dir * travel;
            // Set for walkable slopes as well as walls, since either may hide a step; Move then
            // decides about a second try.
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
                // A ceiling or floor normal has almost no horizontal part, hence no direction to
                // slide along, and normalizing it would divide by nearly zero.
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
            }
            Vector3 rest = remaining - dir * travel;
            // Removes the part of the motion that points into the surface. A walkable normal keeps
            // its y and so turns motion uphill: (1, 0, 0) against (-0.6, 0.8, 0) becomes (0.64,
            // 0.48, 0). A flattened wall normal adds no height.
            rest -= n * glm::dot(rest, n);
            if (glm::dot(rest, intended) <= 1e-6f) break;  // pushed back: stop instead of jittering in corners
            remaining = rest;
        }
    }

    // 3. Down: the requested fall, back down the step, and a snap to the ground when walking down.
    float snap = (st.wasGrounded && motion.y <= 1e-6f) ? m_stepOffset : 0.f;
    float fall = down + stepUsed;
    // The snap extends only the search, not the fall. With an offset of 0.3, ground 0.2 lower is
    // followed down; beyond a higher ledge the capsule drops by fall alone.
    float probe = fall + snap;
    bool grounded = false;
    if (Sweep(pos, pos - Vector3(0, probe + skin, 0), hit, st) && hit.distance - skin <= probe) {
        // Closer to the ground than the skin (after sliding over an edge): lift back to it.
        float travel = Clamp(hit.distance - skin, -skin, probe);
        keepTriggers(travel);
        pos.y -= travel;
        grounded = true;
        // Ground found by the snap alone has a fall of 0; the contact then still reports a small
        // positive length.
        note(hit, Vec3::down, std::max(fall, 1e-6f));
        // Checked only if the lift was used and the capsule ended higher than it began. The
        // repeated call gets no step height, so stepUsed is 0 there and it can't recurse again.
        if (stepUsed > 0.f && pos.y > st.start.y + 1e-3f && !ValidStep(hit, horizontal, feet)) {
            // The step-up found no step: move again without it.
            return MoveInternal(motion, false, st);
        }
    } else {
        // No ground in reach: fall includes stepUsed, so the lift for a step is undone in full.
        keepTriggers(fall);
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
