#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ProgramRun.h"

using app::testing::ProgramRun;
using app::testing::RunProgram;
namespace fs = std::filesystem;

namespace {

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("topdown-arena-" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The ranking table a headless run prints: from its "Rank" line to the blank line after it.
std::string Ranking(const std::string& output) {
    const size_t start = output.find("\nRank ");
    if (start == std::string::npos) return "";
    const size_t end = output.find("\n\n", start + 1);
    return output.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

class ArenaChoiceTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { fs::remove_all(Scratch("").parent_path()); }
};

// The last line of a --digest file: the whole match's state at its last step.
std::string LastStep(const fs::path& digest) {
    std::ifstream in(digest);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last + "\n";
}

// Matches recorded in the city before its layout was read from its file: the
// recordings replay to the same ranking and the same last state, and the
// same seeds played afresh give them too. When a change to the rules moves
// them on purpose, record them again (--headless --seed S --bots 4
// --match-seconds 12 --record FILE --digest FILE).
TEST_F(ArenaChoiceTest, RecordedCityMatchesReplayAndReplayToTheirRanking) {
    for (int seed : {5, 9}) {
        const std::string base = "tests/app/recordings/city-seed" + std::to_string(seed);
        const std::string ranking = Read(base + ".ranking.txt"), lastStep = Read(base + ".last-step.txt");
        ASSERT_FALSE(ranking.empty()) << base;
        ASSERT_FALSE(lastStep.empty()) << base;
        const fs::path folder = Scratch("seed" + std::to_string(seed));
        const ProgramRun replay =
            RunProgram("--headless --replay " + base + ".json --digest " + (folder / "replay.txt").string() +
                       " --data-dir " + (folder / "replay").string());
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_EQ(Ranking(replay.output), ranking) << "replay of seed " << seed;
        EXPECT_EQ(LastStep(folder / "replay.txt"), lastStep) << "replay of seed " << seed;
        const ProgramRun fresh = RunProgram(
            "--headless --seed " + std::to_string(seed) + " --bots 4 --match-seconds 12 --arena city --digest " +
            (folder / "fresh.txt").string() + " --data-dir " + (folder / "fresh").string());
        ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
        EXPECT_EQ(Ranking(fresh.output), ranking) << "seed " << seed << " played afresh";
        EXPECT_EQ(LastStep(folder / "fresh.txt"), lastStep) << "seed " << seed << " played afresh";
    }
}

TEST_F(ArenaChoiceTest, TheArenaIsNamedOnTheCommandLineAndCarriedByRecordings) {
    const ProgramRun list = RunProgram("--arena list");
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.output.substr(0, 5), "city\n") << "the default first: " << list.output;

    // The second arena plays a whole match, and its figures say where it was played.
    const fs::path harbour = Scratch("harbour");
    const ProgramRun played =
        RunProgram("--headless --arena harbour --seed 2 --bots 3 --match-seconds 10 --result " +
                   (harbour / "result.json").string() + " --data-dir " + (harbour / "data").string());
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("camera: VCam Quay North"), std::string::npos) << "the harbour's own cameras";
    EXPECT_EQ(nlohmann::json::parse(Read(harbour / "result.json")).value("arena", ""), "harbour");
    ASSERT_EQ(RunProgram("--batch 2 --arena harbour --bots 2 --match-seconds 6 --jobs 2 --out " +
                         (harbour / "batch").string() + " --data-dir " + (harbour / "batchdata").string())
                  .exitCode,
              0);
    const std::string csv = Read(harbour / "batch" / "matches.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')).rfind("seed,arena,", 0), 0u) << csv;
    EXPECT_NE(csv.find("\n1,harbour,2,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n2,harbour,2,"), std::string::npos) << csv;
    EXPECT_EQ(nlohmann::json::parse(Read(harbour / "batch" / "summary.json")).value("arena", ""), "harbour");

    const ProgramRun unknown = RunProgram("--headless --arena nowhere --data-dir " + Scratch("unknown").string());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("no arena named \"nowhere\""), std::string::npos) << unknown.output;

    const fs::path folder = Scratch("record");
    const std::string file = (folder / "match.json").string();
    ASSERT_EQ(RunProgram("--headless --seed 3 --bots 1 --match-seconds 2 --record " + file + " --data-dir " +
                         (folder / "data").string())
                  .exitCode,
              0);
    std::ifstream in(file);
    std::string headerLine;
    std::getline(in, headerLine);
    nlohmann::json header = nlohmann::json::parse(headerLine);
    EXPECT_EQ(header.value("arena", ""), "city");

    // A recording from an arena this game lacks is refused instead of replayed elsewhere.
    header["arena"] = "nowhere";
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string moved = (folder / "moved.json").string();
    std::ofstream(moved) << header.dump() << "\n" << rest;
    const ProgramRun replay = RunProgram("--headless --replay " + moved + " --data-dir " + (folder / "data").string());
    EXPECT_NE(replay.exitCode, 0);
    EXPECT_NE(replay.output.find("the arena \"nowhere\""), std::string::npos) << replay.output;
}

TEST_F(ArenaChoiceTest, ValidateContentChecksTheDatabaseAndEveryArenaOrTheFolderGiven) {
    const ProgramRun all = RunProgram("--validate-content");
    EXPECT_EQ(all.exitCode, 0) << all.output;
    EXPECT_NE(all.output.find("database.json: ok"), std::string::npos) << all.output;
    EXPECT_NE(all.output.find("arenas/city/arena.json: ok: arena \"city\""), std::string::npos) << all.output;

    // A designer's copy of the city with two slips: each named with its file, path and field.
    const fs::path folder = Scratch("broken");
    nlohmann::json arena = nlohmann::json::parse(Read("content/arenas/city/arena.json"));
    arena["pickups"][3]["kind"] = "ammo_ligth";
    arena["blocks"][0]["material"] = "Marble";
    arena["name"] = "broken";
    std::ofstream(folder / "arena.json") << arena.dump(2);
    const ProgramRun broken = RunProgram("--validate-content " + folder.string());
    EXPECT_EQ(broken.exitCode, 1);
    const std::string file = (folder / "arena.json").string();
    EXPECT_NE(broken.output.find(file + ": /pickups/3/kind: no prefab named \"ammo_ligth\""), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find(file + ": /blocks/0/material: no material named \"Marble\""), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find(file + ": 2 problems"), std::string::npos) << broken.output;

    // A copy not yet renamed names another arena than its folder's.
    arena["name"] = "city";
    std::ofstream(folder / "arena.json") << arena.dump(2);
    const ProgramRun copy = RunProgram("--validate-content " + (folder / "arena.json").string());
    EXPECT_NE(copy.output.find(file + ": /name: is \"city\", but the arena's folder is \"broken\""), std::string::npos)
        << copy.output;

    const ProgramRun empty = RunProgram("--validate-content " + Scratch("empty").string());
    EXPECT_EQ(empty.exitCode, 1) << "a folder holding no content is not passed as checked";
}

}  // namespace
