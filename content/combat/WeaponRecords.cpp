/*
 * Builds a shooter's weapon table and ammunition pockets from the item database. Both functions
 * take bullet ids from BulletIdOf, so a weapon and the pocket for its ammunition kind carry the
 * same id.
 */
#include "content/combat/WeaponRecords.h"

#include <algorithm>

#include "content/combat/CombatTemplates.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/ShooterController.h"
#include "game/items/Database.h"
#include "game/items/WeaponItem.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;
using namespace combat;

// Replaces the whole table; without a database it returns and leaves `data` as it was.
void FillWeaponData(FireWeaponData& data) {
    auto db = game::Database::LoadDefault();
    if (!db) return;
    std::vector<game::WeaponItem*> weapons;
    for (game::DatabaseItem* item : db->Items())
        if (auto* w = dynamic_cast<game::WeaponItem*>(item);
            w && w->Index >= 0 && w->Index <= game::WeaponItem::kMaxIndex)
            weapons.push_back(w);  // the list is sized by the highest index: never by an unchecked one
    int count = 0;
    // Highest index plus one: indices 0 and 3 give four slots, with 1 and 2 left as default
    // records.
    for (auto* w : weapons) count = std::max(count, w->Index + 1);
    data.Weapons.assign(static_cast<size_t>(count), Weapon{});
    for (auto* w : weapons) {
        if (w->Index < 0) continue;
        w->Apply(data);
        Weapon& record = data.Weapons[static_cast<size_t>(w->Index)];
        // Written after Apply, so these fields end with the values given here.
        record.WeaponMagazine = w->magazine;
        record.ReloadTime = w->ReloadTime;
        record.BulletId = game::BulletIdOf(w->ammunition);
        record.WeaponDrop = RefTo(Template("drop_" + w->ID()));
    }
}

void FillPockets(ShooterController& shooter, int lightRounds, int heavyRounds) {
    shooter.BulletType = {{"Rounds", game::BulletIdOf(game::AmmunitionKind::Light), lightRounds},
                          {"Heavy", game::BulletIdOf(game::AmmunitionKind::Heavy), heavyRounds}};
}

}  // namespace content
