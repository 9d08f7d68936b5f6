/*
 * Lists the arenas by scanning the disk on each call, so a query sees the folders as they are
 * then. An empty path from Folder() means no content folder and carries through as an empty list
 * or an empty file path.
 */
#include "content/arena/ArenaCatalog.h"

#include <algorithm>

#include "game/items/ContentLocator.h"

namespace content {

namespace fs = std::filesystem;

fs::path ArenaCatalog::Folder() {
    const fs::path content = game::ContentLocator::ContentFolder();
    return content.empty() ? fs::path() : content / "arenas";
}

std::vector<std::string> ArenaCatalog::NamesIn(const fs::path& arenasFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (arenasFolder.empty() || !fs::is_directory(arenasFolder, ec)) return names;
    for (const auto& entry : fs::directory_iterator(arenasFolder, ec))
        if (fs::is_regular_file(entry.path() / "arena.json", ec)) names.push_back(entry.path().filename().string());
    // When just one side is the default it goes first, so "city" precedes "alley"; otherwise plain
    // name order decides, which also keeps equal names from comparing as less.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if ((a == kDefault) != (b == kDefault)) return a == kDefault;
        return a < b;
    });
    return names;
}

std::vector<std::string> ArenaCatalog::Names() { return NamesIn(Folder()); }

// Does not check that the arena exists.
fs::path ArenaCatalog::File(const std::string& name) {
    const fs::path folder = Folder();
    return folder.empty() ? fs::path() : folder / name / "arena.json";
}

bool ArenaCatalog::Exists(const std::string& name) {
    const std::vector<std::string> names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace content
