#pragma once
#include <string>
#include <vector>

#include "game/items/ContentProblem.h"

namespace game {

class Database;

// Checks a database for the faults that would make the game misbehave later:
// duplicate ids, missing records, a type whose items are of different kinds
// (the typed filter would meet the wrong kind), parts that do not fit their
// categories, weapons outside the weapon category or sharing a slot,
// experience tables that do not run from 0 without gaps or overlaps up to
// Max - 1, missing defaults. Problems are appended with their place; places
// the loader already reported are not reported twice.
class DatabaseValidator {
public:
    DatabaseValidator() = delete;
    // Returns true when it found nothing wrong.
    static bool Validate(const Database& database, std::vector<ContentProblem>& problems);
};

}  // namespace game
