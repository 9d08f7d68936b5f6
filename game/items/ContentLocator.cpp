/*
 * Builds an ordered list of possible content folders and picks the first that really holds
 * database.json. DatabasePath then appends the file name, or passes the empty path on so that
 * callers can test for failure.
 */
#include "game/items/ContentLocator.h"

#include <cstdlib>
#include <system_error>

namespace game {
namespace fs = std::filesystem;

std::vector<fs::path> ContentLocator::Candidates() {
    std::vector<fs::path> out;
    if (const char* env = std::getenv("TOPDOWN_CONTENT_DIR"); env && *env) out.emplace_back(env);
    std::error_code ec;
    // A program at /opt/game/bin/run yields /opt/game/bin/content and then /opt/game/content;
    // where the link cannot be read, both are skipped.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        out.push_back(exe.parent_path() / "content");
        out.push_back(exe.parent_path().parent_path() / "content");
    }
    out.push_back(fs::current_path(ec) / "content");
#ifdef TOPDOWN_CONTENT_DIR
    out.emplace_back(TOPDOWN_CONTENT_DIR);
#endif
    return out;
}

fs::path ContentLocator::ContentFolder() {
    std::error_code ec;
    for (const fs::path& candidate : Candidates())
        if (fs::is_regular_file(candidate / "database.json", ec)) return candidate;
    return {};
}

fs::path ContentLocator::DatabasePath() {
    fs::path folder = ContentFolder();
    return folder.empty() ? fs::path() : folder / "database.json";
}

}  // namespace game
