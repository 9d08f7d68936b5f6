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
    } cases[] = {
        {QualityLevel::High, 2048, 4, true}, {QualityLevel::Medium, 1024, 1, true}, {QualityLevel::Low, 0, 0, false}};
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

// Lower levels draw a share of purely visual effects' particles, the same
// ones through their lives, never fewer of those whose collisions are
// reported (the flame's: each reported hit deals damage); every particle is
// simulated at every level, so the match plays the same.
TEST(QualityLevel, VisualParticlesAreDrawnInPartButDamagingOnesWhole) {
    QualityReset reset;
    TestRuntime rt;
    auto makeSystem = [](bool damaging) {
        GameObject* go = GameObject::Create(damaging ? "Flame" : "Smoke");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1.5f;
        ps->main.startSpeed = 0.f;
        ps->emission.rateOverTime = 100.f;
        ps->emission.bursts = {{0.f, 1}};
        ps->collision.enabled = damaging;
        ps->collision.collidesWith = 0;  // nothing to hit in the test: only the count matters
        return ps;
    };
    struct Counts {
        int alive, drawn;
        bool sameDrawnThroughLife;
    };
    auto count = [](const ParticleSystem& ps) {
        int drawn = 0;
        for (const Particle& p : ps.particles()) drawn += ps.IsDrawn(p);
        return drawn;
    };
    auto played = [&](QualityLevel level, bool damaging) {
        GraphicsQuality::Set(level);
        ParticleSystem* ps = makeSystem(damaging);
        rt.Step();
        for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60.f);
        // A particle drawn now is drawn until it dies, one hidden stays hidden (no flicker).
        std::vector<std::pair<uint32_t, bool>> before;
        for (const Particle& p : ps->particles()) before.emplace_back(p.serial, ps->IsDrawn(p));
        ps->Simulate(1.f / 60.f);
        bool same = true;
        for (const Particle& p : ps->particles())
            for (const auto& [serial, drawn] : before)
                if (serial == p.serial && drawn != ps->IsDrawn(p)) same = false;
        return Counts{ps->particleCount(), count(*ps), same};
    };
    const Counts high = played(QualityLevel::High, false);
    ASSERT_GT(high.alive, 100);
    EXPECT_EQ(high.drawn, high.alive);
    for (QualityLevel level : {QualityLevel::Medium, QualityLevel::Low}) {
        const char* name = QualityLevelName(level).data();
        const Counts visual = played(level, false), damaging = played(level, true);
        EXPECT_EQ(visual.alive, high.alive) << name << ": every particle is still simulated";
        EXPECT_NEAR(visual.drawn, high.alive * SettingsFor(level).particleShare, high.alive * 0.05) << name;
        EXPECT_TRUE(visual.sameDrawnThroughLife) << name;
        EXPECT_EQ(damaging.drawn, damaging.alive) << name << ": the flame is drawn whole";
        EXPECT_EQ(damaging.alive, high.alive) << name;
    }
    GraphicsQuality::Set(QualityLevel::High);
    EXPECT_FLOAT_EQ(ParticleSystem::drawnShare(), 1.f) << "back to high draws every particle";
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
