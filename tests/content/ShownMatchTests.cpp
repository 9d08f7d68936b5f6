#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Presentation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/character/PlayerController.h"
#include "game/match/ScoreManager.h"
#include "support/TestRuntime.h"

namespace {

using engine::Random;

// What a developer's overlay might add to a shown match: a few numbers of the
// cosmetic stream every frame (a wobble, a sparkle) ...
class ExtraSparkle : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    void Update() override {
        for (int i = 0; i < 7; ++i) Random::Cosmetic().insideUnitSphere();
    }
};

// ... or a debug ray every frame, down through the player and across the
// arena from the camera, the way a probe of the floor or the aim would look.
class DebugRay : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    int hits = 0;
    void LateUpdate() override {
        engine::Camera* camera = engine::Camera::main();
        auto* player = engine::FindObjectOfType<TopDownShooter::PlayerController>();
        if (!camera || !player) return;
        engine::RaycastHit hit;
        const engine::Vector3 feet = player->transform()->position();
        if (engine::Physics::Raycast(engine::Ray(feet + engine::Vector3(0, 5, 0), {0, -1, 0}), 50.f, ~0u, &hit)) ++hits;
        const engine::Vector3 centre(camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f, 0);
        if (engine::Physics::SphereCast(camera->ScreenPointToRay(centre), 0.3f, &hit, 200.f)) ++hits;
        hits += static_cast<int>(engine::Physics::OverlapSphere(feet, 3.f).size() > 0);
    }
};

enum class Extra { None, Sparkle, Ray };

constexpr float kSeconds = 40.f;

struct MatchRun {
    std::vector<std::string> digest;  // one line per fixed step
    std::vector<std::string> ranking;
    uint64_t cosmeticDraws = 0;
    int rayHits = 0;
};

// One seeded match; shown as the window shows it (every presentation
// component awake, the bodies posed), or headless.
MatchRun Play(TestRuntime& rt, uint32_t seed, bool shown, Extra extra = Extra::None) {
    rt.Restart();
    engine::PlayerPrefs::UseMemoryOnly();
    Random::InitState(seed);
    content::matchSettings().matchSeconds = kSeconds;
    content::matchSettings().bots = 8;
    std::ostringstream digest;
    content::HeadlessMatch::Options options;
    options.digest = &digest;
    content::HeadlessMatch match(options);
    if (shown) {
        engine::Presentation::SetShown(true);
        engine::Animator::SetPoseEvaluation(true);
    }
    DebugRay* ray = nullptr;
    if (extra != Extra::None) {
        engine::GameObject* overlay = engine::CreateObject("DebugOverlay");
        engine::DontDestroyOnLoad(overlay);
        if (extra == Extra::Sparkle) engine::AddComponent<ExtraSparkle>(overlay);
        else ray = engine::AddComponent<DebugRay>(overlay);
    }
    content::BootScenes();
    const auto result = match.Run(kSeconds);
    EXPECT_TRUE(result.ended);
    MatchRun out;
    std::istringstream lines(digest.str());
    for (std::string line; std::getline(lines, line);) out.digest.push_back(line);
    if (auto* scores = engine::FindObjectOfType<game::ScoreManager>())
        for (auto& row : scores->CreateRankingList())
            out.ranking.push_back(row.name + " " + std::to_string(static_cast<int>(row.objectBonus)) + " " +
                                  std::to_string(static_cast<int>(row.botBonus)));
    out.cosmeticDraws = Random::Cosmetic().draws();
    if (ray) out.rayHits = ray->hits;
    return out;
}

// The first step where two runs part, for the message.
std::string FirstDifference(const MatchRun& a, const MatchRun& b) {
    const size_t n = std::min(a.digest.size(), b.digest.size());
    for (size_t i = 0; i < n; ++i)
        if (a.digest[i] != b.digest[i]) return "\n  " + a.digest[i] + "\n  " + b.digest[i];
    return a.digest.size() == b.digest.size()
               ? ""
               : "lengths " + std::to_string(a.digest.size()) + " and " + std::to_string(b.digest.size());
}

class ShownMatchTest : public ::testing::Test {
protected:
    TestRuntime rt;
};

// Whatever the picture does (shakes, flashes, debris, decals, extra cosmetic
// numbers, a debug ray), the match under it steps exactly as the one nobody
// sees: same state at every fixed step, same ranking.
TEST_F(ShownMatchTest, WhatIsShownNeverChangesWhatHappens) {
    struct Case {
        uint32_t seed;
        const char* name;
        Extra extra;
    };
    std::map<uint32_t, MatchRun> unseenBySeed;
    for (const Case& c :
         {Case{3, "shown", Extra::None}, Case{3, "shown, extra cosmetic draws every frame", Extra::Sparkle},
          Case{3, "shown, a debug ray every frame", Extra::Ray}, Case{8, "shown", Extra::None}}) {
        SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(c.seed));
        if (!unseenBySeed.count(c.seed)) unseenBySeed[c.seed] = Play(rt, c.seed, false);
        const MatchRun& unseen = unseenBySeed[c.seed];
        ASSERT_GT(unseen.digest.size(), 1000u);
        ASSERT_FALSE(unseen.ranking.empty());
        const uint32_t seed = c.seed;
        const MatchRun shown = Play(rt, seed, true, c.extra);
        EXPECT_TRUE(shown.digest == unseen.digest) << "the runs part at" << FirstDifference(shown, unseen);
        EXPECT_EQ(shown.ranking, unseen.ranking);
        // The shown runs really ran the picture's components: shakes, flashes and
        // pulses draw from the cosmetic stream every frame, the unseen run only
        // where a rule places something (a pop-up, a muzzle's roll).
        EXPECT_GT(shown.cosmeticDraws, unseen.cosmeticDraws + 1000u);
        if (c.extra == Extra::Ray) {
            EXPECT_GT(shown.rayHits, 1000);
        }
    }
}

}  // namespace
