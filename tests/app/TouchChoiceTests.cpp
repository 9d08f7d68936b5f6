#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string RunGame(const std::string& args) {
    const std::string command = "timeout 120 " + std::string(TOPDOWN_PROGRAM) + " " + args + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    ::pclose(pipe);
    return output;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

// With the touch controls stored as on: the autopilot's own runs still play on
// the keys (it steers with them), while a replay of a player's run decides
// from its recorded settings and device as that run did.
TEST(TouchChoice, TheAutopilotPlaysOnTheKeysAndAReplayAsItWasRecorded) {
    const fs::path dir = fs::temp_directory_path() / ("touch-choice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string settings = R"({"TouchControls": 1})";
    { std::ofstream(dir / "data" / "settings.json") << settings; }

    const std::string headless = RunGame("--headless --match-seconds 2 --bots 1 --data-dir " + (dir / "data").string());
    EXPECT_NE(headless.find("controls of this match: keyboard"), std::string::npos) << headless;

    // A recording of someone's run in the window: no autopilot, the same stored choice.
    nlohmann::json header = {{"game", "topdown"},
                             {"mode", "windowed"},
                             {"seed", 3},
                             {"autopilot", false},
                             {"bots", 1},
                             {"matchSeconds", 2},
                             {"screen", {844, 390}},
                             {"touchScreen", false},
                             {"format", 1},
                             {"frames", 3},
                             {"profile", {{"settings.json", Hex(settings)}}}};
    {
        std::ofstream rec(dir / "run.rec");
        rec << header.dump() << "\n";
        for (int i = 0; i < 3; ++i)
            rec << R"({"dt": 0.0166667})"
                << "\n";
    }
    const std::string replay = RunGame("--headless --replay " + (dir / "run.rec").string());
    EXPECT_NE(replay.find("controls of this match: touch"), std::string::npos) << replay;
    fs::remove_all(dir);
}

}  // namespace
