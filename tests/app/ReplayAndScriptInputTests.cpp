/*
 * Checks that bad replay and menu script input is turned away with a message that names the
 * problem. The first test calls ReplayHeaderCheck::Check directly, where an empty string means the
 * header is accepted and other text is the error. The second starts the real program on files it
 * writes or on system paths, and looks at the exit code, the message and its length. Both build
 * their headers from GoodHeader, so a rejected header differs from an accepted one only in what
 * the case changes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ReplayHeaderCheck.h"
#include "ProgramRun.h"

using app::ReplayHeaderCheck;
using app::testing::ProgramRun;
using app::testing::RunProgram;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The accepted baseline. It must keep passing Check, or the cases built on it could fail for a
// reason other than the one they name.
json GoodHeader() {
    return {{"game", "topdown"},
            {"mode", "headless"},
            {"seed", 7},
            {"bots", 8},
            {"matchSeconds", 120.5},
            {"autopilot", true},
            {"autopilotSkill", "average"},
            {"screen", {1280, 720}},
            {"touchScreen", false},
            {"profile", {{"settings.json", "7b7d"}}},
            {"format", 1},
            {"frames", 7225}};
}

TEST(ReplayHeaderCheck, EveryFieldIsHeldToTheRangeOfItsOption) {
    EXPECT_EQ(ReplayHeaderCheck::Check(GoodHeader()), "");
    json nulls = GoodHeader();
    // Null is accepted for bots and matchSeconds, and stands for their defaults. 4294967295 is
    // 2^32 - 1, the largest seed; 0 is the smallest frame count.
    nulls["bots"] = nullptr, nulls["matchSeconds"] = nullptr, nulls["seed"] = 4294967295u, nulls["frames"] = 0;
    EXPECT_EQ(ReplayHeaderCheck::Check(nulls), "") << "the defaults, and the ends of the ranges";
    struct Case {
        const char* field;
        json value;
        const char* says;
    };
    // Values of 2^40 guard against narrowing before the range check: cut to 32 bits they become 0,
    // which is within the range of both bots and seed.
    const Case cases[] = {
        {"bots", 100000, "\"bots\" must be a whole number from 0 to 500"},
        {"bots", uint64_t(1) << 40, "\"bots\""},
        {"bots", -1, "\"bots\""},
        {"bots", 2.5, "\"bots\""},
        {"bots", "8", "\"bots\""},
        {"seed", uint64_t(1) << 40, "\"seed\" must be a whole number from 0 to 4294967295"},
        {"seed", -1, "\"seed\""},
        {"matchSeconds", 0, "\"matchSeconds\""},
        {"matchSeconds", 86400.5, "\"matchSeconds\""},
        {"matchSeconds", 1e300, "\"matchSeconds\""},
        {"frames", 1000000000000, "\"frames\""},
        {"frames", -1, "\"frames\""},
        {"screen", {100000, 720}, "\"screen\""},
        {"screen", {-5, 720}, "\"screen\""},
        {"screen", {844}, "\"screen\""},
        {"autopilotSkill", "godlike", "\"autopilotSkill\""},
        {"touchScreen", "yes", "\"touchScreen\""},
        {"autopilot", 1, "\"autopilot\""},
        {"game", "othergame", "\"game\""},
        {"mode", 3, "\"mode\""},
        {"profile", {{"../../escape", "00"}}, "outside its folder"},
        {"profile", {{"settings.json", 5}}, "\"settings.json\""},
        {"profile", json::array(), "\"profile\""},
    };
    for (const Case& c : cases) {
        json header = GoodHeader();
        header[c.field] = c.value;
        const std::string error = ReplayHeaderCheck::Check(header);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.field << " = " << c.value.dump() << ": " << error;
    }
    // An absent field is a different case from a null one and has its own message.
    json missing = GoodHeader();
    missing.erase("seed");
    EXPECT_NE(ReplayHeaderCheck::Check(missing).find("no \"seed\""), std::string::npos);
}

// What the program does with a recording or a script it cannot trust: stops
// before any match, with a short message, whatever the file holds.
TEST(ReplayAndScriptInput, UntrustedFilesStopTheProgramWithAShortMessage) {
    fs::path dir = fs::temp_directory_path() / ("untrusted-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Creates the file and returns its path, so the files come into being while the case table
    // below is built.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    // Sets the frame count to match the single frame line, which leaves the changed header field
    // as the only thing wrong.
    auto recording = [](json header) {
        header["frames"] = 1;
        return header.dump() + "\n{\"dt\":0.016}\n";
    };
    json manyBots = GoodHeader();
    manyBots["bots"] = 100000;
    // Does not go through recording(), which would overwrite the frame count under test with 1.
    json hugeFrames = GoodHeader();
    hugeFrames["frames"] = 1000000000000;
    const std::string data = " --data-dir " + (dir / "d").string();
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    };
    // A refused replay exits with 1, a refused script with 2. /proc/self/mem can be opened, but
    // reading from its start fails because address 0 is not mapped. The 900,000 letters stay below
    // the size limit and reach the parser as one huge command; 2 << 20 is 2,097,152 bytes and
    // exceeds the limit.
    const Case cases[] = {
        {"--headless --replay " + write("bots.rec", recording(manyBots)), 1, "\"bots\" must be"},
        {"--headless --replay " + write("frames.rec", hugeFrames.dump() + "\n"), 1, "\"frames\" must be"},
        {"--headless --replay /proc/self/mem", 1, "cannot read it"},
        {"--headless --menu-script " + dir.string(), 2, "is a folder"},
        {"--headless --menu-script /proc/self/mem", 2, "cannot read it"},
        {"--headless --menu-script " + write("long.txt", std::string(900'000, 'j')), 2, "unknown command \"jjj"},
        {"--headless --menu-script " + write("big.txt", std::string(2 << 20, '#')), 2, "larger than 1 MB"},
    };
    for (const Case& c : cases) {
        ProgramRun run = RunProgram(c.args + data);
        // Arguments and output are cut so that a failure report stays readable.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.substr(0, 200) << "\n" << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args.substr(0, 200) << "\n"
                                                              << run.output.substr(0, 2000);
        // For the 900,000-letter command this means that the message quotes only its beginning.
        EXPECT_LT(run.output.size(), 1000u) << "no echo of the input";
        EXPECT_EQ(run.output.find("scene Boot loaded"), std::string::npos) << "no match was started: " << c.args;
    }
    fs::remove_all(dir);
}

}  // namespace
