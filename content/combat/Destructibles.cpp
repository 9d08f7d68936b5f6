#include "content/combat/Destructibles.h"

#include "content/art/SceneArt.h"
#include "content/combat/CharacterMarks.h"
#include "content/combat/CombatTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/AITarget.h"
#include "game/combat/BreakObject.h"
#include "game/combat/ExplosionController.h"
#include "game/combat/FlashOnDamage.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ObjectShaker.h"
#include "game/core/Layers.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;
using namespace combat;

namespace {

// The root carries the debris thrower; its "Body" child carries the collider,
// the health, the blink and the shaker (which jolts the mesh only).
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
        // The mesh shakes, never the root or the body: the collider stays still.
        body->AddComponent<ObjectShaker>()->shakeTarget = RefTo(mesh->transform());
        // Bots with nobody better near shoot at scenery (the obstacle team).
        auto* target = g.AddComponent<game::AITarget>();
        target->Team = 2;
        auto* explosion = g.AddComponent<ExplosionController>();
        explosion->Parts = {RefTo(Template("debris_wood")), RefTo(Template("debris_metal")),
                            RefTo(Template("debris_wood"))};
        explosion->Color = color;
        explosion->Width = size.x;
        explosion->Length = size.z;
        explosion->Height = size.y * 0.5f;
        explosion->Force = 6.f;
    });
}

}  // namespace

void RegisterDestructibles() {
    // Sturdy props: the bots' own score comes from the scenery they shoot
    // while the match eases them in on the player, so a prop lasts long
    // enough to be worth it.
    RegisterDestructible("crate", PrimitiveType::Cube, {1.4f, 1.4f, 1.4f}, Color(0.6f, 0.4f, 0.2f), 600.f, 15);
    // Props keep to colours no side wears (the bots are red, the player blue).
    RegisterDestructible("barrel", PrimitiveType::Cylinder, {0.9f, 1.3f, 0.9f}, Color(0.42f, 0.48f, 0.2f), 350.f, 20);
    RegisterTemplate("fence_broken", [](GameObject& g) {
        for (int i = 0; i < 3; ++i)
            art::Piece(&g, PrimitiveType::Cube, "Plank", {-1.2f + 1.2f * i, 0.15f, 0.3f * (i % 2)}, {1.f, 0.12f, 0.2f},
                       SharedLit("fence", Color(0.65f, 0.5f, 0.3f)))
                ->transform()
                ->SetLocalRotation(Euler(0, 20.f * (i - 1), 0));
    });
    RegisterTemplate("fence", [](GameObject& g) {
        auto wood = SharedLit("fence", Color(0.65f, 0.5f, 0.3f));
        for (int i = 0; i < 4; ++i)
            art::Piece(&g, PrimitiveType::Cube, "Post", {-1.5f + i * 1.f, 0.5f, 0}, {0.15f, 1.f, 0.15f}, wood);
        art::Piece(&g, PrimitiveType::Cube, "Rail", {0, 0.7f, 0}, {3.2f, 0.12f, 0.08f}, wood);
        auto* collider = g.AddComponent<BoxCollider>();
        collider->SetSize({3.2f, 1.f, 0.3f});
        collider->SetCenter({0, 0.5f, 0});
        auto* breakable = g.AddComponent<BreakObject>();
        breakable->health = 100.f;
        breakable->destroyed_ob = RefTo(Template("fence_broken"));
    });
}

}  // namespace content
