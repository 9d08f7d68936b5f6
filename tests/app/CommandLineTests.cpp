/*
 * Tests how bad command-line input is refused, at two levels. The first test feeds tables of text
 * straight to CommandLineChecks, whose checks return an error message, empty when the text is
 * accepted. The second runs the whole program once per row and judges it by exit code and output,
 * so it also covers the folders and files that arguments name.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "app/CommandLineChecks.h"

using app::CommandLineChecks;
namespace fs = std::filesystem;

TEST(CommandLineChecks, NumbersAreCheckedAsTextWithReadableMessages) {
    struct Case {
        const char* text;
        bool ok;
        const char* says;  // part of the message when refused
    };
    // The range is open at 0 and closed at the top: "0" is refused, "86400" is accepted.
    const Case seconds[] = {
        {"20", true, ""},
        {"2.5", true, ""},
        {"86400", true, ""},
        {"nan", false, "not a finite number"},
        {"inf", false, "not a finite number"},
        {"1e17", false, "not \"1e17\""},
        {"1e19", false, "at most 86400"},
        {"0", false, "above 0"},
        {"-3", false, "above 0"},
        {"abc", false, "not a number"},
        {"5s", false, "not a number"},
        {"", false, "not a number"},
    };
    // Each check against its table: accepted or refused, and what the message says.
    auto check = [](const auto& cases, auto checkText) {
        // The table arrives as a reference to an array, size included, so tables of different
        // lengths share this loop.
        for (const Case& c : cases) {
            const std::string error = checkText(c.text);
            EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
            EXPECT_LT(error.size(), 120u) << "no 310-digit numbers: " << error;
        }
    };
    check(seconds, CommandLineChecks::MatchSeconds);
    // Both ends belong to the range: 0 and 500 pass, -1 and 501 do not. The 20-digit row is larger
    // than a 64-bit integer can hold, yet must still get the range message.
    const Case bots[] = {
        {"0", true, ""},
        {"500", true, ""},
        {"abc", false, "\"abc\" is not a whole number"},
        {"2.5", false, "not a whole number"},
        {"1e3", false, "not a whole number"},
        {"501", false, "from 0 to 500"},
        {"-1", false, "from 0 to 500"},
        {"99999999999999999999", false, "from 0 to 500"},
    };
    // The lambda fixes the limits, because check passes on nothing but the text.
    check(bots, [](const std::string& text) { return CommandLineChecks::WholeNumber(text, 0, 500); });
    // Both limits are themselves allowed, as "64x16384" shows, while a width of 63 is refused. In
    // "844x390x2" the width is fine and the surplus counts against the height.
    const Case sizes[] = {
        {"844x390", true, ""},
        {"64x16384", true, ""},
        {"844", false, "WIDTHxHEIGHT"},
        {"x390", false, "the width"},
        {"844x", false, "the height"},
        {"63x390", false, "from 64 to 16384"},
        {"844x390x2", false, "the height"},
    };
    check(sizes, CommandLineChecks::WindowSize);
    // The pair holds the width first, then the height.
    EXPECT_EQ(CommandLineChecks::ParseWindowSize("844x390"), std::make_pair(844, 390));
}

using app::testing::ProgramRun;
using app::testing::RunProgram;

// What a player typing the wrong thing sees: a message and a failure, before any match is played.
TEST(CommandLine, BadArgumentsAndUnusableFoldersStopTheProgramWithAMessage) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    { std::ofstream(dir / "a-file") << "x"; }
    // Starts with a space so it can be appended to a row's arguments; rows that test --data-dir
    // itself leave it out.
    const std::string data = " --data-dir " + (dir / "d").string();
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    };
    // Exit code 105 goes with a bad value or a missing one for a single option, 2 with the --seeds
    // range and unusable data folders, 1 with failed content validation. /dev/zero never ends, so
    // that row passes only if reading stops at a limit.
    const Case cases[] = {
        {"--headless --match-seconds nan" + data, 105, "--match-seconds: must be a number of seconds"},
        {"--headless --match-seconds 1e17" + data, 105, "at most 86400"},
        {"--headless --match-seconds 1e19" + data, 105, "at most 86400"},
        {"--headless --bots abc" + data, 105, "\"abc\" is not a whole number"},
        {"--seed -1 --headless" + data, 105, "\"-1\""},
        {"--batch 1e17" + data, 105, "\"1e17\""},
        {"--batch 2 --jobs abc" + data, 105, "\"abc\" is not a whole number"},
        {"--batch 2 --seeds -5-3" + data, 2, "--seeds wants a range A-B"},
        {"--headless --match-seconds 1 --data-dir " + (dir / "a-file").string(), 2,
         "cannot keep settings and progress"},
        {"--headless --match-seconds 1 --data-dir /proc/topdown-test", 2, "--no-save"},
        {"--validate-content /dev/zero", 1, "larger than the limit"},
        {"--headless --match-seconds 1 --data-dir ''", 2, "--data-dir needs a folder"},
        {"--graphics ultra" + data, 105, "--graphics: ultra not in {low,medium,high,auto}"},
        {"--graphics" + data, 105, "--graphics"},
    };
    for (const Case& c : cases) {
        ProgramRun run = RunProgram(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
        // The exit code alone would not show when the program gave up; this line missing from the
        // output does.
        EXPECT_EQ(run.output.find("scene Boot loaded"), std::string::npos) << "no match was started: " << c.args;
    }
    // Reached even when rows fail, since EXPECT checks let the test run on.
    fs::remove_all(dir);
}
