/*
 * Builds what is seen and heard of a weapon from its look: the model template, the icon and a
 * fallback shot sound. A model is put together from primitive pieces along +z, then gets a fire
 * point just past the muzzle and either a flame jet or a shell ejector. The helpers hang their
 * parts on the model's root and hand references to the component that drives them. Icons and
 * sounds are registered by name, and a name already taken is left alone.
 */
#include "content/combat/WeaponModels.h"

#include "content/art/SceneArt.h"
#include "content/combat/CombatTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/combat/BulletVisibility.h"
#include "game/combat/Damage.h"
#include "game/combat/FirePoint.h"
#include "game/combat/FlameThrower.h"
#include "game/combat/ParticleDamage.h"
#include "game/combat/ShellSpawner.h"
#include "game/core/Layers.h"
#include "game/items/WeaponItem.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;
using namespace combat;

namespace {

// The position is in the model's own space, so the point follows the gun as it moves and turns.
GameObject* FirePointAt(GameObject& model, Vector3 local) {
    GameObject* point = GameObject::Create("FirePoint");
    point->transform()->SetParent(model.transform(), false);
    point->transform()->SetLocalPosition(local);
    point->AddComponent<FirePoint>();
    return point;
}

// The launcher's next round shows on it; reloading puts it back with a sound.
void AddLoadedRound(GameObject& g) {
    auto* visibility = g.AddComponent<BulletVisibility>();
    auto* reload = g.AddComponent<AudioSource>();
    // Without this the reload sound would play as soon as the model appears.
    reload->playOnAwake = false;
    reload->clip = AssetRegistry::Find<AudioClip>("Reload");
    visibility->m_audioSource = RefTo(reload);
}

// A burning jet ahead of the barrel that damages what it touches, with its light and its roar.
void AddFlameJet(GameObject& g, float length) {
    // The jet, its Damage and its light sit on child objects, while FlameThrower and the sound sit
    // on the model's root. FlameThrower gets a reference to each of the four parts, so a part
    // added here must also be wired to it.
    GameObject* flame = GameObject::Create("Flame");
    flame->transform()->SetParent(g.transform(), false);
    flame->transform()->SetLocalPosition({0, 0, length + 0.1f});
    flame->SetLayer(game::Layers::Projectiles);
    auto* ps = flame->AddComponent<ParticleSystem>();
    ps->main.duration = 1.f;
    ps->main.loop = true;
    // With the speed below, a particle that hits nothing flies between 3.15 units (9 for 0.35 s)
    // and 6 units (12 for 0.5 s), which sets the reach of the jet. The light's range of 6 matches
    // the far end.
    ps->main.startLifetime = MinMaxCurve(0.35f, 0.5f);
    ps->main.startSpeed = MinMaxCurve(9.f, 12.f);
    ps->main.startSize = MinMaxCurve(0.35f, 0.7f);
    ps->main.startColor.colorMax = Color(1.f, 0.55f, 0.1f, 0.9f);
    // Particles already in the air keep their own path when the gun turns, so the jet bends behind
    // a sweep instead of swinging like a rigid bar.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 60.f;
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 12.f;
    ps->shape.radius = 0.05f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = Color(1.f, 0.8f, 0.2f, 1.f);
    ps->colorOverLifetime.end = Color(0.6f, 0.1f, 0.f, 0.f);
    ps->collision.enabled = true;
    ps->collision.lifetimeLoss = 0.5f;
    ps->renderer.material = SharedEffect("flame", Color(1.f, 0.6f, 0.2f, 1.f));
    auto* damage = flame->AddComponent<Damage>();
    // This Damage belongs to the weapon's lasting jet and not to a spent shot, so a hit must not
    // remove its object.
    damage->AutoDestroy = false;
    flame->AddComponent<ParticleDamage>();
    auto* thrower = g.AddComponent<FlameThrower>();
    thrower->m_particle = RefTo(ps);
    thrower->m_damage = RefTo(damage);
    GameObject* glow = GameObject::Create("FlameLight");
    glow->transform()->SetParent(flame->transform(), false);
    auto* light = glow->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = Color(1.f, 0.5f, 0.1f);
    light->range = 6.f;
    thrower->m_light = RefTo(light);
    auto* sound = g.AddComponent<AudioSource>();
    // The roar loops but must not start by itself, or a flame weapon would be heard before it
    // fires.
    sound->playOnAwake = false;
    sound->loop = true;
    sound->clip = AssetRegistry::Find<AudioClip>("FlameLoop");
    thrower->m_audioSource = RefTo(sound);
}

// Spent cases thrown out at the side while the gun fires.
void AddShellEjector(GameObject& g) {
    GameObject* shells = GameObject::Create("Shells");
    shells->transform()->SetParent(g.transform(), false);
    shells->transform()->SetLocalPosition({0.08f, 0.05f, 0.2f});
    auto* ps = shells->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 0.6f;
    ps->main.startSpeed = MinMaxCurve(1.5f, 2.5f);
    ps->main.startSize = 0.09f;  // big enough to see fly from above
    ps->main.gravityModifier = 1.f;
    ps->main.startColor.colorMax = Color(0.9f, 0.75f, 0.3f, 1.f);
    // In world space the cases drop where they were thrown instead of being carried along by the
    // moving gun.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // At 8 a second and 0.6 s of life, about five cases are in the air at once during steady fire.
    ps->emission.rateOverTime = 8.f;
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 20.f;
    ps->renderer.material = SharedEffect("shell", Color(0.9f, 0.75f, 0.3f, 1.f));
    auto* spawner = g.AddComponent<ShellSpawner>();
    spawner->m_particle = RefTo(ps);
    spawner->m_duration = 0.3f;
}

// The builder holds its own copy of the look, so changing the weapon's look afterwards does not
// alter a template already registered. Materials are named by id to give each weapon its own
// colour, while the grip's material is common to all of them.
void RegisterWeaponModel(const std::string& id, const game::WeaponLook& look) {
    RegisterTemplate("weapon_" + id, [=](GameObject& g) {
        auto metal = SharedLit("gun_" + id, WeaponColor(look));
        const float length = look.barrelLength, thickness = look.barrelThickness;
        // Centred at half its length, the body runs from the model's origin to the muzzle: a
        // barrel of 0.8 spans z 0 to 0.8, the fire point lands at 0.85 and a flame jet starts at
        // 0.9.
        art::Piece(&g, PrimitiveType::Cube, "Body", {0, 0, length * 0.5f}, {thickness, thickness * 1.2f, length},
                   metal);
        art::Piece(&g, PrimitiveType::Cube, "Grip", {0, -0.12f, 0.05f}, {0.07f, 0.18f, 0.08f},
                   SharedLit("grip", {0.12f, 0.1f, 0.08f}));
        // Any count above one adds a single extra bar beside the first. The fire point stays on
        // the first barrel.
        if (look.barrels > 1)
            art::Piece(&g, PrimitiveType::Cube, "Second", {0.35f, 0, length * 0.5f},
                       {thickness, thickness * 1.2f, length}, metal);
        FirePointAt(g, {0, 0.02f, length + 0.05f});
        if (look.showsLoadedRound) AddLoadedRound(g);
        // A weapon gets exactly one of the two: a flame burns fuel and throws no cases, and every
        // other discharge ejects them.
        if (look.discharge == game::WeaponDischarge::Flame) AddFlameJet(g, length);
        else AddShellEjector(g);
    });
}

// A flat icon: a coloured bar on a dark tile.
void RegisterIcon(const std::string& name, const Color& color) {
    // The first icon under a name wins, so weapons that share an Icon name also share the colour
    // of the one registered first.
    if (AssetRegistry::Find<Sprite>(name)) return;
    auto texture = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The bar fills x 5 to 27 and y 13 to 19. The grip fills x 7 to 11 and y 7 to 12, so
            // it meets the bar's lower edge without a gap and the two read as a gun.
            bool bar = y > 12 && y < 20 && x > 4 && x < 28;
            bool grip = x > 6 && x < 12 && y > 6 && y <= 12;
            texture->SetPixel(x, y, bar || grip ? color : Color(0.1f, 0.1f, 0.12f, 0.85f));
        }
    // The pixels are all written before Apply, and the sprite is made only from the finished
    // texture.
    texture->Apply();
    AssetRegistry::Register<Sprite>(name, Sprite::Create(texture, name));
}

}  // namespace

Color WeaponColor(const game::WeaponLook& look) { return Color(look.color[0], look.color[1], look.color[2]); }

void RegisterWeaponModel(const game::WeaponItem& weapon) { RegisterWeaponModel(weapon.ID(), weapon.look); }

void RegisterWeaponIcon(const game::WeaponItem& weapon) { RegisterIcon(weapon.Icon, WeaponColor(weapon.look)); }

// Call this after the generated clips are registered. If the generic clip is not found, nothing is
// registered and the weapon's sound name stays unresolved. A weapon without a sound name is
// skipped, and a name that already has a clip keeps it.
void RegisterStandInShot(const game::WeaponItem& weapon) {
    if (weapon.ShootSound.empty() || AssetRegistry::Find<AudioClip>(weapon.ShootSound)) return;
    auto clip = weapon.look.discharge == game::WeaponDischarge::Flame ? AssetRegistry::Find<AudioClip>("FlameLoop")
                                                                      : AssetRegistry::Find<AudioClip>("Shot");
    if (clip)  // the generated clips live for the whole run; the alias owns nothing
        AssetRegistry::Register<AudioClip>(weapon.ShootSound, std::shared_ptr<AudioClip>(clip, [](AudioClip*) {}));
}

}  // namespace content
