#include "content/combat/Pickups.h"

#include "content/art/SceneArt.h"
#include "content/combat/CombatTemplates.h"
#include "content/tuning/Tuning.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/MinimapMarker.h"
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
    spin->RotationSpeed = Tuning::Current().spinDegreesPerSecond;
    if (token.transform()->localRotation() !=
        kIdentity) {  // a token on its side spins about the world's up through a parent
        GameObject* pivot = GameObject::Create(token.name() + "Spin");
        pivot->transform()->SetParent(token.transform()->parent(), false);
        pivot->transform()->SetLocalPosition(token.transform()->localPosition());
        token.transform()->SetParent(pivot->transform(), false);
        token.transform()->SetLocalPosition({0, 0, 0});
        spin->SetEnabled(false);
        auto* turn = pivot->AddComponent<game::Rotate>();
        turn->Way = game::Rotate::WhichWayToRotate::AroundY;
        turn->RotationSpeed = spin->RotationSpeed;
    }
    auto* pulse = token.AddComponent<game::TextFlash>();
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

// A canister standing up, white inside a dark rim: tinted by the marker, it
// reads on the map's green and apart from the square bots and the round player.
std::shared_ptr<Sprite> DrawCanisterIcon() {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->wrapMode = TextureWrapMode::Clamp;
    // Distance outside a capsule 0.44 wide and 0.9 tall (0..1 coordinates), negative inside.
    auto capsule = [](float u, float v, float inset) {
        const float r = 0.22f - inset;
        const float dy = std::max(std::fabs(v - 0.5f) - (0.45f - 0.22f), 0.f);
        return std::sqrt((u - 0.5f) * (u - 0.5f) + dy * dy) - r;
    };
    const float px = 1.f / kSize;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) * px, v = (y + 0.5f) * px;
            const float outer = Clamp01(0.5f - capsule(u, v, 0.f) / px);
            const float inner = Clamp01(0.5f - capsule(u, v, 2.5f * px) / px);
            // A dark band round the middle, as on the canister itself.
            const float band = std::fabs(v - 0.5f) < 1.5f * px ? 0.35f : 1.f;
            const float white = inner * band;
            texture->SetPixel(x, y, Color(white, white, white, outer));
        }
    texture->Apply();
    return Sprite::Create(texture, kAmmoMapIconName);
}

// Ammunition shows on the minimap even out of its range, pinned to the edge
// on its side, so a player out of rounds sees which way to go.
void AddAmmoMapMarker(GameObject& g, const Color& color) {
    if (!AssetRegistry::Contains<Sprite>(kAmmoMapIconName))
        AssetRegistry::Register<Sprite>(kAmmoMapIconName, DrawCanisterIcon());
    GameObject* markerObject = GameObject::Create("MinimapMarker");
    markerObject->transform()->SetParent(g.transform(), false);
    auto* marker = markerObject->AddComponent<ui::MinimapMarker>();
    marker->icon = AssetRegistry::Find<Sprite>(kAmmoMapIconName);
    marker->color = color;
    marker->size = {14, 14};
    marker->clampToEdge = true;
}

// The figures are read when a copy is built, so a reloaded tuning shows on the next copy.
void RegisterAmmo(const std::string& name) {
    RegisterTemplate(name, [name](GameObject& g) {
        const TuningData::Ammunition* figures = Tuning::Current().FindAmmunition(name);
        if (!figures) {  // cannot happen: a reload that renames is refused
            Log::Error("no tuning figures for the pick-up \"{}\"", name);
            return;
        }
        const Color color = figures->color;
        GameObject* box =
            art::Piece(&g, PrimitiveType::Cylinder, "Box", {0, 0.3f, 0}, {0.4f, 0.2f, 0.4f}, TunedLit(name, color));
        box->transform()->SetLocalRotation(Euler(0, 0, 90));  // on its side, so the turn shows from above
        MakePickup(g, *box, color);
        auto* pickup = g.AddComponent<Bullets>();
        pickup->BulletId = figures->bulletId;
        pickup->BulletAmount = figures->rounds;
        AddAmmoMapMarker(g, color);
    });
}

}  // namespace

void RegisterWeaponDrop(const std::string& id, int index, const Color& color) {
    RegisterTemplate("drop_" + id, [=](GameObject& g) {
        GameObject* crate = art::Piece(&g, PrimitiveType::Cube, "Crate", {0, 0.35f, 0}, {0.7f, 0.3f, 0.4f},
                                       SharedLit("gun_" + id, color));
        MakePickup(g, *crate, color);
        auto* pickup = g.AddComponent<Weapons>();
        pickup->WeaponIndex = index;
        pickup->WeaponBulletAmount = Tuning::Current().dropRounds;
        pickup->TakenEffect = RefTo(Template(Tuning::Current().dropTakenEffect));
    });
}

void RegisterAmmunitionPickups() {
    // The boxes and their figures come from the tuning (content/tuning/pickups.json).
    for (const TuningData::Ammunition& ammunition : Tuning::Current().ammunition) RegisterAmmo(ammunition.name);
}

}  // namespace content
