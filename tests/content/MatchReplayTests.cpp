/*
 * Records an autopilot match, sends the recording through a file and plays it back in a restarted
 * runtime, expecting the same final ranking. Seed, match length and number of bots are set alike
 * before both runs, since the recording is only one part of what decides the outcome. A second
 * test damages a file and checks that loading reports it instead of returning a partial recording.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "support/ProcessId.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneQueries.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"
#include "game/match/ScoreManager.h"
#include "support/TestRuntime.h"

namespace {

// The program started anew for one match.
void FreshRuntime(TestRuntime& rt, uint32_t seed, float seconds, int bots) {
    // The seed and the settings go in after the restart and before the scenes are booted. Both
    // runs must pass the same values here, or their rankings may differ for reasons other than the
    // input.
    rt.Restart();
    engine::Random::InitState(seed);
    content::matchSettings().matchSeconds = seconds;
    content::matchSettings().bots = bots;
}

// One string per row, name and the two bonuses with their fractions cut, so that two rankings
// compare with ==. Without a score manager the list is empty, which is why the test first demands
// more than one recorded row: two empty lists would be equal.
std::vector<std::string> Ranking() {
    std::vector<std::string> out;
    if (auto* scores = engine::FindObjectOfType<game::ScoreManager>())
        for (auto& row : scores->CreateRankingList())
            out.push_back(row.name + " " + std::to_string(static_cast<int>(row.objectBonus)) + " " +
                          std::to_string(static_cast<int>(row.botBonus)));
    return out;
}

class MatchReplayTest : public ::testing::Test {
protected:
    TestRuntime rt;
};

// The window steps uneven frames; a replay must step the same ones to reach the same end.
TEST_F(MatchReplayTest, AMatchRecordedWithUnevenFramesReplaysFromItsFileToTheSameRanking) {
    constexpr float kSeconds = 25.f;
    FreshRuntime(rt, 21, kSeconds, 4);
    engine::InputRecording recording;
    recording.header = {{"seed", 21}};
    content::HeadlessMatch::Options recordOptions;
    recordOptions.autopilotSkill = 2;
    recordOptions.record = &recording;
    std::vector<std::string> recorded;
    {
        // The block ends the recording match before the runtime is restarted; the ranking has to
        // be copied out while its scene still exists.
        content::HeadlessMatch match(recordOptions);
        bool over = false;
        game::EventHandler::RegisterEvent(
            "END_GAME_EVENT",
            game::EventListener::Function<>(&over, "test", std::function<void()>([&] { over = true; })));
        content::BootScenes();
        // The five steps add up to about 0.091 s, so 25 s take some 1370 frames. That is well over
        // the 600 demanded below and far under the 20000 that stop a match which never ends.
        const float steps[] = {1.f / 60.f, 1.f / 48.f, 1.f / 75.f, 1.f / 30.f, 1.f / 144.f};
        for (int frame = 0; !over && frame < 20000; ++frame) engine::Runtime::Get().Frame(steps[frame % 5]);
        ASSERT_TRUE(over) << "the recorded match ended";
        recorded = Ranking();
    }
    ASSERT_GT(recorded.size(), 1u);
    ASSERT_GT(recording.frames.size(), 600u);

    // The process id keeps test processes running at the same time from using each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("topdown-replay-test-" + std::to_string(ProcessId()) + ".jsonl");
    std::string error;
    ASSERT_TRUE(recording.Save(file, &error)) << error;
    auto loaded = engine::InputRecording::Load(file, &error);
    // Removed before the result is checked, so a failed load leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->header["seed"], 21);

    FreshRuntime(rt, 21, kSeconds, 4);
    content::HeadlessMatch::Options replayOptions;
    // Points into the loaded recording, which therefore has to outlive the replaying match.
    replayOptions.replay = &*loaded;
    content::HeadlessMatch replay(replayOptions);
    content::BootScenes();
    auto result = replay.Run(kSeconds);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(Ranking(), recorded) << "the same input, frame for frame, plays the same match";
}

TEST_F(MatchReplayTest, ADamagedOrCutShortRecordingIsRefusedWithTheReason) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("topdown-replay-bad-" + std::to_string(ProcessId()) + ".jsonl");
    engine::InputRecording recording;
    engine::InputRecording::Frame frame;
    frame.dt = 1.f / 60.f;
    frame.input.keysHeld.set(3);
    recording.frames = {frame, frame};
    std::string error;
    ASSERT_TRUE(recording.Save(file, &error));
    // Cut the last frame off.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
    EXPECT_FALSE(engine::InputRecording::Load(file, &error));
    // The message has to name the file, so that a user can tell which recording was refused.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    std::filesystem::remove(file);
    EXPECT_FALSE(engine::InputRecording::Load(file, &error)) << "a missing file";
}

}  // namespace
