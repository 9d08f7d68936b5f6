// Rendering data that game code uses in every run, with no GL context.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Screen.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

TEST(Camera, ScreenPointsAndRaysAgreeForBothProjections) {
    TestRuntime rt;
    // The centre values 640 and 360 below hold only at this size, so a test that changes the
    // screen must put it back.
    ASSERT_EQ(Screen::width(), 1280);
    ASSERT_EQ(Screen::height(), 720);
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        GameObject* go = GameObject::Create("Cam");
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->orthographicSize = 10;
        go->transform()->SetPosition({0, 20, -10});
        go->transform()->LookAt({0, 0, 0});
        rt.Step();
        // The point looked at is the screen centre, at its distance along the view.
        Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, 640.f, 1e-2f);
        EXPECT_NEAR(centre.y, 360.f, 1e-2f);
        // The camera is 20 up and 10 back from the origin, so the distance is sqrt(400 + 100),
        // about 22.36. The z of a screen point carries this depth in both projections, which is
        // what lets ScreenToWorldPoint undo WorldToScreenPoint below.
        EXPECT_NEAR(centre.z, std::sqrt(500.f), 1e-3f);
        // +X of the world shows right of centre, +Z (away from the camera) above it.
        EXPECT_GT(cam->WorldToScreenPoint({3, 0, 0}).x, 640.f);
        EXPECT_GT(cam->WorldToScreenPoint({0, 0, 3}).y, 360.f);
        // A ray through a point's screen position passes through the point.
        for (Vector3 p : {Vector3(4, 0, 3), Vector3(-7, 2, -1), Vector3(0.5f, -1, 9)}) {
            Vector3 s = cam->WorldToScreenPoint(p);
            Ray ray = cam->ScreenPointToRay(s);
            // The dot product is how far along the ray the point nearest to p lies, which is right
            // only for a direction of unit length.
            Vector3 closest = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
            EXPECT_LT(Distance(closest, p), 1e-3f);
            EXPECT_LT(Distance(cam->ScreenToWorldPoint(s), p), 1e-3f);
        }
        // Removed, with a step to carry it out, so that the second projection does not run beside
        // the first one's camera.
        Destroy(go);
        rt.Step();
    }
}

TEST(Camera, PixelSizesAreWholeOnAnyScreen) {
    TestRuntime rt;
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    const int most = std::numeric_limits<int>::max();
    struct Case {
        int width, height;
        float rectWidth;
        int pixelWidth, pixelHeight;
    };
    // Half of 1280 is 640. The largest int rounds up to 2^31 as a float, one more than an int can
    // hold, so the result has to be limited before it is converted back. A rect of no width still
    // gives one pixel, not zero.
    const Case cases[] = {
        {1280, 720, 0.5f, 640, 720},
        {most, most, 1.f, most, most},  // past int as a float: the largest int, not a wrapped one
        {most, 720, 0.f, 1, 720},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        cam->rect.width = c.rectWidth;
        EXPECT_EQ(cam->pixelWidth(), c.pixelWidth) << c.width << "x" << c.height;
        EXPECT_EQ(cam->pixelHeight(), c.pixelHeight) << c.width << "x" << c.height;
    }
    // The screen size outlasts the test, and others count on 1280 x 720.
    Screen::SetSize(1280, 720);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    TestRuntime rt;
    auto* other = GameObject::Create("Minimap")->AddComponent<Camera>();
    rt.Step();
    EXPECT_EQ(Camera::main(), other) << "without a tagged camera, the first one";
    GameObject* mainGo = GameObject::Create("Main");
    mainGo->SetTag("MainCamera");
    auto* main = mainGo->AddComponent<Camera>();
    rt.Step();
    EXPECT_EQ(Camera::main(), main);
    // No step follows, so main() must notice the disabled camera at once and fall back to the
    // untagged one.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
}

TEST(Renderer, OwnMaterialAndMeshCopiesLeaveTheSharedOnesAlone) {
    TestRuntime rt;
    auto shared = Material::CreateLit(Color::white(), "Crate");
    GameObject* a = Primitives::CreateObject(PrimitiveType::Cube);
    GameObject* b = Primitives::CreateObject(PrimitiveType::Cube);
    a->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    // The first call to material() gives this renderer its own copy of the shared material, and
    // later calls return that same copy. Colouring it must therefore leave both the shared
    // material and the other cube unchanged.
    Material* own = a->GetComponent<MeshRenderer>()->material();
    own->SetColor("_EmissionColor", Color::red());
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->material(), own) << "one copy, made once";
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color::black());
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial(), shared.get());

    // mesh() follows the same rule as material(): the colours go to a copy, while the cached cube
    // that other objects use stays without any.
    Mesh* mesh = a->GetComponent<MeshFilter>()->mesh();
    mesh->SetColors(std::vector<Color>(mesh->vertexCount(), Color::green()));
    EXPECT_TRUE(Primitives::Shared(PrimitiveType::Cube)->colors().empty());
    // Comparing the pointers also shows that the cache hands out one and the same cube mesh, not
    // an equal one made anew.
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh, Primitives::Shared(PrimitiveType::Cube));
}

TEST(Primitives, TrianglesFaceOutAndSizesAreTheUsualOnes) {
    const struct {
        PrimitiveType type;
        // Full extents, not half sizes. The plane has no height and the quad no depth, so those
        // sides are zero.
        Vector3 size;
    } cases[] = {{PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
                 {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
                 {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
    for (auto& c : cases) {
        auto m = Primitives::Create(c.type);
        SCOPED_TRACE(m->name());
        Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        // The renderer culls by winding: every face must wind toward its normals.
        const auto& v = m->vertices();
        const auto& n = m->normals();
        const auto& t = m->GetTriangles(0);
        ASSERT_EQ(t.size() % 3, 0u);
        // Counting gives one failure with a total for each shape instead of one for every bad
        // triangle.
        int wrong = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges points to the side the corners wind toward. Its dot
            // product with the sum of the three corner normals is positive when both agree; a
            // triangle without area gives zero and is counted as wrong too.
            Vector3 f = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (glm::dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.f) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

class Particles : public ::testing::Test {
protected:
    // One burst of 12 at time zero and no steady rate make the particle counts exact, and zero
    // speed keeps the particles in place. Tests change the fields they need before the first step.
    ParticleSystem* Make() {
        GameObject* go = GameObject::Create("Effect");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 1.f;
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 0.f;
        ps->emission.rateOverTime = 0.f;
        ps->emission.bursts = {{0.f, 12}};
        return ps;
    }
    TestRuntime rt;
};

TEST_F(Particles, ABurstLivesItsLifetimeAndTheSystemStopsAfterItsDuration) {
    ParticleSystem* ps = Make();
    rt.Step();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    // At 0.55 s the particles are past their 0.5 s lifetime but the system is within its 1 s
    // duration, so it is empty and still alive. The next 0.5 s brings the time to about 1.05 s,
    // past the duration.
    rt.StepSeconds(0.55f);
    EXPECT_EQ(ps->particleCount(), 0) << "startLifetime 0.5 s";
    EXPECT_TRUE(ps->IsAlive()) << "still within its duration";
    rt.StepSeconds(0.5f);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, StopLetsParticlesDieAndShowingTheObjectRestarts) {
    ParticleSystem* ps = Make();
    ps->main.loop = true;
    ps->emission.rateOverTime = 100.f;
    rt.StepSeconds(0.2f);
    // In 0.2 s a rate of 100 adds about 20 particles to the burst of 12, which shows that the
    // steady emission runs too.
    ASSERT_GT(ps->particleCount(), 12);
    // Stop ends emission only. The system loops, so without it new particles would keep coming;
    // after it, 0.6 s is enough for the youngest to outlive their 0.5 s.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive()) << "particles in flight finish";
    rt.StepSeconds(0.6f);
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    rt.Step();
    EXPECT_TRUE(ps->isEmitting()) << "play on awake starts it again";
    EXPECT_GE(ps->particleCount(), 12) << "from its first burst";
}

// A system's numbers follow the order systems start drawing in a run, not how
// many objects were made before it: a window makes some a headless match does
// not, and the flame's particles deal damage.
TEST_F(Particles, ASystemDrawsTheSameNumbersWhateverWasCreatedBeforeIt) {
    std::vector<std::vector<Vector3>> runs;
    for (int extra : {0, 5}) {
        // Puts the runtime back to the start of a run, so that in both passes the system is the
        // first to draw numbers and the extra objects are the only difference.
        rt.Restart();
        for (int i = 0; i < extra; ++i) GameObject::Create("Notice");
        ParticleSystem* ps = Make();
        // A speed between 1 and 4 and a cone shape make the velocities depend on random numbers.
        // With the fixed zero speed from Make the two runs would match whatever was drawn.
        ps->main.startSpeed = MinMaxCurve(1.f, 4.f);
        ps->shape.shapeType = ParticleSystemShapeType::Cone;
        rt.Step();
        std::vector<Vector3> velocities;
        for (const Particle& p : ps->particles()) velocities.push_back(p.velocity);
        runs.push_back(velocities);
    }
    ASSERT_EQ(runs[0].size(), 12u);
    // Guards the comparison below: two runs with all velocities alike would be equal without
    // proving anything.
    EXPECT_NE(runs[0][0], runs[0][1]) << "the burst spreads";
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(Particles, StopActionDestroysTheEffect) {
    ParticleSystem* ps = Make();
    ps->main.stopAction = ParticleSystemStopAction::Destroy;
    // The Ref outlives the object and can report its end, where the pointer ps must not be used
    // after the step.
    Ref<GameObject> effect(ps->gameObject());
    // By 1.2 s the 1 s duration is over and the burst has long died, so the system has stopped and
    // its action has run.
    rt.StepSeconds(1.2f);
    EXPECT_FALSE(effect.alive());
}

// Counts the particle collisions its object hears of.
struct CollisionCounter : Component {
    // Counts calls, not particles; last keeps just the name from the latest call.
    int hits = 0;
    std::string last;
    void OnParticleCollision(GameObject& other) override {
        ++hits;
        last = other.name();
    }
};

TEST_F(Particles, CollisionsReachBothObjectsOncePerFrame) {
    GameObject* wall = GameObject::Create("Wall");
    // At speed 10 the particles cover the 2 units to the wall in about 0.2 s, well within the 0.5
    // s played.
    wall->transform()->SetPosition({0, 0, 2});
    wall->transform()->SetLocalScale({4, 4, 0.5f});
    wall->AddComponent<BoxCollider>();
    auto* wallHits = wall->AddComponent<CollisionCounter>();

    ParticleSystem* ps = Make();
    ps->main.startSpeed = 10.f;
    ps->main.startLifetime = 2.f;
    // No spread and a tiny radius keep the particles together so that all twelve reach the wall in
    // the same frame. Arriving over several frames, they would cause more than one report.
    ps->shape.angle = 0.f;
    ps->shape.radius = 0.01f;
    ps->collision.enabled = true;
    ps->collision.bounce = 0.f;
    // The first hit takes the whole lifetime, so a particle dies there and cannot touch the wall
    // again in a later frame and raise the count.
    ps->collision.lifetimeLoss = 1.f;
    auto* emitterHits = ps->gameObject()->AddComponent<CollisionCounter>();
    rt.StepSeconds(0.5f);
    EXPECT_EQ(wallHits->hits, 1) << "twelve particles, one frame, one report";
    EXPECT_EQ(wallHits->last, "Effect");
    // The emitter hears of the hit as well as the wall, and each is given the other object's name.
    EXPECT_EQ(emitterHits->hits, 1);
    EXPECT_EQ(emitterHits->last, "Wall");
    EXPECT_EQ(ps->particleCount(), 0) << "they lost their whole lifetime at the wall";
}

}  // namespace
