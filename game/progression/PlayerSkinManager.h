#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class DatabaseManager;
class Inventory;
class ItemCollection;

// Dresses the player's character from the profile before its first frame:
// the current skin's health and death bonus on the health component, then
// every profile entry equipped on the inventory (directly, not through the bus).
//
// What does not resolve falls back to the database defaults, so a match
// always starts dressed: a current skin id that is no skin gives the default
// skin's health (the authored health when there is no default either); an
// entry whose category is gone is skipped; an entry naming an item that is
// gone, and a slot that no entry fills, get the default skin's part for that
// category or the default weapon. An entry with an empty id stays empty.
// The profile records such a default (its equip is heard like any other) and
// is saved then, so the profile kept is the one the character wears.
class PlayerSkinManager : public engine::Component {
public:
    engine::Ref<Inventory> m_inventory;

    void Awake() override;
    void Start() override;

private:
    void ApplyHealth(ItemCollection* skin);
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
