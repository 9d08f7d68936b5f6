/*
 * Checks option values and output paths given as text. Each check returns an empty string for an
 * acceptable value and otherwise the reason for refusing it; the path checks also put the option's
 * name in front. Paths are resolved before they are compared, so links and relative parts cannot
 * hide that a file lies in the data folder. ParseWindowSize does no checking of its own and relies
 * on WindowSize having accepted the text.
 */
#include "app/CommandLineChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace app {

namespace fs = std::filesystem;

namespace {
// Cuts text after 40 characters so that a long argument does not flood the message.
std::string Shown(const std::string& text) {
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}
}  // namespace

// Both bounds are allowed values.
std::string CommandLineChecks::WholeNumber(const std::string& text, long long low, long long high) {
    const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    long long value = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
    // The empty test must come first, as end is still null then. "12x" stops at the x and is
    // refused here, while a number too long for 64 bits is read to its end and fails the range
    // test below.
    if (text.empty() || *end != '\0') return "must be " + range + "; " + Shown(text) + " is not a whole number";
    if (errno == ERANGE || value < low || value > high) return "must be " + range + ", not " + Shown(text);
    return {};
}

std::string CommandLineChecks::MatchSeconds(const std::string& text) {
    const std::string range = "a number of seconds above 0 and at most 86400 (a day)";
    char* end = nullptr;
    double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') return "must be " + range + "; " + Shown(text) + " is not a number";
    // strtod also accepts "inf" and "nan", and turns 1e999 into infinity.
    if (!std::isfinite(value)) return "must be " + range + "; " + Shown(text) + " is not a finite number";
    if (!(value > 0.0) || value > kMaxMatchSeconds) return "must be " + range + ", not " + Shown(text);
    return {};
}

std::string CommandLineChecks::WindowSize(const std::string& text) {
    // Splits at the first x. In 844x390x2 the rest, 390x2, then fails as a whole number.
    const size_t x = text.find('x');
    if (x == std::string::npos) return "a window size is WIDTHxHEIGHT, such as 844x390";
    const std::string width = WholeNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide);
    if (!width.empty()) return "the width: " + width;
    const std::string height = WholeNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide);
    if (!height.empty()) return "the height: " + height;
    return "";
}

fs::path CommandLineChecks::Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    // A link at the end is followed by hand: weakly_canonical keeps a link
    // whose target is missing, and writing through it creates that target.
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the folder of the link, not from the current one: a link
        // /a/out to ../b/f leads to /b/f.
        p = target.is_absolute() ? target : p.parent_path() / target;
        p = fs::weakly_canonical(p, ec).lexically_normal();
    }
    // Resolves the part of the path that exists and keeps the rest, so a file still to be created
    // works too.
    fs::path resolved = fs::weakly_canonical(p, ec);
    return (ec ? p : resolved).lexically_normal();
}

namespace {
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Whether `inner` is `outer` or lies inside it (both resolved).
bool Within(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components, so /data2/f is not inside /data, as a comparison of plain
    // text would suggest.
    auto i = inner.begin(), o = outer.begin();
    for (; o != outer.end(); ++i, ++o) {
        if (o->empty() && std::next(o) == outer.end()) return true;  // a trailing separator
        // When inner runs out first it is a parent of outer, not inside it.
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

std::string IntoDataFolder(const std::string& option, const std::string& path, const fs::path& dataDir) {
    return option + ": " + Quoted(path) + " would be written into the data folder " + dataDir.string() +
           ", over the settings and the profile; name a file outside it";
}
}  // namespace

std::string CommandLineChecks::OutputFile(const std::string& option, const std::string& path, const fs::path& dataDir) {
    const fs::path data = Resolved(dataDir);
    // Resolved like the data folder, since Within only makes sense for two paths in the same form.
    const fs::path file = Resolved(path);
    if (Within(file, data)) return IntoDataFolder(option, path, dataDir);
    std::error_code ec;
    if (fs::is_directory(file, ec)) return option + ": " + Quoted(path) + " is a folder; name a file";
    // The same file under another name (a hard link, a second mount).
    if (fs::exists(file, ec))
        for (const fs::directory_entry& e : fs::directory_iterator(data, ec))
            if (fs::equivalent(file, e.path(), ec)) return IntoDataFolder(option, path, dataDir);
    // The file itself may be missing, but its folder must already exist.
    if (!fs::is_directory(file.parent_path(), ec))
        return option + ": the folder " + file.parent_path().string() + " of " + Quoted(path) + " does not exist";
    return {};
}

// Unlike OutputFile, this accepts a folder whose parent does not exist.
std::string CommandLineChecks::OutputFolder(const std::string& option, const std::string& path,
                                            const fs::path& dataDir) {
    if (Within(Resolved(path), Resolved(dataDir))) return IntoDataFolder(option, path, dataDir);
    return {};
}

// Call only with text that WindowSize accepted; stoi throws on anything that is not a number.
// 844x390 gives 844 and 390.
std::pair<int, int> CommandLineChecks::ParseWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    return {std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

}  // namespace app
