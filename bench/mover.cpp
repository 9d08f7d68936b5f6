// The character mover against Bullet's own kinematic character controller:
// the same capsule walks the same static level (the arena's floor, walls,
// buildings, low walls, a kerb and a ramp, and optionally the camera zones, the
// big triggers the player is always inside) with the same sequence of inputs,
// one step of each in turn, each step timed on this thread's CPU clock.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <time.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr float kRadius = 0.45f;  // the player's capsule
constexpr float kHeight = 1.9f;
constexpr float kStepOffset = 0.35f;
constexpr float kSkin = 0.05f;
constexpr float kWalkSpeed = 6.f;
constexpr float kGravity = -30.f;
constexpr float kMaxFall = 15.f;
constexpr float kJumpSpeed = 11.f;
constexpr int kZoneLayer = 2;

struct LevelBox {
    Vector3 center, size;
    float tiltDegrees = 0;  // about z
    bool trigger = false;
};

std::vector<LevelBox> Level(bool zones) {
    std::vector<LevelBox> level = {
        {{0, -0.5f, 0}, {60, 1, 60}},
        {{0, 1.5f, 30}, {60, 3, 1}},
        {{0, 1.5f, -30}, {60, 3, 1}},
        {{30, 1.5f, 0}, {1, 3, 60}},
        {{-30, 1.5f, 0}, {1, 3, 60}},
        {{-19, 2.5f, 4}, {8, 5, 12}},
        {{19, 3, -3}, {8, 6, 10}},
        {{2, 2, 21}, {14, 4, 6}},
        {{-8, 0.6f, -14}, {8, 1.2f, 1}},
        {{9, 0.6f, 13}, {1, 1.2f, 8}},
        {{-3, 1.25f, 3}, {3, 2.5f, 3}},
        {{0, 0.1f, -6}, {10, 0.2f, 2}},         // a kerb, climbed as a step
        {{8, 0.75f, -20}, {1.9f, 1.5f, 4.5f}},  // parked cars
        {{-12, 0.75f, 20}, {1.9f, 1.5f, 4.5f}},
        {{12, -0.3f, 2}, {8, 1, 6}, 25.f},  // a ramp rising to the west
    };
    if (zones) {
        auto zone = [&](Vector3 min, Vector3 max) { level.push_back({(min + max) * 0.5f, max - min, 0.f, true}); };
        zone({-23, -1, -18}, {14, 6, 16});
        zone({-30, -1, -30}, {30, 6, -18});
        zone({-30, -1, -18}, {-23, 6, 30});
        zone({14, -1, -18}, {30, 6, 30});
        zone({-23, -1, 16}, {14, 6, 30});
    }
    return level;
}

// The inputs of one step: where the stick points, and whether jump was pressed.
struct Input {
    Vector3 walk;
    bool jump;
};

std::vector<Input> Inputs(int steps) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> angle(0.f, 6.2831853f), hold(0.5f, 3.f);
    std::vector<Input> out;
    Vector3 heading(1, 0, 0);
    int turnAt = 0;
    for (int i = 0; i < steps; ++i) {
        if (i == turnAt) {
            float a = angle(random);
            heading = (random() % 8 == 0) ? Vector3(0) : Vector3(std::cos(a), 0, std::sin(a));  // sometimes stands
            turnAt = i + static_cast<int>(hold(random) / kDt);
        }
        out.push_back({heading * (kWalkSpeed * kDt), random() % 100 == 0});
    }
    return out;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Our mover, moved as the player's movement moves it: the walk, then its own
// vertical speed (gravity to a fall limit, jumps), one Move each.
class OurMover {
public:
    explicit OurMover(bool zones) {
        Runtime::Reset();
        Log::SetConsoleLevel(engine::LogLevel::Off);
        for (const LevelBox& b : Level(zones)) {
            GameObject* go = engine::CreateObject(b.trigger ? "zone" : "block");
            engine::TransformOf(go)->SetPositionAndRotation(b.center, AngleAxis(b.tiltDegrees, Vec3::forward));
            if (b.trigger) engine::SetLayer(go, kZoneLayer);
            auto* box = engine::AddComponent<BoxCollider>(go);
            box->SetSize(b.size);
            box->SetIsTrigger(b.trigger);
        }
        GameObject* player = engine::CreateObject("player");
        engine::TransformOf(player)->SetPosition({0, 0.2f, -10});
        m_cc = engine::AddComponent<CharacterController>(player);
        m_cc->SetRadius(kRadius);
        m_cc->SetHeight(kHeight);
        m_cc->SetCenter({0, kHeight * 0.5f, 0});
        m_cc->SetStepOffset(kStepOffset);
        m_cc->SetSkinWidth(kSkin);
        Runtime::Get().Frame(kDt);
    }
    ~OurMover() { Runtime::Reset(); }
    Vector3 position() const { return m_cc->transform()->position(); }
    bool grounded() const { return m_cc->isGrounded(); }

    // Returns the seconds the moves took; the frame after them is not counted.
    double Step(const Input& in) {
        if (in.jump && m_cc->isGrounded()) m_fallSpeed = kJumpSpeed;
        double t0 = ThreadSeconds();
        m_cc->Move(in.walk);
        if (m_fallSpeed >= -kMaxFall) m_fallSpeed += kGravity * kDt;
        m_cc->Move(Vector3(0, m_fallSpeed * kDt, 0));
        double spent = ThreadSeconds() - t0;
        Runtime::Get().Frame(kDt);  // contact delivery, as in the game
        return spent;
    }

private:
    CharacterController* m_cc = nullptr;
    float m_fallSpeed = 0;
};

// btKinematicCharacterController on a ghost object in a bare Bullet world with
// the same boxes, told the same walk and jumps (it falls by its own gravity).
class BulletMover {
public:
    explicit BulletMover(bool zones)
        : m_dispatcher(&m_config), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
        m_broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&m_ghostPairs);
        for (const LevelBox& b : Level(zones)) {
            m_shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(m_shapes.back().get());
            btQuaternion q(btVector3(0, 0, 1), Deg2Rad(b.tiltDegrees));
            o->setWorldTransform(btTransform(q, btVector3(b.center.x, b.center.y, b.center.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (b.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            m_world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
            m_statics.push_back(std::move(o));
        }
        m_ghost.setCollisionShape(&m_capsule);
        m_ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        m_ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.2f + kHeight * 0.5f, -10)));
        m_world.addCollisionObject(&m_ghost, btBroadphaseProxy::CharacterFilter, btBroadphaseProxy::AllFilter);
        m_kcc = std::make_unique<btKinematicCharacterController>(&m_ghost, &m_capsule, kStepOffset, btVector3(0, 1, 0));
        m_kcc->setMaxSlope(Deg2Rad(45.f));
        m_kcc->setGravity(btVector3(0, kGravity, 0));
        m_kcc->setFallSpeed(kMaxFall);
        m_kcc->setJumpSpeed(kJumpSpeed);
        m_broadphase.calculateOverlappingPairs(&m_dispatcher);
    }
    ~BulletMover() {
        m_world.removeCollisionObject(&m_ghost);
        for (auto& o : m_statics) m_world.removeCollisionObject(o.get());
    }

    Vector3 position() const {
        const btVector3& p = m_ghost.getWorldTransform().getOrigin();
        return {p.x(), p.y() - kHeight * 0.5f, p.z()};
    }
    bool grounded() const { return m_kcc->onGround(); }

    double Step(const Input& in) {
        double t0 = ThreadSeconds();
        if (in.jump && m_kcc->onGround()) m_kcc->jump();
        m_kcc->setWalkDirection(btVector3(in.walk.x, in.walk.y, in.walk.z));
        m_kcc->updateAction(&m_world, kDt);
        double spent = ThreadSeconds() - t0;
        m_broadphase.calculateOverlappingPairs(&m_dispatcher);  // as a world step would, for its ghost's pairs
        return spent;
    }

private:
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    btGhostPairCallback m_ghostPairs;
    btCapsuleShape m_capsule{kRadius, kHeight - 2 * kRadius};
    btPairCachingGhostObject m_ghost;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_statics;
    std::unique_ptr<btKinematicCharacterController> m_kcc;
};

// Arg: 1 with the camera zones, 0 without. A "move" is one step of the character's
// motion: our mover's walk and fall (two Move calls), Bullet's one updateAction.
void Mover_AgainstBulletKinematic(benchmark::State& state) {
    const bool zones = state.range(0) != 0;
    const std::vector<Input> inputs = Inputs(6000);
    auto ours = std::make_unique<OurMover>(zones);
    auto bullet = std::make_unique<BulletMover>(zones);
    double oursSeconds = 0, bulletSeconds = 0;
    size_t i = 0;
    int64_t moves = 0;
    // How far each walked and how often each stood: both must really walk the level.
    double oursWalked = 0, bulletWalked = 0, oursGrounded = 0, bulletGrounded = 0;
    auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };
    for (auto _ : state) {
        const Input& in = inputs[i];
        const Vector3 oursFrom = ours->position(), bulletFrom = bullet->position();
        // Alternating which goes first, so that neither always finds the caches warm.
        if (i % 2 == 0) {
            oursSeconds += ours->Step(in);
            bulletSeconds += bullet->Step(in);
        } else {
            bulletSeconds += bullet->Step(in);
            oursSeconds += ours->Step(in);
        }
        ++moves;
        oursWalked += Distance(flat(oursFrom), flat(ours->position()));
        bulletWalked += Distance(flat(bulletFrom), flat(bullet->position()));
        oursGrounded += ours->grounded();
        bulletGrounded += bullet->grounded();
        if (++i == inputs.size()) {  // the walk again from the start
            i = 0;
            ours.reset();
            ours = std::make_unique<OurMover>(zones);
            bullet = std::make_unique<BulletMover>(zones);
        }
    }
    const double n = static_cast<double>(moves);
    state.counters["ours_us_per_move"] = 1e6 * oursSeconds / n;
    state.counters["bullet_us_per_move"] = 1e6 * bulletSeconds / n;
    state.counters["ours_walked_m"] = oursWalked;
    state.counters["bullet_walked_m"] = bulletWalked;
    state.counters["ours_grounded"] = oursGrounded / n;
    state.counters["bullet_grounded"] = bulletGrounded / n;
    state.counters["ratio"] = bulletSeconds > 0 ? oursSeconds / bulletSeconds : 0;
}

}  // namespace

BENCHMARK(Mover_AgainstBulletKinematic)->Arg(0)->Arg(1)->Iterations(12000)->Unit(benchmark::kMicrosecond);
