// One physics step of an arena: 200 capsule movers that move every step and
// 1000 projectiles in flight among 200 static boxes, against the same bodies
// stepped in a bare Bullet world (the cost of the library alone).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kBoxes = 200;
constexpr int kMovers = 200;
constexpr int kProjectiles = 1000;
constexpr float kArena = 50.f;  // half size
constexpr int kProjectileLayer = 9;

// Walks in a straight line and turns when it bumps into something.
class Wanderer : public Component {
public:
    Vector3 direction{1, 0, 0};
    float fall = 0;
    void FixedUpdate() override {
        auto* cc = GetComponent<CharacterController>();
        fall = cc->isGrounded() ? -1.f : fall - 9.81f * 0.02f;
        cc->Move(direction * (5.f * 0.02f) + Vector3(0, fall * 0.02f, 0));
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        if (hit.normal.y < 0.5f) direction = Normalized(Vector3(-direction.z, 0, direction.x));
    }
};

// A pooled shot: on a hit it is sent off again from a new point.
class Shot : public Component {
public:
    std::mt19937* random = nullptr;
    void OnCollisionEnter(const Collision&) override { Launch(); }
    void Launch() {
        std::uniform_real_distribution<float> u(-kArena + 2, kArena - 2), angle(0.f, 6.2831853f);
        float a = angle(*random);
        transform()->SetPosition({u(*random), 1.f, u(*random)});
        GetComponent<Rigidbody>()->SetVelocity(Vector3(std::cos(a), 0, std::sin(a)) * 20.f);
    }
};

std::vector<Vector3> BoxPositions() {
    std::mt19937 r(7);
    std::uniform_real_distribution<float> u(-kArena + 3, kArena - 3);
    std::vector<Vector3> out;
    for (int i = 0; i < kBoxes; ++i) out.push_back({u(r), 1.f, u(r)});
    return out;
}

void BuildArena(bool movers, bool projectiles, std::mt19937& random) {
    Runtime::Reset();
    Log::SetConsoleLevel(engine::LogLevel::Off);
    auto box = [](const Vector3& at, const Vector3& size) {
        GameObject* go = GameObject::Create("box");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
    };
    box({0, -0.5f, 0}, {2 * kArena, 1, 2 * kArena});
    for (int s : {-1, 1}) {
        box({s * kArena, 2, 0}, {1, 4, 2 * kArena});
        box({0, 2, s * kArena}, {2 * kArena, 4, 1});
    }
    for (const Vector3& p : BoxPositions()) box(p, {2, 2, 2});
    Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
    std::uniform_real_distribution<float> u(-kArena + 2, kArena - 2), angle(0.f, 6.2831853f);
    if (movers)
        for (int i = 0; i < kMovers; ++i) {
            GameObject* go = GameObject::Create("mover");
            go->transform()->SetPosition({u(random), 0.1f, u(random)});
            go->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
            float a = angle(random);
            go->AddComponent<Wanderer>()->direction = Vector3(std::cos(a), 0, std::sin(a));
        }
    if (projectiles)
        for (int i = 0; i < kProjectiles; ++i) {
            GameObject* go = GameObject::Create("shot");
            go->SetLayer(kProjectileLayer);
            go->AddComponent<SphereCollider>()->SetRadius(0.1f);
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetUseGravity(false);
            rb->SetMass(0.1f);
            auto* shot = go->AddComponent<Shot>();
            shot->random = &random;
            shot->Launch();
        }
    for (int i = 0; i < 50; ++i) Runtime::Get().Frame(0.02f);  // settle into a steady state
}

void RunSteps(benchmark::State& state, bool movers, bool projectiles) {
    std::mt19937 random(11);
    BuildArena(movers, projectiles, random);
    for (auto _ : state) Runtime::Get().Frame(0.02f);  // a frame of exactly one fixed step
    state.counters["share_of_20ms_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}

void Arena_FullStep(benchmark::State& state) { RunSteps(state, true, true); }
void Arena_MoversOnly(benchmark::State& state) { RunSteps(state, true, false); }
void Arena_ProjectilesOnly(benchmark::State& state) { RunSteps(state, false, true); }

// The library alone: the same boxes and projectiles, and the movers as kinematic
// capsules teleported along their lines, stepped without any of our glue.
void Baseline_BareBulletWorld(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto addStatic = [&](const btVector3& at, const btVector3& half) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(o.get(), 1, -1);
        objects.push_back(std::move(o));
    };
    addStatic({0, -0.5f, 0}, {kArena, 0.5f, kArena});
    for (int s : {-1, 1}) {
        addStatic({s * kArena, 2, 0}, {0.5f, 2, kArena});
        addStatic({0, 2, s * kArena}, {kArena, 2, 0.5f});
    }
    for (const Vector3& p : BoxPositions()) addStatic({p.x, p.y, p.z}, {1, 1, 1});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> u(-kArena + 2, kArena - 2), angle(0.f, 6.2831853f);
    btCapsuleShape capsule(0.5f, 1.f);
    std::vector<btCollisionObject*> movers;
    std::vector<btVector3> dirs;
    for (int i = 0; i < kMovers; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&capsule);
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        o->setActivationState(DISABLE_DEACTIVATION);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(u(random), 1.1f, u(random))));
        world.addCollisionObject(o.get(), 2, -1);
        movers.push_back(o.get());
        float a = angle(random);
        dirs.emplace_back(std::cos(a), 0, std::sin(a));
        objects.push_back(std::move(o));
    }
    btSphereShape sphere(0.1f);
    btVector3 inertia;
    sphere.calculateLocalInertia(0.1f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kProjectiles; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0.1f, nullptr, &sphere, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(u(random), 1.f, u(random)));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        float a = angle(random);
        bodies.back()->setLinearVelocity(btVector3(std::cos(a), 0, std::sin(a)) * 20.f);
        world.addRigidBody(bodies.back().get(), 4, ~4);
        bodies.back()->setGravity(btVector3(0, 0, 0));
    }
    auto step = [&] {
        for (size_t i = 0; i < movers.size(); ++i) {
            btTransform t = movers[i]->getWorldTransform();
            t.setOrigin(t.getOrigin() + dirs[i] * 0.1f);
            if (std::fabs(t.getOrigin().x()) > kArena - 2 || std::fabs(t.getOrigin().z()) > kArena - 2) dirs[i] = -dirs[i];
            movers[i]->setWorldTransform(t);
        }
        world.stepSimulation(0.02f, 0, 0.02f);
    };
    for (int i = 0; i < 50; ++i) step();
    for (auto _ : state) step();
    state.counters["share_of_20ms_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
}

}  // namespace

BENCHMARK(Baseline_BareBulletWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(Arena_FullStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(Arena_MoversOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(Arena_ProjectilesOnly)->Unit(benchmark::kMicrosecond);
