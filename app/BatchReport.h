#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/match/MatchStatsCollector.h"

namespace app {

// The results folder of a batch of matches: one CSV row per match, rows per
// weapon and per skin, a JSON summary and the plots. Everything but the
// wall_… columns and keys follows from the matches alone, so the same seeds
// give the same files.
class BatchReport {
public:
    struct Match {
        uint32_t seed = 0;
        int bots = 0;
        std::string arena;
        std::string skill;
        game::MatchStats stats;
        double wallSeconds = 0;  // how long the match took on this machine
    };

    std::vector<Match> matches;  // any order; written by seed
    std::vector<uint32_t> failedSeeds;
    double wallSeconds = 0;  // the whole batch
    int jobs = 0;

    // Writes matches.csv, weapons.csv, skins.csv, summary.json and the PNG plots into `folder`.
    bool Write(const std::filesystem::path& folder, std::string* error);
    // A few lines for the terminal: the player's win rate, time alive, kills.
    std::string Headline() const;
};

}  // namespace app
