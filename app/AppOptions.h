#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace app {

// The command line of the program, parsed once in main().
struct AppOptions {
    bool headless = false;
    std::optional<uint32_t> seed;
    std::optional<int> bots;
    std::optional<float> matchSeconds;
    std::filesystem::path dataDir;               // resolved: --data-dir or the default data folder
    std::string screenshotFile;                  // --screenshot FILE
    int frames = 60;                             // --frames N (with --screenshot)
    int windowWidth = 1280, windowHeight = 720;  // --window-size WxH
    bool validateContent = false;
    std::string validateFile;  // --validate-content [FILE]
    bool noSave = false;       // --no-save: read the settings but never write them
    bool effectsPreview = false;
    bool characterPreview = false;
    bool frameBenchmark = false;  // --frame-benchmark: time the arena's frames, print figures
    bool autopilot = false;       // --autopilot: the autopilot plays the match in the window
    std::string graphics;         // --graphics low|medium|high|auto (empty: the stored choice)

    // Balance studies and replays.
    std::string autopilotSkill = "average";              // --autopilot-skill newcomer|average|expert
    std::string recordFile;                              // --record FILE: the match's seed, options and input
    std::string replayFile;                              // --replay FILE: play a recorded match back
    std::string resultFile;                              // --result FILE: the match's figures as JSON (headless)
    std::string digestFile;                              // --digest FILE: a state hash per fixed step (headless)
    int batch = 0;                                       // --batch N: N seeded headless matches
    int jobs = 0;                                        // --jobs J: matches at once (0: one per core)
    std::optional<std::pair<uint32_t, uint32_t>> seeds;  // --seeds A-B
    std::string outDir;                                  // --out DIR: the batch's results folder
    bool soundCheck = false;                             // --sound-check: play every sound once through the device
    std::string menuScript;  // --menu-script FILE (with --headless): scripted menu passes and matches
    std::string arena;       // --arena NAME: the arena played (empty: the default one)
    bool arenaGiven = false;  // --arena was on the command line: it wins over the menu's stored choice

    // Set by the run, not on the command line: a replay's recorded device
    // (touch screen or not) and, for a run the autopilot played, the keyboard
    // instead of the touch controls.
    std::optional<bool> touchScreen;
    std::optional<bool> touchControls;
    // A replay's recorded settings file: the game plays from it in memory.
    std::optional<std::string> replaySettings;
};

// Each mode of the program lives in its own file of app/.
int RunHeadless(const AppOptions& options);
int RunMenuScript(const AppOptions& options);
// The stored profile, printed at the end of every headless run.
void PrintProfileReport();
// A headless run's exit code for its saves: 0, or 1 (after saying why) when any save failed.
int SaveFailureExit();
int RunWindowed(const AppOptions& options);
int RunValidateContent(const AppOptions& options);
int RunBatch(const AppOptions& options, int argc, char** argv);
int RunSoundCheck(const AppOptions& options);

}  // namespace app
