// What each graphics level sets, and what it must leave alone.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/GraphicsQualityControl.h"
#include "engine/render/GraphicsSetting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualityLevel.h"
#include "engine/render/Screen.h"
#include "engine/render/SceneViewport.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {
struct QualityReset {
    ~QualityReset() { GraphicsQuality::Set(QualityLevel::High); }
};
}  // namespace

TEST(QualityLevel, NamesParseBothWaysAndAnythingElseIsRefused) {
    for (QualityChoice c : {QualityChoice::Auto, QualityChoice::Low, QualityChoice::Medium, QualityChoice::High})
        EXPECT_EQ(ParseQualityChoice(QualityChoiceName(c)), c);
    for (const char* bad : {"", "Low", "ultra", "auto ", "0"}) EXPECT_FALSE(ParseQualityChoice(bad)) << bad;
    EXPECT_FALSE(FixedLevel(QualityChoice::Auto));
    EXPECT_EQ(FixedLevel(QualityChoice::Medium), QualityLevel::Medium);
}

// Each level's settings: lower levels never cost more than higher ones.
TEST(QualityLevel, EachLevelSetsShadowsResolutionAndParticles) {
    struct Case {
        QualityLevel level;
        int shadowMap, taps;
        bool fullResolution;
    } cases[] = {{QualityLevel::High, 2048, 4, true},
                 {QualityLevel::Medium, 1024, 1, true},
                 {QualityLevel::Low, 0, 0, false}};
    for (const Case& c : cases) {
        const QualitySettings s = SettingsFor(c.level);
        EXPECT_EQ(s.shadowMapSize, c.shadowMap) << QualityLevelName(c.level);
        EXPECT_EQ(s.shadowTaps, c.taps) << QualityLevelName(c.level);
        EXPECT_EQ(s.renderScale >= 1.f, c.fullResolution) << QualityLevelName(c.level);
    }
    const QualitySettings high = SettingsFor(QualityLevel::High), medium = SettingsFor(QualityLevel::Medium),
                          low = SettingsFor(QualityLevel::Low);
    EXPECT_FLOAT_EQ(high.particleShare, 1.f);
    EXPECT_LT(low.particleShare, medium.particleShare);
    EXPECT_LT(medium.particleShare, 1.f);
    EXPECT_LE(low.pointLights, medium.pointLights);
    EXPECT_LE(medium.pointLights, high.pointLights);
    EXPECT_GT(low.renderScale, 0.4f) << "low still reads: not below about half the resolution";
}

// The level cuts the particles of purely visual effects, never those whose
// collisions are reported (the flame's: each reported hit deals damage).
TEST(QualityLevel, VisualParticlesAreCutButDamagingOnesNever) {
    QualityReset reset;
    TestRuntime rt;
    auto makeSystem = [](bool damaging) {
        GameObject* go = GameObject::Create(damaging ? "Flame" : "Smoke");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 100.f;
        ps->main.startSpeed = 0.f;
        ps->emission.rateOverTime = 100.f;
        ps->emission.bursts = {{0.f, 20}};
        ps->collision.enabled = damaging;
        ps->collision.collidesWith = 0;  // nothing to hit in the test: only the count matters
        return ps;
    };
    struct Counts {
        int visual, damaging;
    };
    auto emitted = [&](QualityLevel level) {
        GraphicsQuality::Set(level);
        ParticleSystem* smoke = makeSystem(false);
        ParticleSystem* flame = makeSystem(true);
        rt.Step();
        for (int i = 0; i < 60; ++i) {
            smoke->Simulate(1.f / 60.f);
            flame->Simulate(1.f / 60.f);
        }
        return Counts{smoke->particleCount(), flame->particleCount()};
    };
    const Counts high = emitted(QualityLevel::High), medium = emitted(QualityLevel::Medium),
                 low = emitted(QualityLevel::Low);
    EXPECT_NEAR(high.visual, 120, 2) << "a burst of 20 and a second at 100 a second";
    EXPECT_NEAR(medium.visual, 120 * SettingsFor(QualityLevel::Medium).particleShare, 3);
    EXPECT_NEAR(low.visual, 120 * SettingsFor(QualityLevel::Low).particleShare, 3);
    EXPECT_EQ(medium.damaging, high.damaging);
    EXPECT_EQ(low.damaging, high.damaging);
    GraphicsQuality::Set(QualityLevel::High);
    EXPECT_FLOAT_EQ(ParticleSystem::visualParticleShare(), 1.f) << "back to high restores every particle";
}

// A burst cut to the share keeps at least one particle, and a system's limit shrinks with it.
TEST(QualityLevel, CutEffectsNeverVanishAndKeepTheirLimit) {
    QualityReset reset;
    TestRuntime rt;
    GraphicsQuality::Set(QualityLevel::Low);
    GameObject* go = GameObject::Create("Spark");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 100.f;
    ps->main.loop = false;
    ps->main.maxParticles = 40;
    ps->emission.rateOverTime = 0.f;
    ps->emission.bursts = {{0.f, 1}};
    rt.Step();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 1) << "a one-particle burst still shows";
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), int(40 * SettingsFor(QualityLevel::Low).particleShare));
}

// The scene drawn smaller aims the same: a window point's ray through the
// camera lands on the world point that the scaled-down scene shows under that
// window point once scaled up.
TEST(QualityLevel, AReducedRenderScaleNeverMovesTheAim) {
    TestRuntime rt;
    Screen::SetSize(1280, 720);
    GameObject* go = GameObject::Create("Main Camera");
    auto* cam = go->AddComponent<Camera>();
    go->transform()->SetPosition({3, 25, -12});
    go->transform()->LookAt({3, 0, 2});
    rt.Step();
    const Matrix4x4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    for (float scale : {1.f, SettingsFor(QualityLevel::Low).renderScale, 0.5f}) {
        const auto [sw, sh] = SceneResolution(1280, 720, scale);
        const auto [vx, vy, vw, vh] = SceneViewport(*cam, sw, sh);
        for (Vector2 mouse : {Vector2(640, 360), Vector2(10, 700), Vector2(1270, 15), Vector2(900, 200)}) {
            const Ray ray = cam->ScreenPointToRay({mouse, 0});
            ASSERT_LT(ray.direction.y, 0.f);
            const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
            // Where the scaled scene draws that ground point, in its own pixels, then in the window's.
            const Vector4 clip = viewProj * Vector4(ground, 1.f);
            const Vector2 ndc = Vector2(clip) / clip.w;
            const Vector2 scenePixel(vx + (ndc.x * 0.5f + 0.5f) * float(vw), vy + (ndc.y * 0.5f + 0.5f) * float(vh));
            const Vector2 windowPixel = scenePixel * Vector2(1280.f / float(sw), 720.f / float(sh));
            EXPECT_NEAR(windowPixel.x, mouse.x, 0.5f) << "scale " << scale;
            EXPECT_NEAR(windowPixel.y, mouse.y, 0.5f) << "scale " << scale;
        }
    }
    EXPECT_EQ(SceneResolution(1280, 720, 0.6f), (std::array<int, 2>{768, 432}));
    EXPECT_EQ(SceneResolution(844, 390, 1.f), (std::array<int, 2>{844, 390}));
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST(QualityLevel, TheChoiceIsStoredWithTheSettings) {
    TestRuntime rt;
    PlayerPrefs::UseMemoryOnly();
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(GraphicsSetting::Stored(), QualityChoice::Auto) << "auto is the default";
    GraphicsSetting::Store(QualityChoice::Medium);
    EXPECT_EQ(PlayerPrefs::GetString(GraphicsSetting::kKey), "medium");
    EXPECT_EQ(GraphicsSetting::Stored(), QualityChoice::Medium);
    PlayerPrefs::SetString(GraphicsSetting::kKey, "shiny");
    EXPECT_EQ(GraphicsSetting::Stored(), QualityChoice::Auto) << "an unknown value reads as auto";
}

// The level follows Settings' choice from the next frame on; the command
// line's choice holds for the whole run whatever is stored.
TEST(QualityLevel, TheRunFollowsTheStoredChoiceUnlessTheCommandLineSetOne) {
    QualityReset reset;
    TestRuntime rt;
    PlayerPrefs::UseMemoryOnly();
    GraphicsSetting::Store(QualityChoice::Low);
    GraphicsQualityControl stored(std::nullopt, 60);
    EXPECT_EQ(GraphicsQuality::Current(), QualityLevel::Low);
    GraphicsSetting::Store(QualityChoice::Medium);
    stored.AfterFrame(1.0, 0.01, false, false);
    EXPECT_EQ(GraphicsQuality::Current(), QualityLevel::Medium);
    GraphicsSetting::Store(QualityChoice::Auto);
    stored.AfterFrame(1.1, 0.01, false, false);
    EXPECT_EQ(GraphicsQuality::Current(), QualityLevel::High) << "auto starts high";

    GraphicsQualityControl forRun(QualityChoice::Low, 60);
    GraphicsSetting::Store(QualityChoice::High);
    forRun.AfterFrame(1.2, 0.01, true, true);
    EXPECT_EQ(GraphicsQuality::Current(), QualityLevel::Low);
}
