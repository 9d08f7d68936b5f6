#pragma once
#include <string>

namespace game {
class DatabaseManager;
}

namespace content {

// The profile as text: the name, the level and experience of each kind, the
// free and used points per kind, the unlocked ids, the current skin and the
// item equipped in each category.
std::string ProfileReport(game::DatabaseManager& manager);

}  // namespace content
