/*
 * Turns the command line into one AppOptions value and starts the mode it asks for. Parsing fills
 * some fields directly, while others pass through local variables and are copied over afterwards.
 * Arena name, data folder and output paths are then checked before a mode starts, so a bad one is
 * refused before time is spent on a match. Dispatch comes last and takes the first mode that fits,
 * with the windowed game as the fallback. Refusals after parsing return 2, an exception from a
 * mode returns 1, and otherwise the mode's own result is the exit code.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <tuple>

#include "app/AppOptions.h"
#include "app/CommandLineChecks.h"
#include "content/arena/ArenaCatalog.h"
#include "engine/platform/PlayerPrefs.h"

int main(int argc, char** argv) {
    CLI::App cli{"Top-down arena shooter: run, jump, dash, fly and shoot against bots in a timed match."};
    app::AppOptions options;
    std::string dataDir;
    // These three are copied into the options only if given on the command line, so leaving one
    // out keeps the default of AppOptions and the zeros here are not used.
    uint32_t seed = 0;
    int bots = 0;
    float matchSeconds = 0;
    // Numbers are checked as text first: CLI11 would take "nan" or "1e17" as numbers.
    auto wholeNumber = [](long long low, long long high) {
        // CLI11 takes an empty string from a validator as a pass and other text as the error
        // message. The bounds are captured by value because the validator is used long after this
        // lambda has returned.
        return CLI::Validator([=](std::string& text) { return app::CommandLineChecks::WholeNumber(text, low, high); },
                              "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]");
    };
    cli.add_flag("--headless", options.headless,
                 "Play one match without a window (the autopilot plays) and print the result");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator; the same seed plays the same match")
                        ->check(wholeNumber(0, app::CommandLineChecks::kMaxSeed));
    auto* botsOpt = cli.add_option("--bots", bots, "Number of bots in the match")
                        ->check(wholeNumber(0, app::CommandLineChecks::kMaxBots));
    auto* secondsOpt = cli.add_option("--match-seconds", matchSeconds, "Length of the match in seconds")
                           ->check(CLI::Validator(app::CommandLineChecks::MatchSeconds, "SECONDS"));
    auto* dataDirOpt = cli.add_option("--data-dir", dataDir,
                                      "Folder of the settings and the profile (default $XDG_DATA_HOME/topdown)");
    auto* shotOpt =
        cli.add_option("--screenshot", options.screenshotFile, "Render some frames, write a PNG to FILE and exit");
    cli.add_option("--frames", options.frames, "Frames to render before the screenshot")
        ->check(wholeNumber(1, 1000000));
    // The path may be left out, in which case validateFile stays empty. That is why the option's
    // count, not the path, later tells whether validation was asked for.
    auto* validateOpt =
        cli.add_option("--validate-content", options.validateFile,
                       "Check a content database file (default: the shipped one) and report every problem")
            ->expected(0, 1);
    cli.add_flag("--no-save", options.noSave,
                 "Play without saving settings or progress (when the data folder cannot be written)");
    cli.add_flag("--effects-preview", options.effectsPreview, "Open the effects preview scene");
    cli.add_flag("--character-preview", options.characterPreview,
                 "Open the character stage: every skin side by side, every move and weapon kind animated");
    cli.add_flag("--frame-benchmark", options.frameBenchmark,
                 "Time the arena's frames in the window and print the figures");
    cli.add_flag("--autopilot", options.autopilot,
                 "In the window: go straight to the arena and let the autopilot play");
    cli.add_option("--graphics", options.graphics,
                   "Picture quality for this run: low, medium, high, or auto (measure and pick); default: the stored "
                   "choice of Settings")
        ->check(CLI::IsMember({"low", "medium", "high", "auto"}));
    // Balance studies and replays.
    cli.add_option("--autopilot-skill", options.autopilotSkill, "How well the autopilot plays")
        ->check(CLI::IsMember({"newcomer", "average", "expert"}));
    cli.add_option("--record", options.recordFile, "Write the match's seed, options and the player's input to FILE");
    auto* replayOpt =
        cli.add_option("--replay", options.replayFile, "Play back a recorded match (headless, or in the window)")
            ->check(CLI::ExistingFile);
    cli.add_option("--result", options.resultFile, "With --headless: write the match's figures to FILE as JSON");
    cli.add_option(
        "--digest", options.digestFile,
        "Write one line per fixed step with a hash of the match's state to FILE (headless, or in the window)");
    auto* batchOpt =
        cli.add_option("--batch", options.batch, "Play N seeded headless matches in parallel and write a report")
            ->check(wholeNumber(1, 1000000));
    cli.add_option("--jobs", options.jobs, "With --batch: matches played at once (default: one per core)")
        ->check(wholeNumber(1, 1024));
    std::string windowSize;
    cli.add_option("--window-size", windowSize, "Size of the window in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->check(CLI::Validator(app::CommandLineChecks::WindowSize, "WxH"));
    std::string seedRange;
    // No validator here: the range is taken apart and checked after parsing.
    auto* seedsOpt = cli.add_option("--seeds", seedRange, "With --batch: the seed range A-B (default 1-N)");
    cli.add_option("--out", options.outDir, "With --batch: the results folder (default batch-results)");
    // Giving both is a parse error, so a replay never meets a batch count below.
    replayOpt->excludes(batchOpt);
    cli.add_flag("--sound-check", options.soundCheck,
                 "Play every sound of the game once, in turn, and print where each starts");
    auto* arenaOpt = cli.add_option("--arena", options.arena,
                   "The arena to play (content/arenas/NAME); \"list\" prints them, the default first");
    cli.add_option("--menu-script", options.menuScript,
                   "With --headless: drive the menu by the commands in FILE (UI events, clicks, store cards, play)");
    // The macro returns from main on a parse error and also after --help. Code below it can rely
    // on the validators having passed.
    CLI11_PARSE(cli, argc, argv);
    if (*seedsOpt) {
        unsigned long first = 0, last = 0;
        char dash = 0, rest = 0;
        // Digits only on both sides: sscanf would read "-5" as a huge number.
        const bool digitsAndOneDash =
            !seedRange.empty() && seedRange.find_first_not_of("0123456789- ") == std::string::npos &&
            std::count(seedRange.begin(), seedRange.end(), '-') == 1 && seedRange.size() <= 32;
        // Exactly three conversions must succeed. "1-50" gives 1, '-' and 50; "1-50 7" passes the
        // character test but fills rest as a fourth and is refused; "5-" stops at two. The test of
        // dash catches "1 2-3", where the 2 is read as the separator.
        if (!digitsAndOneDash || std::sscanf(seedRange.c_str(), "%lu %c %lu %c", &first, &dash, &last, &rest) != 3 ||
            dash != '-' || last < first || last > 0xFFFFFFFFul) {
            std::cerr << "topdown: --seeds wants a range A-B with A <= B, such as 1-50\n";
            return 2;
        }
        // Both casts fit: last was held to the 32-bit maximum and first is not above last.
        options.seeds = std::make_pair(static_cast<uint32_t>(first), static_cast<uint32_t>(last));
    }

    // The validator has already accepted this text. Without the option the size in AppOptions
    // stands.
    if (!windowSize.empty())
        std::tie(options.windowWidth, options.windowHeight) = app::CommandLineChecks::ParseWindowSize(windowSize);
    if (*seedOpt) options.seed = seed;
    if (*botsOpt) options.bots = bots;
    if (*secondsOpt) options.matchSeconds = matchSeconds;
    options.validateContent = validateOpt->count() > 0;
    options.arenaGiven = arenaOpt->count() > 0;
    // Must come before the existence test, which would look for an arena called "list". It also
    // precedes the folder checks, so listing needs no writable data folder.
    if (options.arena == "list") {
        for (const std::string& name : content::ArenaCatalog::Names()) std::cout << name << "\n";
        return 0;
    }
    // Covers both a missing option and an empty name. arenaGiven comes from the option's count, so
    // it still tells the two apart.
    if (options.arena.empty()) options.arena = content::ArenaCatalog::kDefault;
    // Validation plays no arena, so it is let through whatever the name.
    if (!options.validateContent && !content::ArenaCatalog::Exists(options.arena)) {
        std::cerr << "topdown: no arena named \"" << options.arena << "\"; --arena list prints the arenas\n";
        return 2;
    }
    // An empty name is a mistake (an unset variable in a script), never the default folder.
    if (dataDirOpt->count() > 0 && dataDir.empty()) {
        std::cerr << "topdown: --data-dir needs a folder; \"\" names none (leave the option out for the default)\n";
        return 2;
    }
    // Settled before the output checks, since they take the data folder as an argument.
    options.dataDir = dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(dataDir);
    (void)shotOpt;
    // Every file the run will write is checked now: a refusal after the match would lose it.
    for (const auto& [option, path] : {std::pair<const char*, const std::string&>{"--result", options.resultFile},
                                       {"--screenshot", options.screenshotFile},
                                       {"--record", options.recordFile},
                                       {"--digest", options.digestFile}}) {
        // An empty path means that this file is not to be written.
        if (path.empty()) continue;
        // The check returns the reason for a refusal, or an empty string when the path will do.
        if (std::string why = app::CommandLineChecks::OutputFile(option, path, options.dataDir); !why.empty()) {
            std::cerr << "topdown: " << why << "\n";
            return 2;
        }
    }
    // A seed range alone is enough to start a batch, so --seeds 1-50 without --batch gets its
    // folder checked too.
    if (options.batch > 0 || options.seeds) {
        const std::string out = options.outDir.empty() ? std::string("batch-results") : options.outDir;
        if (std::string why = app::CommandLineChecks::OutputFolder("--out", out, options.dataDir); !why.empty()) {
            std::cerr << "topdown: " << why << "\n";
            return 2;
        }
    }
    // A data folder that cannot be written would lose the whole match's progress: say so before playing.
    if (!options.validateContent && !options.noSave) {
        std::string why;
        if (!engine::PlayerPrefs::CheckWritable(options.dataDir, &why)) {
            std::cerr << "topdown: cannot keep settings and progress in " << options.dataDir.string() << ": " << why
                      << "\nChoose another folder with --data-dir, or play without saving with --no-save.\n";
            return 2;
        }
    }

    // The order settles combined options: --validate-content wins over --headless, and --headless
    // over --sound-check. A menu script counts only together with --headless.
    try {
        if (options.validateContent) return app::RunValidateContent(options);
        if (options.batch > 0 || options.seeds) return app::RunBatch(options, argc, argv);
        if (options.headless && !options.menuScript.empty()) return app::RunMenuScript(options);
        if (options.headless) return app::RunHeadless(options);
        if (options.soundCheck) return app::RunSoundCheck(options);
        // Screenshots, the frame benchmark, a watched autopilot and a replay without --headless
        // all end up here; the windowed run reads their options itself.
        return app::RunWindowed(options);
    } catch (const std::exception& e) {
        std::cerr << "topdown: " << e.what() << "\n";
        return 1;
    }
}
