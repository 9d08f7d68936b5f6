#pragma once
#include <string>

#include "game/items/IItemType.h"

namespace game {

// A kind of item (a skin part, a skin, a weapon). Categories accept items by
// type, and the type filter compares this very object, not its id.
class ItemType : public IItemType {
public:
    ItemType(std::string id, std::string name);
    ~ItemType() override;

    const std::string& ID() const override { return m_id; }
    const std::string& Name() const override { return m_name; }

private:
    std::string m_id;
    std::string m_name;
};

}  // namespace game
