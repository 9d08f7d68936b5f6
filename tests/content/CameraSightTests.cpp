/*
 * Runs one headless match per seed, hands the camera's and the player's positions to a sight meter
 * on each step, and fails when a hidden stretch lasts longer than half a second. Each match gets
 * its own meter and is judged by itself; the sums across seeds serve only the printed line. The
 * runtime is shared, so PlayWatched restarts it first and then sets the seed, the match settings
 * and the shown flag before the scenes boot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/Presentation.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraOcclusionFade.h"
#include "game/camera/CameraSightMeter.h"
#include "support/TestRuntime.h"

namespace {

// Autopilot matches played as a window shows them (the scenery fades for the
// camera), measuring how long at a time the player is hidden behind solid
// scenery while the camera follows them. CAMERA_SIGHT_SEEDS and
// CAMERA_SIGHT_SECONDS run more and longer matches (and print the counts).
int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

game::CameraSightMeter PlayWatched(TestRuntime& rt, uint32_t seed, float seconds) {
    rt.Restart();
    engine::Random::InitState(seed);
    content::matchSettings().matchSeconds = seconds;
    content::matchSettings().bots = 8;
    content::HeadlessMatch match;
    engine::Presentation::SetShown(true);
    content::BootScenes();
    game::CameraSightMeter meter;
    match.Run(seconds, [&](uint64_t) {
        engine::Camera* camera = engine::Camera::main();
        auto* fade = engine::FindObjectOfType<game::CameraOcclusionFade>();
        engine::GameObject* player = engine::FindWithTag("Player");
        engine::Transform* followed = fade ? fade->Target.get() : nullptr;
        // Only steps in which the camera follows an active player are sampled; the rest go to
        // Skip(). Because the player is not null, the comparison also rules out a null target
        // before it is dereferenced.
        if (camera && player && engine::ActiveInHierarchy(player) && followed == engine::TransformOf(player))
            meter.Sample(camera->transform()->position(), *followed, engine::Time::deltaTime());
        else meter.Skip();
    });
    return meter;
}

TEST(CameraSightTest, SolidSceneryNeverHidesThePlayerForMoreThanHalfASecond) {
    TestRuntime rt;
    const int seeds = EnvInt("CAMERA_SIGHT_SEEDS", 3);
    const float seconds = static_cast<float>(EnvInt("CAMERA_SIGHT_SECONDS", 120));
    uint64_t frames = 0, hidden = 0;
    // The trailing underscore is there because `long` is a keyword.
    int stretches = 0, long_ = 0;
    float longestAll = 0.f;
    for (int seed = 1; seed <= seeds; ++seed) {
        const game::CameraSightMeter meter = PlayWatched(rt, static_cast<uint32_t>(seed), seconds);
        const std::vector<float> all = meter.stretches();
        // max_element gives end() for an empty list, which must not be dereferenced, so a match
        // without hidden stretches counts as 0.
        const float longest = all.empty() ? 0.f : *std::max_element(all.begin(), all.end());
        // Ten seconds at 60 frames each make the 600. Without this floor, a match in which the
        // player was never followed would have no stretches and pass the next check.
        EXPECT_GT(meter.frames(), 600u) << "seed " << seed
                                        << ": the camera followed the player for ten seconds at least";
        // An EXPECT, so the remaining seeds still run and the totals are printed after a failure.
        EXPECT_EQ(meter.StretchesLongerThan(0.5f), 0)
            << "seed " << seed << ": longest hidden stretch " << longest << " s";
        frames += meter.frames();
        hidden += meter.hiddenFrames();
        stretches += static_cast<int>(all.size());
        long_ += meter.StretchesLongerThan(0.5f);
        longestAll = std::max(longestAll, longest);
    }
    std::printf(
        "camera sight: %d seeds x %.0f s: %llu followed frames, %llu hidden, %d stretches, %d over 0.5 s, longest %.2f "
        "s\n",
        seeds, seconds, static_cast<unsigned long long>(frames), static_cast<unsigned long long>(hidden), stretches,
        long_, longestAll);
}

}  // namespace
