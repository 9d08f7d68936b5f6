/*
 * Plays one match without a window, either live or from a recording, and prints how it went.
 * RunHeadless settles the options, boots the game with them and runs the match; then it writes the
 * recording, digest and result files that were asked for, and prints the ranking and the profile.
 * Reported errors go to the standard error stream and give exit code 1, while 0 means the match
 * ended and no save failed.
 */
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/AppOptions.h"
#include "app/GameBoot.h"
#include "app/MatchRecording.h"
#include "app/ReplayHeaderCheck.h"
#include "engine/core/Log.h"
#include "engine/core/SceneQueries.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ai/Autopilot.h"
#include "game/match/MatchStatsCollector.h"
#include "content/scenes/HeadlessMatch.h"
#include "game/character/PlayerController.h"
#include "game/character/MovementCharacterController.h"
#include "game/items/Database.h"
#include "game/items/ExperienceTable.h"
#include "game/match/GameplayManager.h"
#include "game/match/RankingData.h"
#include "game/match/ScoreManager.h"
#include "game/progression/DatabaseManager.h"

namespace app {

namespace {

// Prints nothing when the scene has no DatabaseManager or that has no content database. The level
// is not read from the profile but looked up from the account's experience, and shows as 0 when
// the content has no account table.
void PrintProfile() {
    auto* db = engine::FindObjectOfType<game::DatabaseManager>();
    if (!db || !db->Database) return;
    float exp = db->PlayerData().GetExperience(game::ExperienceType::Account);
    const game::ExperienceTable* table = db->Database->GetExperienceTable(game::ExperienceType::Account);
    int level = table ? table->GetLevel(exp) : 0;
    std::printf("Player %s: account level %d, %.0f experience\n", db->Username().Value().c_str(), level, exp);
}

bool WriteResult(const AppOptions& options, const game::MatchStats& stats, double wallSeconds, uint64_t frames) {
    nlohmann::json result = stats.ToJson();
    // An absent seed is written as 1, the same fallback BootGame seeds the generator with, so the
    // file names the seed the match really used.
    result["seed"] = options.seed.value_or(1);
    result["autopilotSkill"] = options.autopilotSkill;
    result["arena"] = options.arena;
    result["frames"] = frames;
    result["wall_seconds"] = wallSeconds;
    std::string error;
    if (!engine::FileWriter::WriteAll(options.resultFile, result.dump(1) + "\n",
                                      engine::FileWriter::Access::UserDefault, &error)) {
        std::fprintf(stderr, "topdown: cannot write the result: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

// The count of failed saves decides the exit code, not the error text: with a count above 0 and an
// empty text it still returns 1, under a general message. Both run modes call this last.
int SaveFailureExit() {
    const uint64_t failed = engine::PlayerPrefs::failedSaveCount();
    if (failed == 0) return 0;
    const std::string& why = engine::PlayerPrefs::saveError();
    std::fprintf(stderr, "topdown: Could not save: %s (%llu of the run's saves failed)\n",
                 why.empty() ? "an earlier save failed" : why.c_str(), static_cast<unsigned long long>(failed));
    return 1;
}

int RunHeadless(const AppOptions& given) {
    const auto wallStart = std::chrono::steady_clock::now();
    // A copy, because a replay swaps in the recorded match's options. Past this point the code has
    // to read `options`; `given` still holds the command line's values.
    AppOptions options = given;
    std::optional<engine::InputRecording> replay;
    if (!options.replayFile.empty()) {
        std::string error;
        replay = engine::InputRecording::Load(options.replayFile, &error, ReplayHeaderCheck::Check);
        if (!replay) {
            std::fprintf(stderr, "topdown: %s\n", error.c_str());
            return 1;
        }
        // The recorded seed, bots, length, skill and arena replace the given ones, and recordFile
        // comes back empty, so a replay is not recorded again. An unknown arena or damaged profile
        // text throws std::runtime_error to the caller.
        options = MatchRecording::ReplayOptions(*replay, given);
        MatchRecording::RestoreScreen(*replay);
        if (replay->header.value("mode", std::string()) == "windowed")
            std::fprintf(stderr,
                         "topdown: %s was recorded in the window; without one the menu and the HUD do not take "
                         "the pointer as they did, so replay it in the window to see the same match\n",
                         options.replayFile.c_str());
        std::printf("Replaying %s: seed %u, %zu frames\n", options.replayFile.c_str(), options.seed.value_or(1),
                    replay->frames.size());
    }
    engine::InputRecording record;
    const bool recording = !options.recordFile.empty();
    // Taken before BootGame because the header copies the stored settings file: once the game
    // runs, a save could change it and the replay would start from other settings.
    if (recording) record.header = MatchRecording::Header(options, "headless");

    std::ofstream digest;
    if (!options.digestFile.empty()) {
        // Opened before the match so that a path that cannot be written ends the run at once, not
        // after the whole match.
        digest.open(options.digestFile, std::ios::binary | std::ios::trunc);
        if (!digest) {
            std::fprintf(stderr, "topdown: cannot write the digest to %s\n", options.digestFile.c_str());
            return 1;
        }
    }
    content::HeadlessMatch::Options matchOptions;
    // An autopilot skill that ParseSkill does not recognise falls back to Average.
    matchOptions.autopilotSkill = static_cast<int>(TopDownShooter::Autopilot::ParseSkill(options.autopilotSkill)
                                                       .value_or(TopDownShooter::Autopilot::Skill::Average));
    // These three are pointers to locals of this function, null when the feature is off. The
    // locals are declared before `match`, so they outlive it.
    matchOptions.record = recording ? &record : nullptr;
    matchOptions.replay = replay ? &*replay : nullptr;
    matchOptions.digest = digest.is_open() ? &digest : nullptr;
    content::HeadlessMatch match(matchOptions);
    game::MatchStatsCollector stats;
    BootGame(options);
    int lastReported = -1;
    auto result = match.Run(options.matchSeconds.value_or(300.f), [&](uint64_t) {
        // Progress: one line every 30 simulated seconds of the match.
        auto* gameplay = game::GameplayManager::Instance();
        if (!gameplay || game::GameplayManager::state != game::GameplayManager::State::Started) return;
        int left = static_cast<int>(gameplay->m_timer->Value());
        // The timer is cut to whole seconds and many calls can see the same one: 270.9 and 270.4
        // both give 270, a multiple of 30, and lastReported lets only the first through. Its start
        // value of -1 matches no multiple of 30.
        if (left % 30 == 0 && left != lastReported) {
            lastReported = left;
            engine::Log::Info("match: {} s left, score {}", left, gameplay->m_score->Value());
        }
    });
    // Saved ahead of the check for an unfinished match, so a match that runs out of frames still
    // leaves its recording and digest behind.
    if (recording) {
        std::string error;
        if (!MatchRecording::Save(record, options.recordFile, &error)) {
            std::fprintf(stderr, "topdown: %s\n", error.c_str());
            return 1;
        }
        std::printf("Recorded %zu frames to %s\n", record.frames.size(), options.recordFile.c_str());
    }
    if (digest.is_open()) {
        // Closing flushes what is still buffered; only after it does the stream's state tell
        // whether the whole digest was written, for instance on a full disk.
        digest.close();
        if (!digest) {
            std::fprintf(stderr, "topdown: cannot write the digest to %s\n", options.digestFile.c_str());
            return 1;
        }
    }
    if (!result.ended) {
        std::fprintf(stderr, "topdown: the match did not end within %llu frames\n",
                     static_cast<unsigned long long>(result.frames));
        return 1;
    }
    if (!options.resultFile.empty()) {
        game::MatchStats figures = stats.Collect();
        figures.matchSeconds = options.matchSeconds.value_or(300.f);
        // Counted from the top of this function, so loading, booting and saving the recording are
        // included, not just the simulation.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!WriteResult(options, figures, wall, result.frames)) return 1;
    }
    auto* gameplay = game::GameplayManager::Instance();
    // The match-wide score: every bonus earned in the arena, by anyone.
    std::printf("Arena score (every bonus of the match): %d\n", gameplay ? gameplay->m_score->Value() : 0);
    PrintRanking();
    PrintProfile();
    PrintProfileReport();
    std::printf("Simulated %.1f s in %llu frames\n", result.simulatedSeconds,
                static_cast<unsigned long long>(result.frames));
    return SaveFailureExit();
}

}  // namespace app
