#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

class DigestTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("digest-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The digest of a short headless match, one entry per line.
    std::vector<std::string> Digest(int seed, const std::string& name, const std::string& how = "--headless",
                                    const std::string& prefix = "timeout 60", int bots = 3, int seconds = 6) {
        const fs::path data = root / (name + "-data");
        fs::create_directories(data);
        const fs::path file = root / (name + ".txt");
        const auto run = app::testing::RunProgram(
            how + " --seed " + std::to_string(seed) + " --bots " + std::to_string(bots) + " --match-seconds " +
                std::to_string(seconds) + " --data-dir " + data.string() + " --digest " + file.string(),
            prefix);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root;
};

TEST_F(DigestTest, TheSameSeedStepsAlikeAndAnotherPartsAtOnce) {
    const auto first = Digest(7, "first");
    const auto again = Digest(7, "again");
    const auto other = Digest(8, "other");
    // A line per fixed step of 1/50 s: the loading and the 6 s of the match.
    ASSERT_GT(first.size(), 300u);
    for (size_t i = 0; i < first.size(); ++i) {
        std::istringstream fields(first[i]);
        size_t step = 0;
        std::string hash;
        fields >> step >> hash;
        ASSERT_EQ(step, i) << first[i];
        ASSERT_EQ(hash.size(), 16u) << first[i];
    }
    EXPECT_EQ(first, again);
    // The characters are in the digest once they stand in the arena.
    EXPECT_NE(first.back().find(" Player="), std::string::npos) << first.back();
    // The parts follow the match: the player moves, bodies fall, numbers are
    // drawn (only by the rules, so less often than the others change).
    const std::pair<const char*, size_t> parts[] = {{" Player=", 10}, {" bodies=", 10}, {" rng=", 3}};
    for (const auto& [part, atLeast] : parts) {
        std::set<std::string> values;
        for (const std::string& line : first)
            if (const size_t at = line.find(part); at != std::string::npos)
                values.insert(line.substr(at, line.find(' ', at + 1) - at));
        EXPECT_GT(values.size(), atLeast) << part;
    }
    // The seed is in the generator's state from the first step on.
    ASSERT_FALSE(other.empty());
    EXPECT_NE(first[0], other[0]);
}

// The window draws the arena, poses the bodies, shakes the camera, flashes the
// muzzles and throws debris; the autopilot's match under it steps exactly as
// the headless one of the same seed, for as many steps as the window ran.
TEST_F(DigestTest, TheWindowPlaysTheHeadlessMatchStepForStep) {
    const std::string shot = (root / "shot.png").string();
    const auto window = Digest(3, "window", "--autopilot --window-size 320x180 --frames 1200 --screenshot " + shot,
                               "SDL_VIDEODRIVER=offscreen timeout 120", 8, 60);
    const auto headless = Digest(3, "headless", "--headless", "timeout 60", 8, 60);
    ASSERT_TRUE(fs::exists(shot)) << "the window drew";
    ASSERT_GT(window.size(), 300u);
    ASSERT_GE(headless.size(), window.size());
    EXPECT_NE(window.back().find(" Player="), std::string::npos) << "the match was under way";
    for (size_t i = 0; i < window.size(); ++i) ASSERT_EQ(window[i], headless[i]) << "step " << i;
}

TEST_F(DigestTest, AnUnwritableFileIsRefusedBeforeTheMatch) {
    const auto run = app::testing::RunProgram("--headless --seed 1 --bots 1 --match-seconds 2 --data-dir " +
                                              root.string() + " --digest " + (root / "no/such/folder/d.txt").string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--digest"), std::string::npos) << run.output;
}

}  // namespace
