// Draws a small scene offscreen with the real GL backend and checks the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 180;
    void SetUp() override {
        // The offscreen driver needs no display; an explicit SDL_VIDEODRIVER still wins.
        WindowOptions o;
        o.width = W, o.height = H, o.hidden = true, o.preferOffscreen = true;
        std::string error;
        window = Window::Create(o, &error);
#ifdef __EMSCRIPTEN__
        // The web build's tests run under node, which has no canvas: the
        // window is refused there, and the browser test draws the game.
        ASSERT_FALSE(window) << "a window under node?";
        GTEST_SKIP() << "no canvas under node (the browser test draws the game): " << error;
#endif
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << error;
        renderer = std::make_unique<GLRenderer>();
        ASSERT_TRUE(renderer->Initialize(&error)) << error;
        Screen::SetSize(W, H);
    }
    void TearDown() override {
        GraphicsQuality::Set(QualityLevel::High);
        renderer.reset();
        window.reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    std::vector<uint8_t> Draw() {
        rt.Step();  // wakes components (cameras and renderers register when enabled)
        renderer->BeginFrame(W, H);
        renderer->Render(W, H);
        auto px = renderer->ReadPixels(W, H);
        // TOPDOWN_TEST_PICTURES=<dir> keeps the pictures for a look when a check fails.
        if (const char* dir = std::getenv("TOPDOWN_TEST_PICTURES"))
            PngWriter::Write(
                std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png", W, H,
                px);
        return px;
    }
    static Pixel At(const std::vector<uint8_t>& px, int x, int yFromTop) {
        const uint8_t* p = &px[(static_cast<size_t>(yFromTop) * W + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Camera* MakeCamera(const Color& background) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }
    // A sun straight down with hard shadows over a white floor, and a green
    // roof 2 m up that shades the floor under it.
    Light* SunOverFloorAndRoof() {
        GameObject* sun = GameObject::Create("Sun");
        auto* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;
        light->shadows = LightShadows::Hard;
        sun->transform()->SetRotation(Euler(90, 0, 0));  // straight down
        GameObject* floor = Primitives::CreateObject(PrimitiveType::Plane, "Floor");
        floor->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateLit(Color::white()));
        GameObject* roof = Primitives::CreateObject(PrimitiveType::Cube, "Roof");
        roof->transform()->SetPosition({0, 2, 0});
        roof->transform()->SetLocalScale({2, 0.2f, 2});
        roof->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateLit(Color::green()));
        return light;
    }
    TestRuntime rt;
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(OffscreenRender, RedBoxAppearsWhereTheCameraLooks) {
    MakeCamera(Color(0.1f, 0.1f, 0.3f));
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    sun->transform()->SetRotation(Euler(50, 30, 0));
    // A red box 5 units ahead, shifted right: it must show right of centre and nowhere on the left.
    GameObject* box = Primitives::CreateObject(PrimitiveType::Cube, "Box");
    box->transform()->SetPosition({1.2f, 0, 5});
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateUnlit(Color::red()));

    auto px = Draw();
    Vector3 s = Camera::main()->WorldToScreenPoint(box->transform()->position());
    Pixel centre = At(px, int(s.x), H - 1 - int(s.y));
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    EXPECT_GT(s.x, W / 2.f);
    // Left third: background only.
    Pixel left = At(px, W / 6, H / 2);
    EXPECT_NEAR(left.r, 26, 3);
    EXPECT_NEAR(left.b, 77, 3);
    // Not blank: red covers a sizeable part of the picture, not a stray pixel.
    int red = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Pixel p = At(px, x, y);
            red += p.r > 200 && p.g < 40 && p.b < 40;
        }
    EXPECT_GT(red, W * H / 50);
}

TEST_F(OffscreenRender, LightingShadowsAndCullingMask) {
    Camera* cam = MakeCamera(Color::black());
    cam->transform()->SetPosition({0, 10, -6});
    cam->transform()->LookAt({0, 0, 0});
    Light* light = SunOverFloorAndRoof();
    light->intensity = 1.f;
    // On a layer the camera does not draw: it still casts no colour of its own.
    GameObject* hidden = Primitives::CreateObject(PrimitiveType::Cube, "Hidden");
    hidden->SetLayer(5);
    hidden->transform()->SetPosition({3, 0.5f, 0});
    hidden->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateUnlit(Color::blue()));
    cam->cullingMask = ~(1 << 5);

    auto px = Draw();
    auto screen = [&](Vector3 w) {
        Vector3 s = cam->WorldToScreenPoint(w);
        return At(px, int(s.x), H - 1 - int(s.y));
    };
    Pixel lit = screen({-3.5f, 0, -1.f});
    Pixel shaded = screen({0, 0, -0.9f});  // under the roof, seen past its front edge
    EXPECT_GT(lit.r, 200) << "sunlit floor";
    EXPECT_LT(shaded.r, lit.r - 80) << "the roof's shadow darkens the floor below it";
    Pixel where = screen({3, 0.5f, 0});
    EXPECT_LT(where.b - where.r, 60) << "the hidden layer is not drawn";
}

// Each graphics level draws the sun's shadows with its own map (one
// hardware-filtered tap at medium still shades), or none at low, where the
// scene is drawn smaller and scaled up to the whole frame.
TEST_F(OffscreenRender, EachGraphicsLevelDrawsItsShadowsAndResolution) {
    Camera* cam = MakeCamera(Color(0.1f, 0.1f, 0.4f));
    cam->transform()->SetPosition({0, 10, -6});
    cam->transform()->LookAt({0, 0, 0});
    Light* light = SunOverFloorAndRoof();
    light->shadowStrength = 1.f;
    struct Case {
        QualityLevel level;
        int shadowMap, sceneWidth;
        bool shaded;
    } cases[] = {{QualityLevel::High, 2048, W, true},
                 {QualityLevel::Medium, 1024, W, true},
                 {QualityLevel::Low, 0, int(std::lround(W * SettingsFor(QualityLevel::Low).renderScale)), false}};
    for (const Case& c : cases) {
        GraphicsQuality::Set(c.level);
        auto px = Draw();
        auto screen = [&](Vector3 w) {
            Vector3 s = cam->WorldToScreenPoint(w);
            return At(px, int(s.x), H - 1 - int(s.y));
        };
        const char* name = QualityLevelName(c.level).data();
        EXPECT_EQ(renderer->stats().shadowMapSize, c.shadowMap) << name;
        EXPECT_EQ(renderer->stats().sceneWidth, c.sceneWidth) << name;
        const Pixel lit = screen({-3.5f, 0, -1.f}), under = screen({0, 0, -0.9f});
        EXPECT_GT(lit.r, 200) << name << ": the sunlit floor, also in a scaled-up frame";
        if (c.shaded) EXPECT_LT(under.r, lit.r - 80) << name << ": the roof shades the floor";
        else EXPECT_GT(under.r, lit.r - 20) << name << ": no shadows";
        // The scaled-up scene fills the frame to its far corner: floor or the camera's blue, never the frame's black.
        const Pixel corner = At(px, W - 1, 0);
        EXPECT_GT(std::max({corner.r, corner.g, corner.b}), 40) << name;
    }
}

// A merged mesh far larger than the view is drawn in chunks, and only the
// chunks in view are drawn: the picture is the same floor across the frame.
TEST_F(OffscreenRender, ALargeMeshDrawsOnlyItsChunksInView) {
    Camera* cam = MakeCamera(Color::black());
    cam->transform()->SetPosition({0, 12, 0});
    cam->transform()->SetRotation(Euler(90, 0, 0));
    // A 120 x 120 floor of 2 x 2 tiles in one mesh.
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<uint32_t> tri;
    const int tiles = 60;
    for (int z = 0; z <= tiles; ++z)
        for (int x = 0; x <= tiles; ++x) {
            v.emplace_back(float(x * 2 - tiles), 0.f, float(z * 2 - tiles));
            n.emplace_back(0, 1, 0);
        }
    auto at = [&](int x, int z) { return uint32_t(z * (tiles + 1) + x); };
    for (int z = 0; z < tiles; ++z)
        for (int x = 0; x < tiles; ++x)
            for (uint32_t i : {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)})
                tri.push_back(i);
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetTriangles(tri, 0);
    mesh->RecalculateBounds();
    GameObject* floor = GameObject::Create("Arena");
    floor->AddComponent<MeshFilter>()->sharedMesh = mesh;
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateUnlit(Color::red()));
    auto px = Draw();
    EXPECT_GT(renderer->stats().culled, 20) << "most chunks lie outside the view";
    EXPECT_GE(renderer->stats().drawCalls, 2);
    EXPECT_LT(renderer->stats().drawCalls, 12);
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {W / 2, H / 2}})
        EXPECT_GT(At(px, x, y).r, 200) << "the floor reaches " << x << ", " << y;
}

// The shadow map leaves out what cannot shade the picture, but not the
// pillars out of view whose shadows fall into it (one mesh, so one instanced
// draw: each must land at its own place). Two effects with their own
// materials share one upload of particles and each shows its own colour.
TEST_F(OffscreenRender, ShadowsFromOutsideThePictureAndEveryEffectShow) {
    Camera* cam = MakeCamera(Color::black());
    cam->transform()->SetPosition({0, 12, 0});
    cam->transform()->SetRotation(Euler(90, 0, 0));  // straight down, +x to the right
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::Hard;
    light->shadowStrength = 1.f;
    sun->transform()->SetRotation(Euler(45, 90, 0));  // from the west (-x), 45 degrees up
    auto white = Material::CreateLit(Color::white());
    GameObject* floor = Primitives::CreateObject(PrimitiveType::Plane, "Floor");
    floor->transform()->SetLocalScale({6, 1, 6});
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(white);
    floor->GetComponent<MeshRenderer>()->castShadows = false;
    auto box = [&](const Vector3& at, const Vector3& size) {
        GameObject* go = Primitives::CreateObject(PrimitiveType::Cube, "Box");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(size);
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(white);
    };
    // The floor's half width in view.
    const float halfWidth = 12.f * std::tan(Deg2Rad(cam->fieldOfView * 0.5f)) * float(W) / float(H);
    // Pillars 4 high just past the left edge: their shadows reach 3.5 units into the picture.
    box({-halfWidth - 1.f, 2.f, 0}, {1, 4, 1});
    box({-halfWidth - 1.f, 2.f, 2.f}, {1, 4, 1});
    // A crate far from the view, low, with the sun behind it: its shadow stays far away.
    box({-25.f, 0.25f, 20.f}, {0.5f, 0.5f, 0.5f});

    auto effect = [&](const Vector3& at, const Color& colour) {
        GameObject* go = GameObject::Create("Effect");
        go->transform()->SetPosition(at);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1e6f;
        ps->main.startSpeed = 0.f;
        ps->main.startSize = 1.5f;
        ps->shape.radius = 0.f;
        ps->emission.rateOverTime = 0.f;
        ps->renderer.material = Material::CreateEffect(colour, false, "Spark");
        return ps;
    };
    ParticleSystem* red = effect({-1.5f, 1.f, 3.f}, Color::red());
    ParticleSystem* blue = effect({1.5f, 1.f, 3.f}, Color::blue());
    rt.Step();
    red->Emit(3);
    blue->Emit(3);

    auto px = Draw();
    auto screen = [&](Vector3 w) {
        Vector3 s = cam->WorldToScreenPoint(w);
        return At(px, int(s.x), H - 1 - int(s.y));
    };
    EXPECT_EQ(renderer->stats().shadowCasters, 2) << "only the pillars' shadows can reach the picture";
    const Pixel lit = screen({-halfWidth + 1.5f, 0, -3.f});
    EXPECT_GT(lit.r, 150) << "sunlit floor";
    for (float z : {0.f, 2.f})
        EXPECT_LT(screen({-halfWidth + 1.5f, 0, z}).r, lit.r - 60)
            << "the pillar at z " << z << " shades the floor in view";
    EXPECT_GT(screen({-halfWidth + 1.5f, 0, 1.f}).r, lit.r - 20) << "lit between the two shadows";
    const Pixel r = screen({-1.5f, 1.f, 3.f}), b = screen({1.5f, 1.f, 3.f});
    EXPECT_GT(r.r, r.b + 60) << "the red effect";
    EXPECT_GT(b.b, b.r + 60) << "the blue effect";
}

// Boxes drawn one after another each show their own material, and a material
// changed between frames shows its new colour in the next one (the renderer
// keeps what it last set and must notice every difference).
TEST_F(OffscreenRender, EachDrawShowsItsOwnMaterialAndChangesShowNextFrame) {
    Camera* cam = MakeCamera(Color::black());
    cam->transform()->SetPosition({0, 0, -6});
    auto solid = [](const Color& c) {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetPixel(0, 0, c);
        t->Apply();
        return t;
    };
    auto red = Material::CreateUnlit(Color::white(), "Red");
    red->SetMainTexture(solid(Color::red()));
    auto blue = red->Clone();  // a copy with its own texture slot
    blue->SetMainTexture(solid(Color::blue()));
    auto tinted = Material::CreateUnlit(Color::white(), "Tinted");
    tinted->SetColor("_TintColor", Color::green());
    // Same picture as the red one, different state: half see-through and both faces drawn, so
    // the back face shows through the front (three quarters red on black).
    auto doubled = red->Clone();
    doubled->doubleSided = true;
    doubled->blend = BlendMode::Transparent;
    doubled->SetColor(Color(1, 1, 1, 0.5f));
    const std::shared_ptr<Material> materials[] = {red, blue, tinted, red, doubled};
    const float xs[] = {-4.f, -2.f, 0.f, 2.f, 4.f};
    for (int i = 0; i < 5; ++i) {
        GameObject* box = Primitives::CreateObject(PrimitiveType::Cube, "Box");
        box->transform()->SetPosition({xs[i], 0, 2});
        box->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[i]);
    }
    auto colourAt = [&](const std::vector<uint8_t>& px, float x) {
        Vector3 s = cam->WorldToScreenPoint({x, 0, 1.5f});
        return At(px, int(s.x), H - 1 - int(s.y));
    };
    struct Expected {
        int r, g, b;
    };
    auto expectColours = [&](const std::vector<uint8_t>& px, const Expected(&want)[5], const char* frame) {
        for (int i = 0; i < 5; ++i) {
            Pixel p = colourAt(px, xs[i]);
            EXPECT_NEAR(p.r, want[i].r, 12) << frame << ", box " << i;
            EXPECT_NEAR(p.g, want[i].g, 12) << frame << ", box " << i;
            EXPECT_NEAR(p.b, want[i].b, 12) << frame << ", box " << i;
        }
    };
    expectColours(Draw(), {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {191, 0, 0}}, "first frame");

    red->SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f));
    tinted->SetColor("_TintColor", Color::blue());
    blue->SetMainTextureScale({2, 2});  // a scaled solid texture looks the same
    expectColours(Draw(), {{128, 0, 0}, {0, 0, 255}, {0, 0, 255}, {128, 0, 0}, {191, 0, 0}}, "after the changes");
}

// Floor markers lie exactly on the floor. Seen from the match camera's height and angle, over two
// frames a step apart, every pixel of a marker shows the marker, and a marker with a higher bias
// covers a lower one where they overlap.
TEST_F(OffscreenRender, DecalsOnTheFloorNeverFlickerAgainstIt) {
    Camera* cam = MakeCamera(Color::black());
    cam->fieldOfView = 50.f;
    GameObject* floor = Primitives::CreateObject(PrimitiveType::Plane, "Floor");
    floor->transform()->SetLocalScale({6, 1, 6});
    floor->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateUnlit(Color(0.5f, 0.5f, 0.5f)));
    auto marker = [](const char* name, const Vector3& at, const Color& color, int bias, bool transparent) {
        GameObject* go = Primitives::CreateObject(PrimitiveType::Plane, name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({0.8f, 1, 0.8f});
        auto m = transparent ? Material::CreateEffect(color, false) : Material::CreateUnlit(color);
        m->depthBias = bias;
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
        return go;
    };
    marker("Zone", {-6, 0, 4}, Color(1, 0, 0, 0.9f), 1, true);
    marker("Low", {5, 0, 4}, Color(0, 0, 1, 1), 1, false);
    marker("High", {8, 0, 4}, Color(0, 1, 0, 1), 2, false);

    for (float shift : {0.f, 0.37f}) {  // the camera a little further on: the flicker of coplanar faces moves with it
        cam->transform()->SetPosition({shift, 19, -15 + shift});
        cam->transform()->LookAt({shift, 0, shift});
        auto px = Draw();
        auto screen = [&](Vector3 w) {
            Vector3 s = cam->WorldToScreenPoint(w);
            return At(px, int(s.x), H - 1 - int(s.y));
        };
        int zoneMisses = 0, lowMisses = 0, overlapMisses = 0, samples = 0;
        for (float x = -3.5f; x <= 3.5f; x += 0.25f)
            for (float z = -3.5f; z <= 3.5f; z += 0.25f) {
                ++samples;
                Pixel zone = screen({-6 + x, 0, 4 + z});
                zoneMisses += !(zone.r > 200 && zone.g < 60);
                Pixel low = screen({5 + x * 0.5f - 1.f, 0, 4 + z});  // x from 2.25 to 5.75: blue only left of 4
                if (5 + x * 0.5f - 1.f < 3.8f) lowMisses += !(low.b > 200 && low.g < 60);
                Pixel overlap = screen({6.f + x * 0.25f, 0, 4 + z});  // x from 5.1 to 6.9: both, the higher on top
                overlapMisses += !(overlap.g > 200 && overlap.b < 60);
            }
        EXPECT_EQ(zoneMisses, 0) << "of " << samples << ", camera shift " << shift;
        EXPECT_EQ(lowMisses, 0) << "camera shift " << shift;
        EXPECT_EQ(overlapMisses, 0) << "camera shift " << shift;
    }
}

}  // namespace
