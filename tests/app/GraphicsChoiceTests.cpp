// The graphics choice as a player makes it: on the command line for one run,
// or stored by Settings for every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "support/ProcessId.h"

using app::testing::ProgramRun;
using app::testing::RunProgram;
namespace fs = std::filesystem;

// Runs the program three times on one data folder whose stored choice is medium, and reads from
// the output which choice won and where it came from.
TEST(GraphicsChoice, TheCommandLineWinsForItsRunAndLeavesTheStoredChoice) {
    const fs::path dir = fs::temp_directory_path() / ("graphics-choice-" + std::to_string(ProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    { std::ofstream(dir / "data" / "settings.json") << R"({"Graphics": "medium"})"; }
    // Lets SDL draw without a display; the time limit is repeated because a custom prefix replaces
    // the default.
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen timeout 60";
    const std::string common =
        " --frames 2 --data-dir " + (dir / "data").string() + " --screenshot " + (dir / "shot.png").string();
    struct Case {
        std::string args, says;
    } cases[] = {
        {"", "graphics: medium (the stored choice)"},
        {" --graphics low", "graphics: low (this run's choice)"},
        {" --graphics auto", "graphics: auto (this run's choice)"},
    };
    // The runs share the folder and the order matters: the case without an option comes first and
    // must report the stored value, then the two overrides get their chance to change it.
    for (const Case& c : cases) {
        ProgramRun run = RunProgram(c.args + common, offscreen);
        if (run.exitCode != 0 && run.output.find("OpenGL") != std::string::npos)
            GTEST_SKIP() << "no OpenGL context here: " << run.output;
        ASSERT_EQ(run.exitCode, 0) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
    // Read only after the last run, so a choice written by either override would show. The search
    // text includes the space after the colon and so depends on the file's formatting.
    std::ifstream in(dir / "data" / "settings.json");
    const std::string stored((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(stored.find(R"("Graphics": "medium")"), std::string::npos) << "a run's choice is not stored: " << stored;
    fs::remove_all(dir);
}
