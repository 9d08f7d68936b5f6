// One physics step of an arena: 200 capsule movers that move every step and
// 1000 projectiles in flight among 200 static boxes, against the same bodies
// doing the same Bullet work in a bare Bullet world (the cost of the library alone).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Times one 0.02 s step of an arena built twice, once from engine components under Runtime and
// once straight on Bullet in BareArena. Both sides take their counts and sizes from these
// constants, their boxes from BoxPositions and the movers' starts from a generator seeded with 11,
// so a change on one side has to be made on the other. Each builder runs 50 steps before timing
// begins, and shots that hit something are launched again, which keeps the load steady. The
// engine's benchmarks share one Runtime, which they reset before building and after timing.
constexpr int kBoxes = 200;
constexpr int kMovers = 200;
constexpr int kProjectiles = 1000;
constexpr float kArena = 50.f;  // half size
// Serves as a layer number in the engine and as a bit position in the Bullet world, where the
// projectiles' group is 1 << 9 = 512.
constexpr int kProjectileLayer = 9;

// Walks in a straight line and turns when it bumps into something.
class Wanderer : public Component {
public:
    Vector3 direction{1, 0, 0};
    float fall = 0;
    // On the ground the fall speed is held at -1, so each move still presses 0.02 down and meets
    // the floor again. In the air it grows by 9.81 * 0.02 = 0.196 per step. The level part of the
    // move is 5 * 0.02 = 0.1.
    void FixedUpdate() override {
        auto* cc = GetComponent<CharacterController>();
        fall = cc->isGrounded() ? -1.f : fall - 9.81f * 0.02f;
        cc->Move(direction * (5.f * 0.02f) + Vector3(0, fall * 0.02f, 0));
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // Only surfaces steeper than 60 degrees count, so the floor underfoot does not turn the
        // mover. The turn is a quarter circle: (1,0,0) becomes (0,0,1), then (-1,0,0). Normalizing
        // keeps rounding from changing the speed over many turns.
        if (hit.normal.y < 0.5f) direction = Normalized(Vector3(-direction.z, 0, direction.x));
    }
};

// A pooled shot: on a hit it is sent off again from a new point.
class Shot : public Component {
public:
    // Borrowed from whoever built the arena. It has to be set before the first Launch and stay
    // alive as long as shots can collide, since each relaunch draws from it.
    std::mt19937* random = nullptr;
    void OnCollisionEnter(const Collision&) override { Launch(); }
    // The shot flies level at height 1 with 20 units per second, 0.4 per step. Boxes span heights
    // 0 to 2 and walls 0 to 4, so a shot without gravity stays at a height where it can meet both.
    void Launch() {
        std::uniform_real_distribution<float> u(-kArena + 2, kArena - 2), angle(0.f, 6.2831853f);
        float a = angle(*random);
        transform()->SetPosition({u(*random), 1.f, u(*random)});
        GetComponent<Rigidbody>()->SetVelocity(Vector3(std::cos(a), 0, std::sin(a)) * 20.f);
    }
};

// Uses its own generator with a fixed seed, so both arenas get the same boxes and the draws for
// movers and shots are not shifted. Centres stay within 47 of the middle; with a half size of 1 a
// box ends at 48 at most, short of the wall faces at 49.5. Boxes may overlap one another.
std::vector<Vector3> BoxPositions() {
    std::mt19937 r(7);
    std::uniform_real_distribution<float> u(-kArena + 3, kArena - 3);
    std::vector<Vector3> out;
    for (int i = 0; i < kBoxes; ++i) out.push_back({u(r), 1.f, u(r)});
    return out;
}

// The shots keep a pointer to `random`, so the caller's generator must outlive them. The settling
// frames at the end draw from it too, whenever a shot hits.
void BuildArena(bool movers, bool projectiles, std::mt19937& random) {
    Runtime::Reset();
    Log::SetConsoleLevel(engine::LogLevel::Off);
    auto box = [](const Vector3& at, const Vector3& size) {
        GameObject* go = engine::CreateObject("box");
        engine::TransformOf(go)->SetPosition(at);
        engine::AddComponent<BoxCollider>(go)->SetSize(size);
    };
    // Sizes here are full sizes. The floor is 1 thick and centred at -0.5, which puts its top at
    // height 0; the walls are centred on the arena's edge, so their inner faces lie half a unit
    // inside it.
    box({0, -0.5f, 0}, {2 * kArena, 1, 2 * kArena});
    for (int s : {-1, 1}) {
        box({s * kArena, 2, 0}, {1, 4, 2 * kArena});
        box({0, 2, s * kArena}, {2 * kArena, 4, 1});
    }
    for (const Vector3& p : BoxPositions()) box(p, {2, 2, 2});
    // Shots pass through each other, as they do in the bare world, where their mask leaves out
    // their own group.
    Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
    std::uniform_real_distribution<float> u(-kArena + 2, kArena - 2), angle(0.f, 6.2831853f);
    if (movers)
        for (int i = 0; i < kMovers; ++i) {
            GameObject* go = engine::CreateObject("mover");
            engine::TransformOf(go)->SetPosition({u(random), 0.1f, u(random)});
            engine::AddComponent<CharacterController>(go)->SetCenter({0, 1, 0});
            float a = angle(random);
            engine::AddComponent<Wanderer>(go)->direction = Vector3(std::cos(a), 0, std::sin(a));
        }
    if (projectiles)
        for (int i = 0; i < kProjectiles; ++i) {
            GameObject* go = engine::CreateObject("shot");
            engine::SetLayer(go, kProjectileLayer);
            engine::AddComponent<SphereCollider>(go)->SetRadius(0.1f);
            auto* rb = engine::AddComponent<Rigidbody>(go);
            rb->SetUseGravity(false);
            rb->SetMass(0.1f);
            auto* shot = engine::AddComponent<Shot>(go);
            shot->random = &random;
            // Launch reads the generator and looks up the Rigidbody, so both must be in place by
            // now.
            shot->Launch();
        }
    for (int i = 0; i < 50; ++i) Runtime::Get().Frame(0.02f);  // settle into a steady state
}

void RunSteps(benchmark::State& state, bool movers, bool projectiles) {
    std::mt19937 random(11);
    BuildArena(movers, projectiles, random);
    for (auto _ : state) Runtime::Get().Frame(0.02f);  // a frame of exactly one fixed step
    // Rate and invert together give time / (iterations * 0.02), the part of a 20 ms step that the
    // work takes. A step of 2 ms reports 0.1.
    state.counters["share_of_20ms_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}

void Arena_FullStep(benchmark::State& state) { RunSteps(state, true, true); }
void Arena_MoversOnly(benchmark::State& state) { RunSteps(state, true, false); }
void Arena_ProjectilesOnly(benchmark::State& state) { RunSteps(state, false, true); }

// ---------------------------------------------------------------- the library alone
//
// The same arena in a bare Bullet world set up as ours is (same shapes, groups,
// pair filter and solver settings), making the same calls into Bullet as the
// engine's step by hand. Each mover is a kinematic capsule that, like the
// engine's mover, gathers what its move can reach from the broadphase once,
// pushes itself out of overlaps with contact pair tests, sweeps and slides
// against the gathered objects one by one (dropping onto a box's flat top
// worked out from the face), retries with a step-up when it is blocked and
// comes down to the ground; each projectile is sent off again on its first
// contact with a thing, read from the manifolds after the step. What is left
// between the two is the cost of our glue: components, transforms, syncing
// and contact delivery.

constexpr int kMoverGroup = 1 << 0;
constexpr int kProjectileGroup = 1 << kProjectileLayer;
// Gap kept between the capsule and what it sweeps against. Sweeps look this much further than the
// move, and the gap is taken off the distance found.
constexpr float kSkin = 0.08f;
constexpr float kStepOffset = 0.3f;
// Slightly below the cosine of 45 degrees (0.7071), so that a slope of exactly 45 degrees still
// counts as walkable despite rounding.
constexpr float kWalkableNormalY = 0.7070f;  // 45 degrees

bool BareDynamic(const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); }

// Solid pairs among static and kinematic objects are never read: Bullet need not make them.
struct BarePairFilter : btOverlapFilterCallback {
    // A filter callback replaces Bullet's own group and mask test, so that test is repeated here
    // first. Two projectiles fail it; a mover and a box pass it but are turned down below, as
    // neither is dynamic.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return BareDynamic(static_cast<btCollisionObject*>(p0->m_clientObject)) ||
               BareDynamic(static_cast<btCollisionObject*>(p1->m_clientObject));
    }
};

// Closest hit along a sweep; surfaces the capsule moves away from or along do not stop it.
struct BareSweep : btCollisionWorld::ClosestConvexResultCallback {
    // Unit vector of the sweep, so `from` and `to` must differ. Cast returns early for lengths
    // under 1e-6 and so never divides by zero here.
    btVector3 direction;
    BareSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the current fraction leaves the closest hit as it was. Sliding level over the
        // floor gives a dot product of 0 and is passed over, while a wall met head on gives -1 and
        // is taken.
        if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;  // moving away or along
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

// One instance is carried through the tests against several objects, so the deepest overlap of
// them all remains. Distances are negative inside an overlap; starting at 0 leaves out contacts
// that are apart, and the normal then stays zero. Bullet's normal points from B to A, so it is
// turned round when `self` is B and thus always points the way `self` has to move.
struct BareDeepest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    float deepest = 0;
    btVector3 normal{0, 0, 0};
    explicit BareDeepest(const btCollisionObject* s) : self(s) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < deepest) {
            deepest = cp.getDistance();
            normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

// Something a move can reach, with its bounds.
struct BareCandidate {
    btCollisionObject* object;
    // Taken once when the candidates are gathered. They hold for the whole walk because movers
    // walk one after another and only the walking one changes its pose.
    btVector3 min, max;
};

struct BareGather : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    std::vector<BareCandidate>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The walking capsule is itself in the broadphase and must be left out, or it would be
        // blocked by its own shape.
        if (o == self || !(proxy->m_collisionFilterMask & kMoverGroup)) return true;  // projectiles too
        BareCandidate c{o, {}, {}};
        o->getCollisionShape()->getAabb(o->getWorldTransform(), c.min, c.max);
        out->push_back(c);
        return true;
    }
};

bool BareOverlaps(const BareCandidate& c, const btVector3& min, const btVector3& max) {
    // Lets near misses through to the exact test. With a floor top at 0, a capsule whose lowest
    // point is at 0.004 still counts and one at 0.006 does not.
    constexpr float slop = 0.005f;
    return c.min.x() <= max.x() + slop && c.max.x() >= min.x() - slop && c.min.y() <= max.y() + slop &&
           c.max.y() >= min.y() - slop && c.min.z() <= max.z() + slop && c.max.z() >= min.z() - slop;
}

// Dropping straight onto the flat of an unturned box's top: where it lands, from the plane alone.
bool BareDownOntoBoxTop(const btCapsuleShape& capsule, const btVector3& from, float length,
                        const btCollisionObject& object, float& fraction, btVector3& point) {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 centre = object.getWorldTransform().getOrigin();
    const float r = capsule.getRadius();
    const btVector3 bottom = from - btVector3(0, capsule.getHalfHeight(), 0);
    // Room between the capsule's lowest point and the top face. With the capsule's centre at 1.1,
    // its lower sphere's centre is at 0.6; less a top at 0 and a radius of 0.5, the gap is 0.1. A
    // negative gap means the capsule is already below the top, and the general sweep has to
    // decide.
    const float gap = bottom.y() - (centre.y() + half.y()) - r;
    if (gap < 0.f) return false;
    const btVector3 local = bottom - centre;
    // Near the rim the capsule could touch the edge and not the flat, so only landings inside the
    // box's margin are answered here.
    if (std::fabs(local.x()) > half.x() - box.getMargin() || std::fabs(local.z()) > half.z() - box.getMargin())
        return false;
    // May come out above 1 when the top lies beyond the end of the sweep; Cast checks for that.
    fraction = gap / length;
    point = bottom - btVector3(0, gap + r, 0);
    return true;
}

class BareArena {
public:
    BareArena() : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        // Set before the first object is added, so that no pair is made without being put to the
        // filter.
        m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
        // Objects that are not active keep their old bounds during a step. Code that moves an
        // object by hand therefore calls updateSingleAabb itself, as Launch and Walk do.
        m_world.setForceUpdateAllAabbs(false);
        m_world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
        // AddStatic takes half sizes, where BuildArena gives full ones: 0.5 here is the same floor
        // thickness as 1 there.
        AddStatic({0, -0.5f, 0}, {kArena, 0.5f, kArena});
        for (int s : {-1, 1}) {
            AddStatic({s * kArena, 2, 0}, {0.5f, 2, kArena});
            AddStatic({0, 2, s * kArena}, {kArena, 2, 0.5f});
        }
        for (const Vector3& p : BoxPositions()) AddStatic({p.x, p.y, p.z}, {1, 1, 1});
        // Same draws in the same order as the engine's arena.
        for (int i = 0; i < kMovers; ++i) {
            Mover m;
            m.object = std::make_unique<btCollisionObject>();
            m.object->setCollisionShape(&m_capsule);
            m.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            m.object->forceActivationState(DISABLE_DEACTIVATION);
            // Drawn into named variables because C++ does not fix the order in which function
            // arguments are evaluated. The braces in BuildArena do fix it: x, then z, then the
            // angle.
            float x = m_u(m_random), z = m_u(m_random);
            m.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 1.1f, z)));
            float a = m_angle(m_random);
            m.direction = btVector3(std::cos(a), 0, std::sin(a));
            m_world.addCollisionObject(m.object.get(), kMoverGroup, -1);
            m_movers.push_back(std::move(m));
        }
        btVector3 inertia;
        m_sphere.calculateLocalInertia(0.1f, inertia);
        for (int i = 0; i < kProjectiles; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0.1f, nullptr, &m_sphere, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            // addRigidBody gives a body the world's gravity unless this flag is already set, so it
            // has to come first.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            m_world.addRigidBody(body.get(), kProjectileGroup, ~kProjectileGroup);
            body->setGravity(btVector3(0, 0, 0));
            // Comes after the body has joined the world, because Launch updates its bounds in the
            // broadphase.
            Launch(*body);
            m_bodies.push_back(std::move(body));
        }
        // Step writes the poses by index, so the room must be there before the settling steps.
        m_poses.resize(m_bodies.size());
        for (int i = 0; i < 50; ++i) Step();
    }
    // The world holds plain pointers to the objects, and the vectors that own them are declared
    // after it and so destroyed before it. Everything is taken out of the world here, while both
    // still exist.
    ~BareArena() {
        for (auto& b : m_bodies) m_world.removeRigidBody(b.get());
        for (auto& m : m_movers) m_world.removeCollisionObject(m.object.get());
        for (auto& o : m_statics) m_world.removeCollisionObject(o.get());
    }

    void Step() {
        for (Mover& m : m_movers) Walk(m);
        // With 0 as the substep limit Bullet advances once by exactly the time given, without
        // saving up a remainder or interpolating.
        m_world.stepSimulation(0.02f, 0, 0.02f);
        // Where each projectile went, as a game would read it to draw.
        for (size_t i = 0; i < m_bodies.size(); ++i) {
            const btTransform& t = m_bodies[i]->getWorldTransform();
            btQuaternion q;
            t.getBasis().getRotation(q);
            m_poses[i] = btTransform(q, t.getOrigin());
        }
        // Runs after the poses are stored, so a shot that hit is recorded where it ended up and
        // not at its new start.
        Relaunch();
    }

private:
    struct Mover {
        std::unique_ptr<btCollisionObject> object;
        btVector3 direction;
        float fall = 0;
        bool grounded = false;
    };
    struct Sweep {
        bool hit = false;
        float distance = 0;
        btVector3 point, normal;
    };

    // The vectors own the shape and the object. When they grow only the unique_ptrs move, so the
    // plain pointers held by Bullet stay valid.
    void AddStatic(const btVector3& at, const btVector3& half) {
        m_shapes.push_back(std::make_unique<btBoxShape>(half));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(m_shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        m_world.addCollisionObject(o.get(), kMoverGroup, -1);
        m_statics.push_back(std::move(o));
    }

    void Launch(btRigidBody& body) {
        float x = m_u(m_random), z = m_u(m_random), a = m_angle(m_random);
        btTransform t(btQuaternion::getIdentity(), btVector3(x, 1.f, z));
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.setLinearVelocity(btVector3(std::cos(a), 0, std::sin(a)) * 20.f);
        body.activate(true);
        // Refreshed at once because the movers look through the broadphase at the start of the
        // next step, before Bullet updates any bounds.
        m_world.updateSingleAabb(&body);
    }

    // What the move can reach: the capsule's bounds grown by the slide, the step and the fall.
    void Gather(const Mover& m, const btVector3& at, const btVector3& motion) {
        m_candidates.clear();
        const float room = kSkin + 0.02f;
        // For a grounded mover, moving 0.1 along and 0.02 down, the room is 0.1, so the box grows
        // by 0.2 sideways, 0.4 up and 0.42 down. The deepest probe of a step-up starts 0.3 higher
        // and reaches 0.7 down, ending 0.4 below the start, still inside.
        const float side = btVector3(motion.x(), 0, motion.z()).length() + room;
        btVector3 min, max;
        m_capsule.getAabb(btTransform(btQuaternion::getIdentity(), at), min, max);
        min -= btVector3(side, std::max(-motion.y(), 0.f) + kStepOffset + room, side);
        max += btVector3(side, std::max(motion.y(), 0.f) + kStepOffset + room, side);
        BareGather gather;
        gather.self = m.object.get();
        gather.out = &m_candidates;
        m_world.getBroadphase()->aabbTest(min, max, gather);
    }

    Sweep Cast(const btVector3& from, const btVector3& to) {
        Sweep s;
        const float length = (to - from).length();
        if (length < 1e-6f) return s;
        btVector3 min, max, endMin, endMax;
        m_capsule.getAabb(btTransform(btQuaternion::getIdentity(), from), min, max);
        m_capsule.getAabb(btTransform(btQuaternion::getIdentity(), to), endMin, endMax);
        min.setMin(endMin);
        max.setMax(endMax);
        const bool down = to.y() - from.y() < -0.9999f * length;
        BareSweep cb(from, to);
        const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        // The callback keeps its closest fraction from one candidate to the next, so a later
        // object only counts when it is hit nearer.
        for (const BareCandidate& c : m_candidates) {
            if (!BareOverlaps(c, min, max)) continue;
            float fraction = 1;
            btVector3 point;
            if (down && BareDownOntoBoxTop(m_capsule, from, length, *c.object, fraction, point)) {
                if (fraction <= 1.f && fraction < cb.m_closestHitFraction) {
                    cb.m_closestHitFraction = fraction;
                    cb.m_hitNormalWorld = btVector3(0, 1, 0);
                    cb.m_hitPointWorld = point;
                    cb.m_hitCollisionObject = c.object;
                }
                continue;
            }
            btCollisionWorld::objectQuerySingle(&m_capsule, fromPose, toPose, c.object, c.object->getCollisionShape(),
                                                c.object->getWorldTransform(), cb, 0.f);
        }
        if (!cb.hasHit()) return s;
        s.hit = true;
        // The full distance to contact; callers take kSkin off themselves.
        s.distance = cb.m_closestHitFraction * length;
        s.point = cb.m_hitPointWorld;
        s.normal = cb.m_hitNormalWorld.normalized();
        return s;
    }

    void Depenetrate(Mover& m, btVector3& position) {
        for (int i = 0; i < 4; ++i) {
            btVector3 min, max;
            m_capsule.getAabb(btTransform(btQuaternion::getIdentity(), position), min, max);
            // The contact test reads the pose from the object, so each round's position has to be
            // written there first. Walk sets the final pose later.
            m.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
            BareDeepest cb(m.object.get());
            for (const BareCandidate& c : m_candidates)
                if (BareOverlaps(c, min, max)) m_world.contactPairTest(m.object.get(), c.object, cb);
            if (cb.deepest > -1e-4f || cb.normal.length2() < 1e-8f) break;
            // Only the deepest overlap is resolved per round, as leaving one object can push the
            // capsule into another. A depth of 0.05 moves it by 0.0501, just clear of the surface,
            // and the next round tests again.
            position += cb.normal.normalized() * (-cb.deepest + 1e-4f);
        }
    }

    // Just past an edge landed on after a step-up: flat ground there makes it a step.
    bool FlatBeyond(const btVector3& point, const btVector3& horizontal) {
        // Looks 2 cm past the edge in the direction of travel, with a ray from 5 cm above the
        // landing point to 10 cm below it.
        btVector3 ahead = horizontal.normalized() * 0.02f;
        btVector3 from = point + ahead + btVector3(0, 0.05f, 0), to = point + ahead - btVector3(0, 0.1f, 0);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        m_world.rayTest(from, to, ray);
        return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= kWalkableNormalY;
    }

    // Up by the step, sideways with up to four slides, down to the ground.
    btVector3 Pass(Mover& m, btVector3 pos, const btVector3& motion, bool step, bool& blocked, bool& grounded,
                   bool& wall) {
        const btVector3 start = pos;
        btVector3 horizontal(motion.x(), 0, motion.z());
        float rise = step ? kStepOffset : 0.f;
        float risen = 0.f;
        if (rise > 0.f) {
            Sweep up = Cast(pos, pos + btVector3(0, rise + kSkin, 0));
            // A ceiling cuts the rise short: hit at a distance of 0.2, it leaves 0.2 - 0.08 = 0.12
            // of the 0.3.
            risen = up.hit && up.distance - kSkin < rise ? std::clamp(up.distance - kSkin, 0.f, rise) : rise;
            pos.setY(pos.y() + risen);
        }
        blocked = false;
        btVector3 remaining = horizontal;
        for (int i = 0; i < 4; ++i) {
            float len = remaining.length();
            if (len < 1e-6f) break;
            btVector3 dir = remaining / len;
            Sweep s = Cast(pos, pos + dir * (len + kSkin));
            if (!s.hit || s.distance - kSkin >= len) {
                pos += remaining;
                break;
            }
            // For a move of 0.1 with a wall at 0.15, the capsule goes 0.07 and keeps the skin's
            // 0.08; the other 0.03 is left for the slide. A wall nearer than the skin gives 0,
            // never a step back.
            float travel = std::clamp(s.distance - kSkin, 0.f, len);
            pos += dir * travel;
            blocked = true;
            btVector3 n = s.normal;
            if (n.y() < kWalkableNormalY) {
                wall = true;
                // Steep surfaces act as upright walls, so that sliding along them cannot lift or
                // lower the capsule. A normal with no level part left gives no direction to slide
                // in, and the move ends.
                n.setY(0);
                if (n.length() < 1e-4f) break;
                n.normalize();
            }
            btVector3 rest = remaining - dir * travel;
            rest -= n * rest.dot(n);
            // Stops when the slide would no longer make headway in the wanted direction, as in a
            // corner, where it would otherwise go to and fro.
            if (rest.dot(horizontal) <= 1e-6f) break;
            remaining = rest;
        }
        float fall = std::max(-motion.y(), 0.f) + risen;
        // A mover that was on the ground looks a step height further down, so it follows stairs
        // and slopes. Falling 0.02 with ground found at 0.25, it goes down 0.17; without that
        // reach it would leave the ground for a moment.
        float probe = fall + (m.grounded ? kStepOffset : 0.f);
        Sweep down = Cast(pos, pos - btVector3(0, probe + kSkin, 0));
        grounded = down.hit && down.distance - kSkin <= probe;
        // A negative result lifts the capsule: ground at 0.05 raises it by 0.03 to restore the
        // skin. With no ground in reach it drops by `fall` alone, not by the longer probe.
        pos.setY(pos.y() - (grounded ? std::clamp(down.distance - kSkin, -kSkin, probe) : fall));
        // The step-up ended higher, but on something too steep with no flat ground beyond, so the
        // move is redone without a step. That second call has no rise and cannot come back here.
        // It sets `blocked` and `grounded` afresh, while `wall` keeps what was found before.
        if (grounded && risen > 0.f && pos.y() > start.y() + 1e-3f && down.normal.y() < kWalkableNormalY &&
            !FlatBeyond(down.point, horizontal))
            return Pass(m, start, motion, false, blocked, grounded, wall);
        return pos;
    }

    void Walk(Mover& m) {
        m.fall = m.grounded ? -1.f : m.fall - 9.81f * 0.02f;
        btVector3 motion = m.direction * (5.f * 0.02f) + btVector3(0, m.fall * 0.02f, 0);
        btVector3 start = m.object->getWorldTransform().getOrigin();
        // Everything below tests only the objects gathered here, so this has to come first.
        Gather(m, start, motion);
        Depenetrate(m, start);
        bool blocked = false, grounded = false, wall = false;
        btVector3 end = Pass(m, start, motion, false, blocked, grounded, wall);
        // The step-up starts over from `start`, not from where the first pass stopped. It is tried
        // only by a mover that stood on the ground after its last walk.
        if (blocked && m.grounded) end = Pass(m, start, motion, true, blocked, grounded, wall);
        m.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), end));
        // Lets the movers that walk later in this step find this one at its new place.
        m_world.updateSingleAabb(m.object.get());
        // Written last, since Pass still needs the state from the step before.
        m.grounded = grounded;
        if (wall) m.direction = btVector3(-m.direction.z(), 0, m.direction.x());
    }

    // A projectile's first touching contact with anything sends it off again.
    void Relaunch() {
        std::vector<std::pair<const void*, const void*>> touching;
        std::vector<btRigidBody*> hit;
        const int n = m_dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* manifold = m_dispatcher.getManifoldByIndexInternal(i);
            bool touches = false;
            // Bullet also keeps contact points of bodies that are close but apart, so a manifold
            // alone does not mean a touch.
            for (int k = 0; k < manifold->getNumContacts() && !touches; ++k)
                touches = manifold->getContactPoint(k).getDistance() <= 0.01f;
            if (!touches) continue;
            const void* a = manifold->getBody0();
            const void* b = manifold->getBody1();
            // Ordered by address, so a pair gives the same key whichever body the manifold lists
            // first.
            auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
            touching.push_back(key);
            // A pair that touched in the step before is not a new hit. A shot that newly touches
            // two things is listed twice and launched twice, the last launch deciding where it
            // goes.
            if (std::binary_search(m_touching.begin(), m_touching.end(), key)) continue;
            for (const btCollisionObject* o : {manifold->getBody0(), manifold->getBody1()})
                if (BareDynamic(o)) hit.push_back(const_cast<btRigidBody*>(btRigidBody::upcast(o)));
        }
        // The next step searches this list by halves, which needs it sorted.
        std::sort(touching.begin(), touching.end());
        m_touching.swap(touching);
        for (btRigidBody* body : hit) Launch(*body);
    }

    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    // Built from the four members above it, so they must stay declared before it; members are
    // created in the order of declaration and destroyed in reverse.
    btDiscreteDynamicsWorld m_world;
    BarePairFilter m_filter;
    // Bullet's height is the distance between the centres of the two end spheres, so the capsule
    // is 1 + 2 * 0.5 = 2 high and its centre is 1 above its foot.
    btCapsuleShape m_capsule{0.5f, 1.f};
    btSphereShape m_sphere{0.1f};
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_statics;
    std::vector<Mover> m_movers;
    std::vector<BareCandidate> m_candidates;  // of the move in progress
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<btTransform> m_poses;
    std::vector<std::pair<const void*, const void*>> m_touching;
    std::mt19937 m_random{11};
    std::uniform_real_distribution<float> m_u{-kArena + 2, kArena - 2}, m_angle{0.f, 6.2831853f};
};

void Baseline_BareBulletWorld(benchmark::State& state) {
    BareArena arena;
    for (auto _ : state) arena.Step();
    state.counters["share_of_20ms_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Counts only the CPU time of the calling thread, so waiting and work on other threads are left
// out. Only the difference between two readings has a meaning.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Both arenas in one process, one step of each per iteration in alternating
// order, each timed on this thread's CPU clock: the ratio holds while the
// machine's load comes and goes.
void Arena_AgainstBareBullet(benchmark::State& state) {
    std::mt19937 random(11);
    BuildArena(true, true, random);
    BareArena bare;
    double ours = 0, library = 0;
    bool oursFirst = true;
    auto timeOurs = [&] {
        double t0 = ThreadSeconds();
        Runtime::Get().Frame(0.02f);
        ours += ThreadSeconds() - t0;
    };
    auto timeBare = [&] {
        double t0 = ThreadSeconds();
        bare.Step();
        library += ThreadSeconds() - t0;
    };
    for (auto _ : state) {
        if (oursFirst) {
            timeOurs();
            timeBare();
        } else {
            timeBare();
            timeOurs();
        }
        oursFirst = !oursFirst;
    }
    double steps = static_cast<double>(state.iterations());
    // Seconds summed over all iterations become microseconds per step: 3 s over 1000 steps is
    // 3000.
    state.counters["engine_us"] = 1e6 * ours / steps;
    state.counters["bare_us"] = 1e6 * library / steps;
    // Gives 0 if the clock never moved during the library's steps, so nothing is divided by zero.
    state.counters["ratio"] = library > 0 ? ours / library : 0;
    Runtime::Reset();
}

}  // namespace

// The time the framework prints for this one covers both arenas' steps together; the separate
// figures are in its counters.
BENCHMARK(Arena_AgainstBareBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(Baseline_BareBulletWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(Arena_FullStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(Arena_MoversOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(Arena_ProjectilesOnly)->Unit(benchmark::kMicrosecond);
