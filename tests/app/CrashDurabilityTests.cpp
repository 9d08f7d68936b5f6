#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/platform/FileReader.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/progression/PlayerData.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Starts a headless match of the real program; its stdout and stderr go nowhere.
pid_t StartMatch(const fs::path& dataDir, int seed) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::string seedText = std::to_string(seed), dir = dataDir.string();
        ::execl(TOPDOWN_PROGRAM, TOPDOWN_PROGRAM, "--headless", "--match-seconds", "8", "--bots", "6", "--seed",
                seedText.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

struct Stored {
    bool settingsRead = false;
    bool profileWhole = false;
    int accountExperience = 0;
};

Stored ReadStored(const fs::path& dataDir) {
    Stored stored;
    stored.settingsRead = engine::PlayerPrefs::Open(dataDir) && !fs::exists(dataDir / "settings.json.corrupt");
    if (!engine::PlayerPrefs::HasKey("DATA")) {
        stored.profileWhole = true;  // killed before the first save: nothing stored yet
        return stored;
    }
    std::vector<std::string> dropped;
    auto profile = game::PlayerData::FromJson(engine::PlayerPrefs::GetString("DATA"), nullptr, &dropped);
    stored.profileWhole = profile && dropped.empty();
    if (profile) stored.accountExperience = static_cast<int>(profile->GetExperience(game::ExperienceType::Account));
    engine::PlayerPrefs::UseMemoryOnly();
    return stored;
}

}  // namespace

// The game killed at random moments of save-heavy play (every hit on a bot or
// an object saves the profile), many times over: the settings always load,
// the profile is always whole (the old one or the new one, never a mix), and
// the experience of a completed save is never lost.
TEST(CrashDurability, KilledAtRandomMomentsTheSettingsAndProfileStayWhole) {
    const fs::path dir = fs::temp_directory_path() / ("crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::mt19937 rng(20261223);

    // One whole match first: how long a run lasts on this machine and build.
    auto start = Clock::now();
    pid_t first = StartMatch(dir, 2);  // a seed whose match earns experience early
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a whole match must run";
    const auto runLength = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    Stored previous = ReadStored(dir);
    ASSERT_TRUE(previous.settingsRead && previous.profileWhole);
    ASSERT_GT(previous.accountExperience, 0) << "the match must save experience for the kills to hit saves";

    // Kills until 20 have landed while the game ran; a run that ended before
    // its kill narrows the window (runs vary with the load of the machine).
    const int wantedKills = 20, maxRounds = 80;
    long window = runLength.count() * 3 / 4;
    int killedWhileRunning = 0, round = 0;
    for (; round < maxRounds && killedWhileRunning < wantedKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::uniform_int_distribution<long> when(0, std::max(window, 1L));
        pid_t pid = StartMatch(dir, round + 3);
        std::this_thread::sleep_for(std::chrono::milliseconds(when(rng)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) ++killedWhileRunning;
        else window = window * 3 / 4;
        Stored now = ReadStored(dir);
        EXPECT_TRUE(now.settingsRead) << "the settings file must always read";
        EXPECT_TRUE(now.profileWhole) << "the stored profile must always be whole";
        EXPECT_GE(now.accountExperience, previous.accountExperience) << "experience went backwards";
        previous = now;
    }
    EXPECT_EQ(killedWhileRunning, wantedKills) << "the kills must land while the game runs";
    fs::remove_all(dir);
}
