#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/arena/ArenaData.h"
#include "content/arena/ArenaLoader.h"

namespace content {

// The arenas the game ships: each a folder of content/arenas holding an
// arena.json, named after the folder.
class ArenaCatalog {
public:
    ArenaCatalog() = delete;
    static constexpr const char* kDefault = "city";

    // content/arenas of the content folder the game found.
    static std::filesystem::path Folder();
    // The arenas by name, the default first, the others in name order.
    static std::vector<std::string> Names();
    static std::vector<std::string> NamesIn(const std::filesystem::path& arenasFolder);
    // The arena's file: <folder>/<name>/arena.json.
    static std::filesystem::path File(const std::string& name);
    static bool Exists(const std::string& name);
};

}  // namespace content
