#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/arena/ArenaData.h"
#include "game/items/ContentProblem.h"

namespace content {

// Reads an arena's file and checks it: every field of the right kind, the
// names it uses (templates, materials, camera zones) resolved, a player
// entry from account level 0. Each problem's place is the JSON path of the
// field ("/pickups/3/kind"); the arena comes back only when there is none.
class ArenaLoader {
public:
    ArenaLoader() = delete;
    // Whether a template of that name is registered (pick-ups and props).
    using TemplateExists = std::function<bool(const std::string&)>;

    // The file's arena must bear the name of its folder.
    static std::shared_ptr<ArenaData> LoadFile(const std::filesystem::path& file, const TemplateExists& templates,
                                               std::vector<game::ContentProblem>& problems);
    static std::shared_ptr<ArenaData> LoadJson(const nlohmann::json& root, const TemplateExists& templates,
                                               std::vector<game::ContentProblem>& problems);
};

}  // namespace content
