#include "content/combat/Destructibles.h"

#include "content/art/SceneArt.h"
#include "content/combat/CharacterMarks.h"
#include "content/combat/CombatTemplates.h"
#include "content/tuning/Tuning.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
// the health, the blink and the shaker (which jolts the mesh only). The
// figures are read when a copy is built, so a reloaded tuning shows on the
// next copy.
void RegisterDestructible(const std::string& name) {
    RegisterTemplate(name, [name](GameObject& g) {
        const TuningData::Prop* figures = Tuning::Current().FindProp(name);
        if (!figures) {  // cannot happen: a reload that renames is refused
            Log::Error("no tuning figures for the prop \"{}\"", name);
            return;
        }
        const Vector3 size = figures->size;
        const Color color = figures->color;
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(g.transform(), false);
        body->SetLayer(game::Layers::DamageableScenery);  // flames reach it
        GameObject* mesh = art::Piece(body, figures->cylinder ? PrimitiveType::Cylinder : PrimitiveType::Cube, "Mesh",
                                      {0, size.y * 0.5f, 0}, size, TunedLit(name, color));
        auto* collider = body->AddComponent<BoxCollider>();
        collider->SetSize(size);
        collider->SetCenter({0, size.y * 0.5f, 0});
        auto* hp = body->AddComponent<HitPoint>();
        hp->MaxHitPoint = figures->health;
        hp->BonusFactorOnDie = figures->bonus;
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
        for (const std::string& part : figures->debris) explosion->Parts.push_back(RefTo(Template(part)));
        explosion->Color = color;
        explosion->Width = size.x;
        explosion->Length = size.z;
        explosion->Height = size.y * 0.5f;
        explosion->Force = figures->debrisForce;
    });
}

}  // namespace

void RegisterDestructibles() {
    // The props and their figures come from the tuning (content/tuning/props.json).
    for (const TuningData::Prop& prop : Tuning::Current().props) RegisterDestructible(prop.name);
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
        breakable->health = Tuning::Current().fenceHealth;
        breakable->destroyed_ob = RefTo(Template("fence_broken"));
    });
}

}  // namespace content
