#pragma once
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class DatabaseItem;
class ItemCategory;

// What the store shows and equips as one unit: a whole skin or one weapon.
// GetItems() and GetCategories() are parallel: item i goes into category i.
class IEquipable {
public:
    virtual ~IEquipable() = default;
    virtual const std::string& ID() const = 0;
    virtual int Level() const = 0;
    virtual std::vector<DatabaseItem*> GetItems() const = 0;
    virtual std::vector<ItemCategory*> GetCategories() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual engine::Sprite* GetIcon() const = 0;
    // Built on the first call and kept: later changes to the record do not show.
    virtual const std::vector<std::string>& GetShowableData() const = 0;
    virtual const std::vector<float>& GetShowableSliderData() const = 0;
};

}  // namespace game
