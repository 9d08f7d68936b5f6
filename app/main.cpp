#include <CLI/CLI.hpp>

#include <iostream>

#include "app/AppOptions.h"
#include "engine/platform/PlayerPrefs.h"

int main(int argc, char** argv) {
    CLI::App cli{"Top-down arena shooter: run, jump, dash, fly and shoot against bots in a timed match."};
    app::AppOptions options;
    std::string dataDir;
    uint32_t seed = 0;
    int bots = 0;
    float matchSeconds = 0;
    cli.add_flag("--headless", options.headless, "Play one match without a window (the autopilot plays) and print the result");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator; the same seed plays the same match");
    auto* botsOpt = cli.add_option("--bots", bots, "Number of bots in the match")->check(CLI::Range(0, 500));
    auto* secondsOpt = cli.add_option("--match-seconds", matchSeconds, "Length of the match in seconds")
                           ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", dataDir, "Folder of the settings and the profile (default $XDG_DATA_HOME/topdown)");
    auto* shotOpt = cli.add_option("--screenshot", options.screenshotFile, "Render some frames, write a PNG to FILE and exit");
    cli.add_option("--frames", options.frames, "Frames to render before the screenshot")->check(CLI::PositiveNumber);
    auto* validateOpt = cli.add_option("--validate-content", options.validateFile,
                                       "Check a content database file (default: the shipped one) and report every problem")
                            ->expected(0, 1);
    cli.add_flag("--effects-preview", options.effectsPreview, "Open the effects preview scene");
    cli.add_flag("--frame-benchmark", options.frameBenchmark, "Time the arena's frames in the window and print the figures");
    cli.add_flag("--autopilot", options.autopilot, "In the window: go straight to the arena and let the autopilot play");
    cli.add_flag("--sound-check", options.soundCheck, "Play every sound of the game once, in turn, and print where each starts");
    cli.add_option("--menu-script", options.menuScript,
                   "With --headless: drive the menu by the commands in FILE (UI events, clicks, store cards, play)");
    CLI11_PARSE(cli, argc, argv);

    if (*seedOpt) options.seed = seed;
    if (*botsOpt) options.bots = bots;
    if (*secondsOpt) options.matchSeconds = matchSeconds;
    options.validateContent = validateOpt->count() > 0;
    options.dataDir = dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(dataDir);
    (void)shotOpt;

    try {
        if (options.validateContent) return app::RunValidateContent(options);
        if (options.headless && !options.menuScript.empty()) return app::RunMenuScript(options);
        if (options.headless) return app::RunHeadless(options);
        if (options.soundCheck) return app::RunSoundCheck(options);
        return app::RunWindowed(options);
    } catch (const std::exception& e) {
        std::cerr << "topdown: " << e.what() << "\n";
        return 1;
    }
}
