/*
 * Plays a batch of seeded matches, each in a child process started from this same executable, and
 * gathers their result files into one report. RunBatch checks the options and makes the folders,
 * then PlayMatches loops on a single thread: MatchQueue fills the free places, takes in at most
 * one ended child per pass, and ProgressLine shows the state. A match that fails costs only its
 * seed, which lands in the report's failedSeeds while the batch goes on. The exit code is 2 for
 * options that make no batch, 1 for a folder, report or match failure, otherwise 0.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/BatchReport.h"

// POSIX leaves this declaration to the program. Launch passes it on so that a match inherits the
// environment of the batch.
extern char** environ;

namespace app {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// One match running in its own process: the engine's runtime is one per
// process, and a process per match keeps each as reproducible as a single
// --headless run of its seed.
struct Running {
    pid_t pid = -1;
    uint32_t seed = 0;
    // Read just after the launch. The match's wall time runs from here until its end is noticed,
    // so it can include some of the polling delay.
    Clock::time_point started;
};

// File names are built from the seed, so matches running side by side never share one as long as
// no seed occurs twice in the batch. Seed 7 gets results/seed-7.json, profiles/seed-7 and
// logs/seed-7.log.
struct Paths {
    fs::path out, results, profiles, logs;
    fs::path Result(uint32_t seed) const { return results / ("seed-" + std::to_string(seed) + ".json"); }
    fs::path Profile(uint32_t seed) const { return profiles / ("seed-" + std::to_string(seed)); }
    fs::path Log(uint32_t seed) const { return logs / ("seed-" + std::to_string(seed) + ".log"); }
};

// Starts the match of one seed without waiting for it. Returns its process id, which the caller
// must collect with waitpid, or -1 when it could not be started.
pid_t Launch(const std::string& self, const AppOptions& options, const Paths& paths, uint32_t seed) {
    std::error_code ec;
    fs::remove_all(paths.Profile(seed), ec);  // every match starts from a new profile (account level 0)
    // A result left by an earlier batch in the same folder could otherwise be read as the outcome
    // of this match.
    fs::remove(paths.Result(seed), ec);
    std::vector<std::string> args = {self,
                                     "--headless",
                                     "--seed",
                                     std::to_string(seed),
                                     "--data-dir",
                                     paths.Profile(seed).string(),
                                     "--result",
                                     paths.Result(seed).string(),
                                     "--autopilot-skill",
                                     options.autopilotSkill,
                                     "--arena",
                                     options.arena};
    // Passed on only when given, so that without it the child falls back to its own choice.
    if (options.bots) args.insert(args.end(), {"--bots", std::to_string(*options.bots)});
    if (options.matchSeconds) {
        char buf[32];
        // Nine significant digits bring any float back unchanged from text: 0.1f becomes
        // 0.100000001.
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*options.matchSeconds));
        args.insert(args.end(), {"--match-seconds", buf});
    }
    // The pointers lead into the strings of args, so args must be complete by now and must outlive
    // the spawn call. The null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child carries these actions out in the order they were added. Standard output has to be
    // the log before standard error is made a copy of it; the other way round, errors would still
    // go to the batch's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = paths.Log(seed).string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // The error comes back as the return value, not through errno, and pid means nothing after a
    // failure, hence the explicit -1. No search through PATH takes place.
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Rounds to the nearest second and lets the minutes grow past 59: 89.6 gives 1:30 and 3700 gives
// 61:40.
std::string ClockTime(double seconds) {
    const int s = static_cast<int>(seconds + 0.5);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

// Prints one state of the bar. With 5 of 20 matches done after 10 seconds, the share 0.25 fills 7
// of the 30 places, the rate is 0.50/s and the 15 matches left take another 0:30. Failed matches
// count as done here.
void ShowProgress(size_t done, size_t total, size_t failed, double elapsed, bool terminal) {
    constexpr int kBarWidth = 30;
    const double share = total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const int filled = static_cast<int>(share * kBarWidth);
    const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
    // Until the first match is done there is no rate to divide by, so the time left is unknown.
    const std::string left = done && rate > 0 ? ClockTime(static_cast<double>(total - done) / rate) : "?";
    // The temporary strings behind the c_str() calls live until the end of this whole statement,
    // so they must stay inside the call.
    std::fprintf(stderr, "%s[%s%s] %zu/%zu matches  %.2f/s  %s left  %s%s%s", terminal ? "\r" : "",
                 std::string(size_t(filled), '#').c_str(), std::string(size_t(kBarWidth - filled), '.').c_str(), done,
                 total, rate, left.c_str(), ClockTime(elapsed).c_str(),
                 failed ? (" elapsed, " + std::to_string(failed) + " failed").c_str() : " elapsed",
                 terminal ? "" : "\n");
    std::fflush(stderr);
}

// Both ends belong to the range. The default, 1 to 0, is an empty one.
struct SeedRange {
    uint32_t first = 1, last = 0;
};

// The seeds to play, from --seeds or 1..--batch; nothing (after saying why) when
// the options cannot make a batch.
std::optional<SeedRange> SeedsToPlay(const AppOptions& options) {
    SeedRange seeds;
    if (options.seeds) {
        seeds.first = options.seeds->first, seeds.last = options.seeds->second;
        // Counted in 64 bits because the full range 0-4294967295 holds 4294967296 seeds, which
        // would wrap to 0 in 32 bits. Seeds 5-9 give 5.
        const uint64_t count = uint64_t(seeds.last) - seeds.first + 1;
        // Both options may be given together only if they agree on the number of matches.
        if (options.batch > 0 && static_cast<uint64_t>(options.batch) != count) {
            std::fprintf(stderr, "topdown: --batch %d does not match --seeds %u-%u (%llu matches)\n", options.batch,
                         seeds.first, seeds.last, static_cast<unsigned long long>(count));
            return std::nullopt;
        }
    } else {
        seeds.last = static_cast<uint32_t>(options.batch);
    }
    // Launch hands neither file to the children, so without this refusal the two options would be
    // dropped silently.
    if (!options.recordFile.empty() || !options.replayFile.empty()) {
        std::fprintf(stderr, "topdown: --batch plays many matches; record or replay one with --headless\n");
        return std::nullopt;
    }
    return seeds;
}

// The results folder with its results, profiles and logs; false (after saying why) when it cannot be made.
bool MakeResultFolders(const AppOptions& options, Paths& paths) {
    paths.out = options.outDir.empty() ? fs::path("batch-results") : fs::path(options.outDir);
    paths.results = paths.out / "results";
    paths.profiles = paths.out / "profiles";
    paths.logs = paths.out / "logs";
    std::error_code ec;
    for (const fs::path& p : {paths.results, paths.profiles, paths.logs}) fs::create_directories(p, ec);
    if (ec) {
        std::fprintf(stderr, "topdown: cannot create the results folder %s: %s\n", paths.out.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

// The matches of one batch, from waiting through running to the report.
class MatchQueue {
public:
    // Keeps references to everything but jobs, so the caller's objects must outlive the queue.
    MatchQueue(const std::string& self, const AppOptions& options, const Paths& paths, int jobs, SeedRange seeds,
               BatchReport& report)
        : m_self(self), m_options(options), m_paths(paths), m_jobs(jobs), m_report(report) {
        // The counter is wider than a seed: with last at 4294967295 a 32-bit one would wrap to 0
        // and the loop would never end.
        for (uint64_t s = seeds.first; s <= seeds.last; ++s) m_waiting.push_back(static_cast<uint32_t>(s));
    }

    // Between calls a seed is either waiting, running or done, so this sum stays the same for the
    // whole batch.
    size_t total() const { return m_waiting.size() + m_running.size() + m_done; }
    size_t done() const { return m_done; }
    bool over() const { return m_waiting.empty() && m_running.empty(); }

    // Starts waiting matches until `jobs` run at once; one that cannot start is done and failed.
    void StartWaiting() {
        while (!m_waiting.empty() && static_cast<int>(m_running.size()) < m_jobs) {
            const uint32_t seed = m_waiting.front();
            m_waiting.pop_front();
            const pid_t pid = Launch(m_self, m_options, m_paths, seed);
            // Counting the seed as done keeps total() constant. No place was taken, so the loop
            // goes straight on to the next seed.
            if (pid < 0) {
                m_report.failedSeeds.push_back(seed);
                ++m_done;
                continue;
            }
            m_running[pid] = {pid, seed, Clock::now()};
        }
    }

    // Takes in one match that has ended, if any; waits a moment when none has.
    void CollectFinished() {
        int status = 0;
        // WNOHANG makes this a poll: 0 means that children are running but none has ended. With
        // nothing running the call is skipped and treated the same way.
        const pid_t pid = m_running.empty() ? -1 : ::waitpid(-1, &status, WNOHANG);
        // Asking for any child could also return one this queue did not start; such a process is
        // collected but not counted.
        if (pid > 0 && m_running.count(pid)) {
            // Copied, because the erase below destroys the entry.
            const Running match = m_running[pid];
            m_running.erase(pid);
            ++m_done;
            TakeResult(match, status);
        } else if (pid <= 0) {
            // Keeps the polling loop from using a full core. After a match was collected there is
            // no pause, so its place is refilled at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    // The result file of an ended match goes into the report (or its seed among the failed); its profile goes.
    void TakeResult(const Running& match, int status) {
        BatchReport::Match result;
        result.seed = match.seed;
        result.wallSeconds = std::chrono::duration<double>(Clock::now() - match.started).count();
        // A match ended by a signal has no exit code and counts as failed, just like one with a
        // code other than 0.
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ok) {
            // A missing, empty or malformed result file makes the parser throw, which turns a
            // match that exited with 0 into a failed one.
            try {
                std::ifstream in(m_paths.Result(match.seed));
                nlohmann::json j = nlohmann::json::parse(in);
                result.stats = game::MatchStats::FromJson(j);
                result.skill = j.value("autopilotSkill", m_options.autopilotSkill);
                result.arena = j.value("arena", m_options.arena);
                // Without --bots the arena decides: every participant but the player is a bot.
                int bots = 0;
                for (const auto& p : result.stats.participants) bots += p.isPlayer ? 0 : 1;
                result.bots = m_options.bots.value_or(bots);
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (ok) m_report.matches.push_back(std::move(result));
        else m_report.failedSeeds.push_back(match.seed);
        std::error_code ec;
        // Dropping the profile now keeps the disk use down to the running matches. The log and the
        // result stay.
        fs::remove_all(m_paths.Profile(match.seed), ec);
    }

    const std::string& m_self;
    const AppOptions& m_options;
    const Paths& m_paths;
    const int m_jobs;
    BatchReport& m_report;
    std::deque<uint32_t> m_waiting;
    // Keyed by what waitpid returns. The system cannot give a process id to another process before
    // the ended one has been collected.
    std::map<pid_t, Running> m_running;
    // Includes the failed matches, also those that never started.
    size_t m_done = 0;
};

// On a terminal the bar redraws in place; into a file or a pipe, a line for each match done.
class ProgressLine {
public:
    // Asks about standard error, since that is where ShowProgress writes.
    ProgressLine() : m_terminal(::isatty(STDERR_FILENO)) {}

    void Update(size_t done, size_t total, size_t failed, double elapsed, bool over) {
        // The condition reads as terminal ? (250 ms passed or over) : (count changed). The test
        // for over makes sure that the last state is drawn even if it comes right after another
        // redraw.
        if (m_terminal ? Clock::now() - m_lastShown > std::chrono::milliseconds(250) || over : done != m_shownDone) {
            ShowProgress(done, total, failed, elapsed, m_terminal);
            m_lastShown = Clock::now();
            m_shownDone = done;
        }
    }
    // The redrawn bar leaves the cursor on its own line; in a file or a pipe the lines already end
    // with a break.
    void Finish() const {
        if (m_terminal) std::fprintf(stderr, "\n");
    }

private:
    const bool m_terminal;
    // One second in the past, so the first Update on a terminal draws straight away.
    Clock::time_point m_lastShown = Clock::now() - std::chrono::seconds(1);
    size_t m_shownDone = 0;
};

// Plays every match of the batch, `jobs` at once, into the report.
void PlayMatches(const std::string& self, const AppOptions& options, const Paths& paths, int jobs, SeedRange seeds,
                 BatchReport& report) {
    MatchQueue queue(self, options, paths, jobs, seeds, report);
    const size_t total = queue.total();
    std::fprintf(stderr, "Batch: %zu matches (seeds %u-%u), %d at once, results in %s\n", total, seeds.first,
                 seeds.last, jobs, paths.out.string().c_str());
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    ProgressLine progress;
    while (!queue.over()) {
        // Starting comes before collecting, so a place freed in one pass is filled in the next.
        // The progress is updated last to include the match just taken in.
        queue.StartWaiting();
        queue.CollectFinished();
        progress.Update(queue.done(), total, report.failedSeeds.size(), elapsed(), queue.over());
    }
    progress.Finish();
    report.wallSeconds = elapsed();
}

// Writes the results folder and tells the terminal how the batch went; the exit code.
int WriteAndSummarise(BatchReport& report, const Paths& paths, int jobs) {
    std::string error;
    // Write also sorts the failed seeds, which is why the list printed below is in ascending
    // order.
    if (!report.Write(paths.out, &error)) {
        std::fprintf(stderr, "topdown: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", report.Headline().c_str());
    // Counts only the matches that gave a result, unlike the rate in the progress bar.
    std::printf("%.2f matches per second with %d at once; report in %s\n",
                report.wallSeconds > 0 ? static_cast<double>(report.matches.size()) / report.wallSeconds : 0.0, jobs,
                paths.out.string().c_str());
    // The report has been written by now, but a script still learns from the exit code that it
    // lacks some matches.
    if (!report.failedSeeds.empty()) {
        std::fprintf(stderr, "topdown: %zu matches failed (seeds", report.failedSeeds.size());
        for (uint32_t s : report.failedSeeds) std::fprintf(stderr, " %u", s);
        std::fprintf(stderr, "); their logs are in %s\n", paths.logs.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunBatch(const AppOptions& options, int, char**) {
    const std::optional<SeedRange> seeds = SeedsToPlay(options);
    if (!seeds) return 2;
    // hardware_concurrency may return 0 when the number is unknown; at least one match must run at
    // a time or the queue would never empty.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(cores);

    Paths paths;
    if (!MakeResultFolders(options, paths)) return 1;
    // The running program itself, even if a rebuild has replaced its file meanwhile.
    const std::string self = "/proc/self/exe";
    std::error_code ec;
    // Fails where /proc is not mounted; checked once here instead of failing for each seed.
    if (!fs::exists(self, ec)) {
        std::fprintf(stderr, "topdown: cannot find the program itself to start the matches\n");
        return 1;
    }

    BatchReport report;
    report.jobs = jobs;
    PlayMatches(self, options, paths, jobs, *seeds, report);
    // The errors are ignored: a leftover profile does not change the report.
    fs::remove_all(paths.profiles, ec);
    return WriteAndSummarise(report, paths, jobs);
}

}  // namespace app
