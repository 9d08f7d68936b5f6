#pragma once
#include <filesystem>
#include <vector>

namespace game {

// Finds the content folder (database.json, levels...). Looked for, in order:
// $TOPDOWN_CONTENT_DIR, "content" beside the executable or one folder above
// it, "content" in the working directory, and last the source checkout the
// program was built from.
class ContentLocator {
public:
    ContentLocator() = delete;
    // The first candidate holding database.json; empty when there is none.
    static std::filesystem::path ContentFolder();
    static std::filesystem::path DatabasePath();
    static std::vector<std::filesystem::path> Candidates();
};

}  // namespace game
