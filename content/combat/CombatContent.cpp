#include "content/combat/CombatContent.h"

#include "game/camera/FaceCamera.h"
#include "content/combat/CharacterMarks.h"
#include "content/combat/EffectArt.h"

#include "content/scenes/SceneArt.h"

#include <map>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "content/audio/GameSounds.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/ai/AITarget.h"
#include "game/combat/BreakObject.h"
#include "game/core/Layers.h"
#include "game/feedback/Rotate.h"
#include "game/feedback/TextFlash.h"
#include "game/combat/Bullets.h"
#include "game/combat/BulletVisibility.h"
#include "game/combat/Damage.h"
#include "game/combat/ExplosionController.h"
#include "game/combat/ExplosionItem.h"
#include "game/combat/FirePoint.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/FlameThrower.h"
#include "game/combat/FlashOnDamage.h"
#include "game/combat/HitPoint.h"
#include "game/combat/Muzzle.h"
#include "game/combat/ObjectShaker.h"
#include "game/combat/ParticleDamage.h"
#include "game/combat/PoolBullet.h"
#include "game/combat/ShellSpawner.h"
#include "game/combat/ShooterController.h"
#include "game/combat/SimplePhysics.h"
#include "game/combat/Weapons.h"
#include "game/items/Database.h"
#include "game/items/WeaponItem.h"
#include "game/spawning/PoolItemAutodestroyer.h"
#include "game/spawning/PoolItemBase.h"
#include "game/spawning/PoolManager.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;

namespace {

// What the item database does not hold about a weapon.
struct CombatFigures {
    int magazine;
    float reloadTime;
    int bulletId;
    Color color;  // of the model and its icon
};
const std::map<std::string, CombatFigures>& CombatTable() {
    static const std::map<std::string, CombatFigures> table = {
        {"Pistol", {12, 1.0f, 1, {0.25f, 0.25f, 0.28f}}},
        {"Dual pistols", {24, 1.4f, 1, {0.55f, 0.55f, 0.6f}}},
        {"Rifle", {30, 1.6f, 1, {0.3f, 0.35f, 0.2f}}},
        {"Shotgun", {6, 1.8f, 2, {0.45f, 0.3f, 0.15f}}},
        {"Machine gun", {80, 2.6f, 1, {0.2f, 0.2f, 0.2f}}},
        {"Rocket launcher", {3, 2.2f, 2, {0.2f, 0.4f, 0.2f}}},
        {"Flame thrower", {100, 2.0f, 2, {0.8f, 0.35f, 0.1f}}},
    };
    return table;
}

template <class T> Ref<T> RefTo(T* p) { return Ref<T>(p); }

Prefab* Template(const std::string& name) { return AssetRegistry::Find<Prefab>(name); }

Prefab* RegisterTemplate(const std::string& name, Prefab::Builder builder) {
    if (Prefab* existing = Template(name)) return existing;
    return AssetRegistry::Register<Prefab>(name, std::make_shared<Prefab>(name, std::move(builder)));
}


std::shared_ptr<Material> SharedLit(const std::string& name, const Color& color) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto& m = materials[name];
    if (!m) m = Material::CreateLit(color, name);
    return m;
}

std::shared_ptr<Material> SharedEffect(const std::string& name, const Color& color) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto& m = materials[name];
    if (!m) m = Material::CreateEffect(color, true, name);
    return m;
}

void ReturnAfter(GameObject& g, float seconds) { g.AddComponent<game::PoolItemAutodestroyer>()->m_duration = seconds; }

// A flat icon: a coloured bar on a dark tile.
void RegisterIcon(const std::string& name, const Color& color) {
    if (AssetRegistry::Find<Sprite>(name)) return;
    auto texture = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool bar = y > 12 && y < 20 && x > 4 && x < 28;
            bool grip = x > 6 && x < 12 && y > 6 && y <= 12;
            texture->SetPixel(x, y, bar || grip ? color : Color(0.1f, 0.1f, 0.12f, 0.85f));
        }
    texture->Apply();
    AssetRegistry::Register<Sprite>(name, Sprite::Create(texture, name));
}

// ------------------------------------------------------------------ projectiles and effects

void RegisterProjectile(const std::string& name, float radius, const Color& color, const std::string& impact,
                        float lifetime) {
    RegisterTemplate(name, [=](GameObject& g) {
        g.SetLayer(game::Layers::Projectiles);
        // A streak a unit long behind the shot: it reads from the top-down camera where a ball would be a speck.
        auto* shape = Primitives::CreateObject(PrimitiveType::Sphere, "Tracer");
        shape->transform()->SetParent(g.transform(), false);
        const float width = std::max(0.12f, radius * 2.f), length = std::max(1.1f, radius * 8.f);
        shape->transform()->SetLocalPosition({0, 0, -length * 0.4f});
        shape->transform()->SetLocalScale(Vector3(width, width, length));
        if (auto* r = shape->GetComponent<MeshRenderer>()) r->SetSharedMaterial(SharedEffect("tracer_" + name, color));
        g.AddComponent<SphereCollider>()->SetRadius(radius);
        auto* body = g.AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(0.05f);
        auto* pooled = g.AddComponent<PoolBullet>();
        pooled->m_rigidbody = RefTo(body);
        auto* damage = g.AddComponent<Damage>();
        damage->AutoDestroy = false;  // pooled bodies come back by time instead
        damage->m_poolBullet = RefTo(pooled);
        damage->BulletImpact = RefTo(Template(impact));
        ReturnAfter(g, lifetime);
    });
}

Prefab::Builder BurstBuilder(const std::string& name, const Color& color, int count, float speed, float size, float life) {
    return [=](GameObject& g) {
        auto* ps = g.AddComponent<ParticleSystem>();
        ps->main.duration = life;
        ps->main.loop = false;
        ps->main.startLifetime = MinMaxCurve(life * 0.5f, life);
        ps->main.startSpeed = MinMaxCurve(speed * 0.5f, speed);
        ps->main.startSize = MinMaxCurve(size * 0.5f, size);
        ps->main.startColor.colorMax = color;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0.f;
        ps->emission.bursts = {{0.f, count}};
        ps->shape.shapeType = ParticleSystemShapeType::Sphere;
        ps->shape.radius = 0.2f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.start = color;
        ps->colorOverLifetime.end = Color(color.r, color.g, color.b, 0.f);
        ps->renderer.material = SharedEffect("burst_" + name, color);
        g.AddComponent<game::PoolItemBase>();
        ReturnAfter(g, life + 0.2f);
        AttachEffectSound(g, name);
    };
}

void RegisterBurst(const std::string& name, const Color& color, int count, float speed, float size, float life) {
    RegisterTemplate(name, BurstBuilder(name, color, count, speed, size, life));
}

// A pop-up number drifts upward while it shows.
class FloatUp : public Component {
public:
    float speed = 1.5f;
    void Update() override { transform()->Translate({0, speed * Time::deltaTime(), 0}, true); }
};

// A number over the head of what was hit, facing the camera, in hundredths
// of a unit: a damage number stands about as tall as a hand, a kill larger.
void RegisterPopUp(const std::string& name, int fontSize) {
    RegisterTemplate(name, [=](GameObject& g) {
        auto* canvas = g.AddComponent<ui::Canvas>();
        canvas->renderMode = ui::RenderMode::WorldSpace;
        g.AddComponent<ui::RectTransform>()->sizeDelta = {300, 110};
        g.transform()->SetLocalScale(Vector3(0.01f));
        g.AddComponent<game::FaceCamera>();
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(g.transform(), false);
        auto* labelRect = label->AddComponent<ui::RectTransform>();
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->sizeDelta = {0, 0};
        labelRect->anchoredPosition = {0, 220};  // above the head: the pop-up is placed at the feet
        auto* text = label->AddComponent<ui::Text>();
        text->fontSize = fontSize;
        text->fontStyle = ui::FontStyle::Bold;
        text->alignment = ui::TextAnchor::MiddleCenter;
        text->text = "0";
        auto* outline = label->AddComponent<ui::Shadow>();
        outline->outline = true;
        outline->effectColor = Color(0, 0, 0, 0.85f);
        outline->effectDistance = {2, -2};
        g.AddComponent<FloatUp>();
        g.AddComponent<game::PoolItemBase>();
        ReturnAfter(g, 0.9f);
    });
}

void RegisterDebris(const std::string& name, const Color& color) {
    RegisterTemplate(name, [=](GameObject& g) {
        GameObject* shard = art::Piece(&g, PrimitiveType::Cube, "Shard", {0, 0, 0}, {0.25f, 0.18f, 0.3f}, SharedLit("debris_" + name, color));
        auto* simple = g.AddComponent<SimplePhysics>();
        simple->m_drag = 0.4f;
        auto* item = g.AddComponent<ExplosionItem>();
        item->m_renderer = RefTo<Renderer>(shard->GetComponent<MeshRenderer>());
        ReturnAfter(g, 1.6f);
    });
}

// ------------------------------------------------------------------ weapon models

GameObject* FirePointAt(GameObject& model, Vector3 local) {
    GameObject* point = GameObject::Create("FirePoint");
    point->transform()->SetParent(model.transform(), false);
    point->transform()->SetLocalPosition(local);
    point->AddComponent<FirePoint>();
    return point;
}

void RegisterWeaponModel(const std::string& id, const std::string& name, const Color& color) {
    RegisterTemplate("weapon_" + id, [=](GameObject& g) {
        auto metal = SharedLit("gun_" + id, color);
        float length = name == "Machine gun" || name == "Rifle" ? 0.9f : name == "Shotgun" ? 0.8f : 0.45f;
        float thickness = name == "Rocket launcher" ? 0.22f : name == "Flame thrower" ? 0.18f : 0.1f;
        art::Piece(&g, PrimitiveType::Cube, "Body", {0, 0, length * 0.5f}, {thickness, thickness * 1.2f, length}, metal);
        art::Piece(&g, PrimitiveType::Cube, "Grip", {0, -0.12f, 0.05f}, {0.07f, 0.18f, 0.08f}, SharedLit("grip", {0.12f, 0.1f, 0.08f}));
        if (name == "Dual pistols")
            art::Piece(&g, PrimitiveType::Cube, "Second", {0.35f, 0, length * 0.5f}, {thickness, thickness * 1.2f, length}, metal);
        FirePointAt(g, {0, 0.02f, length + 0.05f});
        if (name == "Rocket launcher") {
            auto* visibility = g.AddComponent<BulletVisibility>();
            auto* reload = g.AddComponent<AudioSource>();
            reload->playOnAwake = false;
            reload->clip = AssetRegistry::Find<AudioClip>("Reload");
            visibility->m_audioSource = RefTo(reload);
        }
        if (name == "Flame thrower") {
            GameObject* flame = GameObject::Create("Flame");
            flame->transform()->SetParent(g.transform(), false);
            flame->transform()->SetLocalPosition({0, 0, length + 0.1f});
            flame->SetLayer(game::Layers::Projectiles);
            auto* ps = flame->AddComponent<ParticleSystem>();
            ps->main.duration = 1.f;
            ps->main.loop = true;
            ps->main.startLifetime = MinMaxCurve(0.35f, 0.5f);
            ps->main.startSpeed = MinMaxCurve(9.f, 12.f);
            ps->main.startSize = MinMaxCurve(0.35f, 0.7f);
            ps->main.startColor.colorMax = Color(1.f, 0.55f, 0.1f, 0.9f);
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
            sound->playOnAwake = false;
            sound->loop = true;
            sound->clip = AssetRegistry::Find<AudioClip>("FlameLoop");
            thrower->m_audioSource = RefTo(sound);
        } else {
            GameObject* shells = GameObject::Create("Shells");
            shells->transform()->SetParent(g.transform(), false);
            shells->transform()->SetLocalPosition({0.08f, 0.05f, 0.2f});
            auto* ps = shells->AddComponent<ParticleSystem>();
            ps->main.startLifetime = 0.6f;
            ps->main.startSpeed = MinMaxCurve(1.5f, 2.5f);
            ps->main.startSize = 0.09f;  // big enough to see fly from above
            ps->main.gravityModifier = 1.f;
            ps->main.startColor.colorMax = Color(0.9f, 0.75f, 0.3f, 1.f);
            ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
            ps->emission.rateOverTime = 8.f;
            ps->shape.shapeType = ParticleSystemShapeType::Cone;
            ps->shape.angle = 20.f;
            ps->renderer.material = SharedEffect("shell", Color(0.9f, 0.75f, 0.3f, 1.f));
            auto* spawner = g.AddComponent<ShellSpawner>();
            spawner->m_particle = RefTo(ps);
            spawner->m_duration = 0.3f;
        }
    });
}

void RegisterMuzzle(const std::string& name, float size) {
    RegisterTemplate(name, [=](GameObject& g) {
        GameObject* star = GameObject::Create("Star");
        star->transform()->SetParent(g.transform(), false);
        static const std::shared_ptr<Material> glow = [] {
            auto m = Material::CreateEffect(Color(1.f, 0.85f, 0.45f, 1.f), true, "muzzle_glow");
            if (Sprite* soft = art::sprite("Circle")) m->SetMainTexture(soft->texture());
            return m;
        }();
        for (int i = 0; i < 2; ++i) {
            GameObject* quad = art::Piece(star, PrimitiveType::Quad, "Flash", {0, 0, size * 0.3f},
                                    {size, size * 0.35f, 1.f}, SharedEffect("muzzle", Color(1.f, 0.85f, 0.4f, 1.f)));
            quad->transform()->SetLocalRotation(Euler(0, 90.f * static_cast<float>(i), 0) * Euler(0, 0, 90));
        }
        // Two long blades along the barrel, crossed: whatever the flash's spin, one lies open to the camera above.
        for (int i = 0; i < 2; ++i) {
            GameObject* blade = art::Piece(star, PrimitiveType::Quad, "Blade", {0, 0, size * 1.3f},
                                           {size * 1.2f, size * 3.2f, 1.f}, glow);
            blade->transform()->SetLocalRotation(Euler(0, 0, 90.f * static_cast<float>(i)) * Euler(90, 0, 0));
        }
        auto* muzzle = g.AddComponent<Muzzle>();
        muzzle->m_target = RefTo(star->transform());
        muzzle->m_color = Color(1.f, 0.9f, 0.5f, 1.f);
        muzzle->m_duration = 0.08f;
    });
}

// ------------------------------------------------------------------ pick-ups and destructibles

// Pick-ups turn on the spot and glow softly so they stand out from the props.
void SpinAndPulse(GameObject& token, const Color& color) {
    auto* spin = token.AddComponent<game::Rotate>();
    spin->Way = game::Rotate::WhichWayToRotate::AroundY;
    spin->RotationSpeed = 120.f;
    if (token.transform()->localRotation() != kIdentity) {  // a token on its side spins about the world's up through a parent
        GameObject* pivot = GameObject::Create(token.name() + "Spin");
        pivot->transform()->SetParent(token.transform()->parent(), false);
        pivot->transform()->SetLocalPosition(token.transform()->localPosition());
        token.transform()->SetParent(pivot->transform(), false);
        token.transform()->SetLocalPosition({0, 0, 0});
        spin->SetEnabled(false);
        auto* turn = pivot->AddComponent<game::Rotate>();
        turn->Way = game::Rotate::WhichWayToRotate::AroundY;
        turn->RotationSpeed = 120.f;
    }
    auto* pulse = token.AddComponent<game::TextFlash>();
    pulse->baseColor = Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.f);
    pulse->minEmisson = 0.2f;
    pulse->maxEmisson = 0.8f;
    pulse->freqrency = 1.2f;
}

void RegisterWeaponDrop(const std::string& id, int index, const Color& color) {
    RegisterTemplate("drop_" + id, [=](GameObject& g) {
        GameObject* crate = art::Piece(&g, PrimitiveType::Cube, "Crate", {0, 0.35f, 0}, {0.7f, 0.3f, 0.4f}, SharedLit("gun_" + id, color));
        SpinAndPulse(*crate, color);
        auto* trigger = g.AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({1.2f, 1.5f, 1.2f});
        trigger->SetCenter({0, 0.75f, 0});
        auto* pickup = g.AddComponent<Weapons>();
        pickup->WeaponIndex = index;
        pickup->WeaponBulletAmount = 10;
        pickup->TakenEffect = RefTo(Template("impact_spark_loose"));
    });
}

void RegisterAmmo(const std::string& name, int bulletId, int amount, const Color& color) {
    RegisterTemplate(name, [=](GameObject& g) {
        GameObject* box = art::Piece(&g, PrimitiveType::Cylinder, "Box", {0, 0.3f, 0}, {0.4f, 0.2f, 0.4f}, SharedLit(name, color));
        box->transform()->SetLocalRotation(Euler(0, 0, 90));  // on its side, so the turn shows from above
        SpinAndPulse(*box, color);
        auto* trigger = g.AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({1.2f, 1.5f, 1.2f});
        trigger->SetCenter({0, 0.75f, 0});
        auto* pickup = g.AddComponent<Bullets>();
        pickup->BulletId = bulletId;
        pickup->BulletAmount = amount;
    });
}

// The root carries the debris thrower; its "Body" child carries the collider,
// the health, the blink and the shaker (which jolts the root, its parent).
void RegisterDestructible(const std::string& name, PrimitiveType shape, Vector3 size, const Color& color, float health,
                          int bonus) {
    RegisterTemplate(name, [=](GameObject& g) {
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(g.transform(), false);
        body->SetLayer(game::Layers::DamageableScenery);  // flames reach it
        GameObject* mesh = art::Piece(body, shape, "Mesh", {0, size.y * 0.5f, 0}, size, SharedLit(name, color));
        auto* collider = body->AddComponent<BoxCollider>();
        collider->SetSize(size);
        collider->SetCenter({0, size.y * 0.5f, 0});
        auto* hp = body->AddComponent<HitPoint>();
        hp->MaxHitPoint = health;
        hp->BonusFactorOnDie = bonus;
        hp->ExperienceType = game::ExperienceType::Object;
        hp->DestroyTargetObject = RefTo(&g);
        hp->DeathEffectTemplate = RefTo(Template("impact_explosion"));
        hp->PopUpTemplate = RefTo(Template("popup_damage"));
        hp->PopSuperUpTemplate = RefTo(Template("popup_kill"));
        hp->PopUpTextColor = kDamageDealtColor;
        hp->PopSuperUpTextColor = kDamageDealtColor;
        auto* flash = body->AddComponent<FlashOnDamage>();
        flash->BorderRenderers = {RefTo<Renderer>(mesh->GetComponent<MeshRenderer>())};
        hp->FlashOnDamage = RefTo(flash);
        AttachHealthBar(*body, *hp, Color(1.f, 0.78f, 0.2f, 1.f), size.y + 0.45f, 1.f);
        body->AddComponent<ObjectShaker>();
        // Bots with nobody better near shoot at scenery (the obstacle team).
        auto* target = g.AddComponent<game::AITarget>();
        target->Team = 2;
        auto* explosion = g.AddComponent<ExplosionController>();
        explosion->Parts = {RefTo(Template("debris_wood")), RefTo(Template("debris_metal")), RefTo(Template("debris_wood"))};
        explosion->Color = color;
        explosion->Width = size.x;
        explosion->Length = size.z;
        explosion->Height = size.y * 0.5f;
        explosion->Force = 6.f;
    });
}

}  // namespace

void RegisterCombatAssets() {
    RegisterGameSounds();
    RegisterBurst("impact_spark", Color(1.f, 0.8f, 0.3f, 1.f), 16, 4.5f, 0.3f, 0.35f);
    RegisterBurst("impact_spark_loose", Color(0.5f, 0.9f, 1.f, 1.f), 16, 3.f, 0.2f, 0.5f);
    // The launcher's blast: a fireball over the sparks.
    RegisterTemplate("impact_explosion", [sparks = BurstBuilder("impact_explosion", Color(1.f, 0.45f, 0.1f, 1.f), 40, 8.f, 0.6f, 0.8f)](
                                             GameObject& g) {
        sparks(g);
        AddFireball(g, 3.2f);
    });
    RegisterBurst("death_burst", Color(0.9f, 0.1f, 0.1f, 1.f), 30, 5.f, 0.35f, 0.7f);
    RegisterProjectile("bullet_small", 0.06f, Color(1.f, 0.9f, 0.5f, 1.f), "impact_spark", 1.2f);
    RegisterProjectile("bullet_rifle", 0.07f, Color(1.f, 0.8f, 0.3f, 1.f), "impact_spark", 1.2f);
    RegisterProjectile("bullet_shell", 0.12f, Color(1.f, 0.6f, 0.2f, 1.f), "impact_spark", 0.8f);
    RegisterProjectile("rocket", 0.15f, Color(0.9f, 0.9f, 0.9f, 1.f), "impact_explosion", 3.f);
    RegisterPopUp("popup_damage", 64);
    RegisterPopUp("popup_kill", 84);
    RegisterDebris("debris_wood", Color(0.55f, 0.35f, 0.18f));
    RegisterDebris("debris_metal", Color(0.5f, 0.5f, 0.55f));
    RegisterMuzzle("muzzle_small", 0.35f);
    RegisterMuzzle("muzzle_rifle", 0.5f);
    RegisterMuzzle("muzzle_big", 0.8f);
    // The shooter's click on an empty magazine; a sound of its own can replace the alias.
    if (!AssetRegistry::Find<AudioClip>("EmptyClick"))
        if (AudioClip* click = AssetRegistry::Find<AudioClip>("Click"))
            AssetRegistry::Register<AudioClip>("EmptyClick", std::shared_ptr<AudioClip>(click, [](AudioClip*) {}));
    RegisterAmmo("ammo_light", 1, 40, Color(0.9f, 0.8f, 0.2f));
    RegisterAmmo("ammo_heavy", 2, 8, Color(0.2f, 0.7f, 0.65f));
    if (auto db = game::Database::LoadDefault()) {
        for (game::DatabaseItem* item : db->Items()) {
            auto* weapon = dynamic_cast<game::WeaponItem*>(item);
            if (!weapon) continue;
            auto it = CombatTable().find(weapon->Name());
            Color color = it != CombatTable().end() ? it->second.color : Color(0.3f, 0.3f, 0.3f);
            RegisterWeaponModel(weapon->ID(), weapon->Name(), color);
            RegisterWeaponDrop(weapon->ID(), weapon->Index, color);
            RegisterIcon(weapon->Icon, color);
            if (!weapon->ShootSound.empty() && !AssetRegistry::Find<AudioClip>(weapon->ShootSound)) {
                auto clip = weapon->Name() == "Flame thrower" ? AssetRegistry::Find<AudioClip>("FlameLoop")
                                                                : AssetRegistry::Find<AudioClip>("Shot");
                if (clip)  // the generated clips live for the whole run; the alias owns nothing
                    AssetRegistry::Register<AudioClip>(weapon->ShootSound, std::shared_ptr<AudioClip>(clip, [](AudioClip*) {}));
            }
        }
    }
    RegisterDestructible("crate", PrimitiveType::Cube, {1.4f, 1.4f, 1.4f}, Color(0.6f, 0.4f, 0.2f), 60.f, 15);
    // Props keep to colours no side wears (the bots are red, the player blue).
    RegisterDestructible("barrel", PrimitiveType::Cylinder, {0.9f, 1.3f, 0.9f}, Color(0.42f, 0.48f, 0.2f), 35.f, 20);
    RegisterTemplate("fence_broken", [](GameObject& g) {
        for (int i = 0; i < 3; ++i)
            art::Piece(&g, PrimitiveType::Cube, "Plank", {-1.2f + 1.2f * i, 0.15f, 0.3f * (i % 2)}, {1.f, 0.12f, 0.2f},
                 SharedLit("fence", Color(0.65f, 0.5f, 0.3f)))
                ->transform()
                ->SetLocalRotation(Euler(0, 20.f * (i - 1), 0));
    });
    RegisterTemplate("fence", [](GameObject& g) {
        auto wood = SharedLit("fence", Color(0.65f, 0.5f, 0.3f));
        for (int i = 0; i < 4; ++i) art::Piece(&g, PrimitiveType::Cube, "Post", {-1.5f + i * 1.f, 0.5f, 0}, {0.15f, 1.f, 0.15f}, wood);
        art::Piece(&g, PrimitiveType::Cube, "Rail", {0, 0.7f, 0}, {3.2f, 0.12f, 0.08f}, wood);
        auto* collider = g.AddComponent<BoxCollider>();
        collider->SetSize({3.2f, 1.f, 0.3f});
        collider->SetCenter({0, 0.5f, 0});
        auto* breakable = g.AddComponent<BreakObject>();
        breakable->health = 100.f;
        breakable->destroyed_ob = RefTo(Template("fence_broken"));
    });
}

void FillWeaponData(FireWeaponData& data) {
    auto db = game::Database::LoadDefault();
    if (!db) return;
    std::vector<game::WeaponItem*> weapons;
    for (game::DatabaseItem* item : db->Items())
        if (auto* w = dynamic_cast<game::WeaponItem*>(item); w && w->Index >= 0 && w->Index <= game::WeaponItem::kMaxIndex)
            weapons.push_back(w);  // the list is sized by the highest index: never by an unchecked one
    int count = 0;
    for (auto* w : weapons) count = std::max(count, w->Index + 1);
    data.Weapons.assign(static_cast<size_t>(count), Weapon{});
    for (auto* w : weapons) {
        if (w->Index < 0) continue;
        w->Apply(data);
        Weapon& record = data.Weapons[static_cast<size_t>(w->Index)];
        auto it = CombatTable().find(w->Name());
        if (it != CombatTable().end()) {
            record.WeaponMagazine = it->second.magazine;
            record.ReloadTime = it->second.reloadTime;
            record.BulletId = it->second.bulletId;
        }
        record.WeaponDrop = RefTo(Template("drop_" + w->ID()));
    }
}

void FillPockets(ShooterController& shooter, int lightRounds, int heavyRounds) {
    shooter.BulletType = {{"Rounds", 1, lightRounds}, {"Heavy", 2, heavyRounds}};
}

std::shared_ptr<AnimatorController> CharacterAnimatorController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Running", AnimatorParameterType::Bool);
        c->AddParameter("Grounded", AnimatorParameterType::Bool).defaultBool = true;
        c->AddParameter("X", AnimatorParameterType::Float);
        c->AddParameter("Y", AnimatorParameterType::Float);
        c->AddParameter("Jump", AnimatorParameterType::Trigger);
        c->AddParameter("Dash", AnimatorParameterType::Trigger);
        c->AddParameter("MovementIndex", AnimatorParameterType::Int);
        c->AddParameter("WeaponType", AnimatorParameterType::Int);
        c->AddParameter("Switch", AnimatorParameterType::Trigger);
        c->AddParameter("Shot", AnimatorParameterType::Trigger);
        c->AddParameter("Shooting", AnimatorParameterType::Bool);
        c->AddParameter("Die", AnimatorParameterType::Trigger);

        // Legs: idle, run, jump, dash; death from anywhere.
        AnimatorLayer& base = c->AddLayer("Base Layer");
        base.defaultState = "Idle";
        base.states = {{"Idle", 1.f, 1.f, true, {}},  {"Run", 0.6f, 1.f, true, {}}, {"Jump", 0.5f, 1.f, false, {}},
                       {"Dash", 0.3f, 1.f, false, {}}, {"Death", 1.2f, 1.f, false, {}}};
        base.transitions = {
            {"", "Death", {{"Die", ConditionMode::If}}},
            {"Idle", "Run", {{"Running", ConditionMode::If}}},
            {"Run", "Idle", {{"Running", ConditionMode::IfNot}}},
            {"Idle", "Jump", {{"Jump", ConditionMode::If}}},
            {"Run", "Jump", {{"Jump", ConditionMode::If}}},
            {"Jump", "Idle", {{"Grounded", ConditionMode::If}}, true, 1.f},
            {"Idle", "Dash", {{"Dash", ConditionMode::If}}},
            {"Run", "Dash", {{"Dash", ConditionMode::If}}},
            {"Dash", "Idle", {}, true, 1.f},
        };
        // Arms: the shot releases "SHOOT" a tenth of a second in; the
        // launcher's reload shows the next rocket and plays its sound.
        AnimatorLayer& arms = c->AddLayer("Arms");
        arms.defaultState = "Aim";
        arms.states = {{"Aim", 1.f, 1.f, true, {}},
                       {"Shot", 0.15f, 1.f, false, {{0.1f, "Call", "SHOOT"}}},
                       {"LauncherShot", 0.6f, 1.f, false, {{0.1f, "Call", "SHOOT"}, {0.45f, "Call", "RELOAD_LAUNCHER"},
                                                            {0.55f, "Call", "SHOW_PROJECTILE"}}},
                       {"Switch", 0.25f, 1.f, false, {}},
                       {"Dead", 1.f, 1.f, false, {}}};
        arms.transitions = {
            {"", "Dead", {{"Die", ConditionMode::If}}},
            {"Aim", "LauncherShot", {{"Shot", ConditionMode::If}, {"MovementIndex", ConditionMode::Equals, 5}}},
            {"Aim", "Shot", {{"Shot", ConditionMode::If}}},
            {"Shot", "Aim", {}, true, 1.f},
            {"LauncherShot", "Aim", {}, true, 1.f},
            {"Aim", "Switch", {{"Switch", ConditionMode::If}}},
            {"Switch", "Aim", {}, true, 1.f},
        };
        return c;
    }();
    return controller;
}

GameObject* BuildCombatPool() {
    RegisterCombatAssets();
    GameObject* poolObject = GameObject::Create("PoolManager");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<game::PoolManager>();
    const std::pair<const char*, int> kinds[] = {
        {"bullet_small", 40}, {"bullet_rifle", 60}, {"bullet_shell", 20}, {"rocket", 6},
        {"impact_spark", 20}, {"impact_explosion", 6}, {"death_burst", 4}, {"popup_damage", 16},
        {"popup_kill", 4},    {"debris_wood", 24},    {"debris_metal", 12},
    };
    for (auto& [name, count] : kinds)
        if (Prefab* t = Template(name)) pool->m_defaultItems.push_back({RefTo(t), count});
    poolObject->SetActive(true);
    return poolObject;
}

void PlaceDestructibles() {
    RegisterCombatAssets();
    const struct {
        const char* kind;
        Vector3 at;
        float yaw;
    } placed[] = {
        {"crate", {-6, 0, -4}, 10},  {"crate", {-7.5f, 0, -4.5f}, 35}, {"crate", {8, 0, 6}, 0},
        {"crate", {14, 0, -12}, 20}, {"barrel", {-5, 0, 9}, 0},        {"barrel", {6, 0, -9}, 0},
        {"barrel", {-16, 0, 14}, 0}, {"crate", {-18, 0, -16}, 45},     {"barrel", {17, 0, 15}, 0},
        {"fence", {0, 0, 12}, 0},    {"ammo_light", {-10, 0, 0}, 0},   {"ammo_heavy", {10, 0, 0}, 0},
        {"drop_rifle", {0, 0, -10}, 0},
    };
    GameObject* group = GameObject::Create("Destructibles");
    for (auto& p : placed)
        if (Prefab* t = Template(p.kind)) Instantiate(*t, p.at, Euler(0, p.yaw, 0), group->transform());
}

}  // namespace content
