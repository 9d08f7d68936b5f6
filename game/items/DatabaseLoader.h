#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/items/ContentProblem.h"

namespace game {

class Database;

// Builds a Database from its JSON text (content/database.json) and validates
// it. Every problem is collected with its place; the database comes back only
// when there is none, so bad content is refused at load instead of
// misbehaving later. The file format is described in docs/ARCHITECTURE.md.
class DatabaseLoader {
public:
    DatabaseLoader() = delete;
    static std::shared_ptr<Database> LoadFile(const std::filesystem::path& file, std::vector<ContentProblem>& problems);
    static std::shared_ptr<Database> LoadText(const std::string& text, std::vector<ContentProblem>& problems);
    static std::shared_ptr<Database> LoadJson(const nlohmann::json& root, std::vector<ContentProblem>& problems);

    // The same, but keeps whatever could be built even when there are
    // problems (the validator and tools look at it).
    static std::shared_ptr<Database> BuildJson(const nlohmann::json& root, std::vector<ContentProblem>& problems);
};

}  // namespace game
