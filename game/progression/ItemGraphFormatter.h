#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

class Database;
class IItem;

// The stored form of an item list: items are records of the database, so
// each is written as its id and read back by looking the id up. Layout (all
// integers little-endian): "TDSITEMS", version byte 1, u32 count, then per
// item a u32 length and the id's bytes (length 0: no item).
class ItemGraphFormatter {
public:
    std::string Serialize(const std::vector<IItem*>& items) const;
    // None for bytes that are not such a list, or an id the database does not have.
    std::optional<std::vector<IItem*>> Deserialize(const std::string& bytes, const Database& database) const;
};

}  // namespace game
