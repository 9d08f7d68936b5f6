/*
 * Fills the asset registry with the combat content and builds the pool that draws on it. General
 * effects, projectiles and sounds come first, then the models, drops, icons and shots derived from
 * each weapon in the database. The pool builder runs the registration itself, because it looks its
 * templates up by name.
 */
#include "content/combat/CombatContent.h"

#include "content/audio/GameSounds.h"
#include "content/combat/CombatTemplates.h"
#include "content/combat/Destructibles.h"
#include "content/combat/HitEffects.h"
#include "content/combat/MuzzleFlashes.h"
#include "content/combat/Pickups.h"
#include "content/combat/PopUpNumbers.h"
#include "content/combat/Projectiles.h"
#include "content/combat/WeaponModels.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/core/GameObjectCalls.h"
#include "game/items/Database.h"
#include "game/items/WeaponItem.h"
#include "game/spawning/PoolManager.h"

namespace content {

using namespace engine;
using namespace combat;

// "EmptyClick" is added only if "Click" is already registered. The alias points at the same clip
// with a deleter that does nothing, so dropping it can't free a clip that the first entry owns.
void RegisterCombatAssets() {
    RegisterGameSounds();
    RegisterHitEffects();
    RegisterProjectiles();
    RegisterPopUpNumbers();
    RegisterDebris();
    RegisterMuzzleFlashes();
    // The shooter's click on an empty magazine; a sound of its own can replace the alias.
    if (!AssetRegistry::Find<AudioClip>("EmptyClick"))
        if (AudioClip* click = AssetRegistry::Find<AudioClip>("Click"))
            AssetRegistry::Register<AudioClip>("EmptyClick", std::shared_ptr<AudioClip>(click, [](AudioClip*) {}));
    RegisterAmmunitionPickups();
    // Without a database only the per-weapon entries are skipped; the destructibles are still
    // registered.
    if (auto db = game::Database::LoadDefault()) {
        for (game::DatabaseItem* item : db->Items()) {
            auto* weapon = dynamic_cast<game::WeaponItem*>(item);
            if (!weapon) continue;
            RegisterWeaponModel(*weapon);
            RegisterWeaponDrop(weapon->ID(), weapon->Index, WeaponColor(weapon->look));
            RegisterWeaponIcon(*weapon);
            RegisterStandInShot(*weapon);
        }
    }
    RegisterDestructibles();
}

GameObject* BuildCombatPool() {
    RegisterCombatAssets();
    GameObject* poolObject = engine::CreateObject("PoolManager");
    // Kept inactive until the list below is complete, so the pool never becomes active with a
    // partly filled list.
    engine::SetActive(poolObject, false);
    auto* pool = engine::AddComponent<game::PoolManager>(poolObject);
    const std::pair<const char*, int> kinds[] = {
        {"bullet_small", 40}, {"bullet_rifle", 60},    {"bullet_shell", 20}, {"rocket", 6},
        {"impact_spark", 20}, {"impact_explosion", 6}, {"death_burst", 4},   {"popup_damage", 16},
        {"popup_kill", 4},    {"debris_wood", 24},     {"debris_metal", 12},
    };
    // A name with no registered template is left out instead of adding a null entry.
    for (auto& [name, count] : kinds)
        if (Prefab* t = Template(name)) pool->m_defaultItems.push_back({RefTo(t), count});
    engine::SetActive(poolObject, true);
    return poolObject;
}

}  // namespace content
