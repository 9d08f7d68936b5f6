#pragma once
#include <filesystem>
#include <string>
#include <utility>

namespace app {

// Checks of the program's numeric options, with messages a player can read.
// Each returns "" when the text is acceptable, else what is wrong with it.
class CommandLineChecks {
public:
    CommandLineChecks() = delete;
    // Longest match the command line accepts: one day.
    static constexpr double kMaxMatchSeconds = 86400.0;
    // The other ranges of the command line (and of a recording's header, which holds the same options).
    static constexpr long long kMaxSeed = 4294967295LL;
    static constexpr long long kMaxBots = 500;
    static constexpr long long kMinWindowSide = 64, kMaxWindowSide = 16384;

    // A whole number from `low` to `high` ("abc", "1e3", "2.5" and "99999999999" are refused).
    static std::string WholeNumber(const std::string& text, long long low, long long high);
    // A finite number of seconds above 0 and at most kMaxMatchSeconds; fractions are kept.
    static std::string MatchSeconds(const std::string& text);
    // A window size WIDTHxHEIGHT, each side from 64 to 16384 pixels ("844x390").
    static std::string WindowSize(const std::string& text);
    // The two sides of a size that WindowSize accepted.
    static std::pair<int, int> ParseWindowSize(const std::string& text);

    // A file the program is asked to write (`option` names it in the message):
    // refused when it resolves, links and ".." followed, into the data folder
    // `dataDir` (it would overwrite the profile or a key), is that folder, is
    // one of its files under another name, is a folder, or lies in a folder
    // that does not exist. Checked before any match is played.
    static std::string OutputFile(const std::string& option, const std::string& path,
                                  const std::filesystem::path& dataDir);
    // The same for a folder the program writes into (--out): refused when it
    // is the data folder or lies inside it.
    static std::string OutputFolder(const std::string& option, const std::string& path,
                                    const std::filesystem::path& dataDir);
    // Where `path` leads once every link (the last one included, even when
    // its target does not exist yet) and ".." is followed.
    static std::filesystem::path Resolved(const std::filesystem::path& path);
};

}  // namespace app
