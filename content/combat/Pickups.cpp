/*
 * Builds the ammunition boxes and weapon drops that lie in the arena. Both kinds go through the
 * same helper, which makes the token spin and pulse and puts a trigger box on the root; the root
 * then gets the component that says what is given. The token must have its final rotation before
 * the helper runs, because the way it spins is chosen from that rotation.
 */
#include "content/combat/Pickups.h"

#include "content/art/SceneArt.h"
#include "content/combat/CombatTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/Bullets.h"
#include "game/combat/Weapons.h"
#include "game/feedback/Rotate.h"
#include "game/feedback/TextFlash.h"
#include "game/items/AmmunitionKind.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;
using namespace combat;

namespace {

// Pick-ups turn on the spot and glow softly so they stand out from the props.
void SpinAndPulse(GameObject& token, const Color& color) {
    auto* spin = token.AddComponent<game::Rotate>();
    spin->Way = game::Rotate::WhichWayToRotate::AroundY;
    spin->RotationSpeed = 120.f;
    if (token.transform()->localRotation() !=
        kIdentity) {  // a token on its side spins about the world's up through a parent
        // The pivot takes over the token's parent and position, and the token moves to its centre
        // with its tilt kept. Turning the upright pivot then swings the tilted token round like a
        // turntable.
        GameObject* pivot = GameObject::Create(token.name() + "Spin");
        pivot->transform()->SetParent(token.transform()->parent(), false);
        pivot->transform()->SetLocalPosition(token.transform()->localPosition());
        token.transform()->SetParent(pivot->transform(), false);
        token.transform()->SetLocalPosition({0, 0, 0});
        // The token's own spinner has to stop, or it would add a second turn to the pivot's.
        spin->SetEnabled(false);
        auto* turn = pivot->AddComponent<game::Rotate>();
        turn->Way = game::Rotate::WhichWayToRotate::AroundY;
        turn->RotationSpeed = 120.f;
    }
    auto* pulse = token.AddComponent<game::TextFlash>();
    // The pulse uses 60 percent of the colour, so a red of 0.9 becomes 0.54.
    pulse->baseColor = Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.f);
    pulse->minEmisson = 0.2f;
    pulse->maxEmisson = 0.8f;
    pulse->freqrency = 1.2f;
}

// A pick-up shows its token turning and glowing, and is taken by walking into the space above it.
void MakePickup(GameObject& g, GameObject& token, const Color& color) {
    SpinAndPulse(token, color);
    auto* trigger = g.AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1.2f, 1.5f, 1.2f});
    // Half the height as centre makes the trigger reach from the floor to 1.5.
    trigger->SetCenter({0, 0.75f, 0});
}

void RegisterAmmo(const std::string& name, int bulletId, int amount, const Color& color) {
    RegisterTemplate(name, [=](GameObject& g) {
        GameObject* box =
            art::Piece(&g, PrimitiveType::Cylinder, "Box", {0, 0.3f, 0}, {0.4f, 0.2f, 0.4f}, SharedLit(name, color));
        box->transform()->SetLocalRotation(Euler(0, 0, 90));  // on its side, so the turn shows from above
        MakePickup(g, *box, color);
        auto* pickup = g.AddComponent<Bullets>();
        pickup->BulletId = bulletId;
        pickup->BulletAmount = amount;
    });
}

}  // namespace

void RegisterWeaponDrop(const std::string& id, int index, const Color& color) {
    // The id becomes part of the name: "rifle" gives "drop_rifle", which is what
    // PlaceDestructibles asks for.
    RegisterTemplate("drop_" + id, [=](GameObject& g) {
        GameObject* crate = art::Piece(&g, PrimitiveType::Cube, "Crate", {0, 0.35f, 0}, {0.7f, 0.3f, 0.4f},
                                       SharedLit("gun_" + id, color));
        MakePickup(g, *crate, color);
        auto* pickup = g.AddComponent<Weapons>();
        pickup->WeaponIndex = index;
        pickup->WeaponBulletAmount = 10;
        pickup->TakenEffect = RefTo(Template("impact_spark_loose"));
    });
}

void RegisterAmmunitionPickups() {
    RegisterAmmo("ammo_light", game::BulletIdOf(game::AmmunitionKind::Light), 40, Color(0.9f, 0.8f, 0.2f));
    RegisterAmmo("ammo_heavy", game::BulletIdOf(game::AmmunitionKind::Heavy), 8, Color(0.2f, 0.7f, 0.65f));
}

}  // namespace content
