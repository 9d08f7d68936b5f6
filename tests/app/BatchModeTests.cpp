/*
 * Runs the real program in batch mode as a child process and checks the files it writes. One test
 * plays the same seeds twice with different job counts and compares tables, plots and summary once
 * the wall-clock fields are removed; the other expects contradictory seed ranges to be refused.
 * The scratch folders sit under a name holding the process id, so test processes running side by
 * side do not share them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Returns a path with nothing at it: leftovers are deleted and the folder is not created, so the
// program has to make its own output folder.
fs::path Scratch(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("topdown-batch-test-" + std::to_string(::getpid())) / name;
    fs::remove_all(p);
    return p;
}

int RunProgram(const std::string& arguments) {
    const std::string command = std::string(TOPDOWN_PROGRAM) + " " + arguments + " >/dev/null 2>&1";
    // The result is a wait status rather than the plain exit code (an exit code of 2 arrives as
    // 512 on Linux), so callers should only compare it with zero.
    return std::system(command.c_str());
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::vector<std::string>> Csv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(Read(file));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        // Splits on bare commas and knows no quoting. An empty last cell is lost: "a,b," gives two
        // cells, so a row can be shorter than the header.
        for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// The CSV without its wall-clock columns: what must be equal for equal seeds.
std::vector<std::vector<std::string>> WithoutWallClock(std::vector<std::vector<std::string>> rows) {
    if (rows.empty()) return rows;
    std::vector<size_t> wall;
    for (size_t i = 0; i < rows[0].size(); ++i)
        if (rows[0][i].rfind("wall_", 0) == 0) wall.push_back(i);
    // Erases from the right so the remaining indexes stay valid: with wall-clock columns 2 and 5,
    // removing 5 first leaves 2 where it was. The size test covers rows shorter than the header.
    for (auto& row : rows)
        for (auto it = wall.rbegin(); it != wall.rend(); ++it)
            if (*it < row.size()) row.erase(row.begin() + static_cast<long>(*it));
    return rows;
}

// Looks at the top-level keys only. Erasing already yields the next position, so the iterator
// advances by hand only when a key is kept.
nlohmann::json WithoutWallClock(nlohmann::json j) {
    for (auto it = j.begin(); it != j.end();)
        if (it.key().rfind("wall_", 0) == 0) it = j.erase(it);
        else ++it;
    return j;
}

class BatchModeTest : public ::testing::Test {
protected:
    // Runs once after the suite's last test; parent_path() climbs from a scratch path to the
    // per-process folder that holds them.
    static void TearDownTestSuite() { fs::remove_all(Scratch("").parent_path()); }
};

TEST_F(BatchModeTest, ASmallBatchWritesItsReportAndTheSameSeedsWriteTheSameFiles) {
    const fs::path first = Scratch("first"), second = Scratch("second");
    // Different numbers of matches at once must not change anything but the clock.
    ASSERT_EQ(RunProgram("--batch 3 --seeds 4-6 --jobs 3 --bots 3 --match-seconds 12 --out " + first.string()), 0);
    // Leaves out --batch, so the number of matches has to come from the seed range; the table
    // comparison below then shows it was three here too.
    ASSERT_EQ(RunProgram("--seeds 4-6 --jobs 1 --bots 3 --match-seconds 12 --out " + second.string()), 0);

    auto matches = Csv(first / "matches.csv");
    ASSERT_EQ(matches.size(), 4u) << "a header and one row per match";
    const auto& header = matches[0];
    auto column = [&](const std::string& name) {
        auto it = std::find(header.begin(), header.end(), name);
        EXPECT_NE(it, header.end()) << name;
        return static_cast<size_t>(it - header.begin());
    };
    for (size_t r = 1; r < matches.size(); ++r) {
        // Row 0 is the header, so row 1 must hold seed 3 + 1 = 4 and row 3 seed 6, even though
        // three matches ran at once.
        EXPECT_EQ(matches[r][column("seed")], std::to_string(3 + r)) << "rows in seed order";
        const int rank = std::stoi(matches[r][column("rank")]);
        EXPECT_GE(rank, 1);
        EXPECT_LE(rank, 4) << "the player and three bots";
        const double alive = std::stod(matches[r][column("time_alive")]);
        EXPECT_GT(alive, 0.0);
        // Allows half a second beyond the 12-second match.
        EXPECT_LE(alive, 12.5);
        EXPECT_FALSE(matches[r][column("weapon")].empty());
        EXPECT_EQ(matches[r][column("skin")], "recruit") << "a new profile wears the default skin";
    }
    // Called just for the check inside it that the column exists; its value differs from run to
    // run and is not compared.
    column("wall_seconds");

    for (const char* table : {"matches.csv", "weapons.csv", "skins.csv"})
        EXPECT_EQ(WithoutWallClock(Csv(first / table)), WithoutWallClock(Csv(second / table))) << table;
    for (const char* plot :
         {"rank_distribution.png", "time_alive.png", "time_to_kill_by_weapon.png", "win_rate_by_skin.png"}) {
        const std::string png = Read(first / plot);
        // Has to stop the test on failure, because substr(1, 3) below throws on an empty string.
        // The letters start at index 1, after the signature's first byte.
        ASSERT_GT(png.size(), 8u) << plot;
        EXPECT_EQ(png.substr(1, 3), "PNG") << plot;
        EXPECT_EQ(png, Read(second / plot)) << plot << " depends on the seeds only";
    }
    auto summary = nlohmann::json::parse(Read(first / "summary.json"));
    EXPECT_EQ(summary["matches"], 3);
    EXPECT_TRUE(summary["failedSeeds"].empty());
    EXPECT_GT(summary["wall_seconds"].get<double>(), 0.0);
    EXPECT_EQ(WithoutWallClock(summary), WithoutWallClock(nlohmann::json::parse(Read(second / "summary.json"))));

    // The per-participant tables hold the bots too: three of them in each of three matches.
    int botEntries = 0;
    // The test on the second cell also keeps the header row away from stoi, which throws on text
    // that is not a number.
    for (const auto& row : Csv(first / "skins.csv"))
        if (row.size() > 2 && row[1] == "bots") botEntries += std::stoi(row[2]);
    EXPECT_EQ(botEntries, 9);
}

TEST_F(BatchModeTest, ASeedRangeThatDisagreesWithTheCountIsRefused) {
    const fs::path out = Scratch("refused");
    // The range 1-3 holds three seeds against a count of five, and the range 9-3 below runs
    // backwards; neither run may leave a report behind.
    EXPECT_NE(RunProgram("--batch 5 --seeds 1-3 --out " + out.string()), 0);
    EXPECT_NE(RunProgram("--seeds 9-3 --out " + out.string()), 0);
    EXPECT_FALSE(fs::exists(out / "matches.csv"));
}

}  // namespace
