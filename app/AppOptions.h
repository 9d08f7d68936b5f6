#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The command line of the program, parsed once in main().
struct AppOptions {
    bool headless = false;
    std::optional<uint32_t> seed;
    std::optional<int> bots;
    std::optional<float> matchSeconds;
    std::filesystem::path dataDir;  // resolved: --data-dir or the default data folder
    std::string screenshotFile;     // --screenshot FILE
    int frames = 60;                // --frames N (with --screenshot)
    bool validateContent = false;
    std::string validateFile;       // --validate-content [FILE]
    bool effectsPreview = false;
    bool frameBenchmark = false;    // --frame-benchmark: time the arena's frames, print figures
    bool autopilot = false;         // --autopilot: the autopilot plays the match in the window
    bool soundCheck = false;        // --sound-check: play every sound once through the device
    std::string menuScript;         // --menu-script FILE (with --headless): scripted menu passes and matches
};

// Each mode of the program lives in its own file of app/.
int RunHeadless(const AppOptions& options);
int RunMenuScript(const AppOptions& options);
// The stored profile, printed at the end of every headless run.
void PrintProfileReport();
int RunWindowed(const AppOptions& options);
int RunValidateContent(const AppOptions& options);
int RunSoundCheck(const AppOptions& options);

}  // namespace app
