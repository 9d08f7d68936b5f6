/*
 * Builds the templates of the pooled shots, which share one recipe and differ in radius, colour,
 * impact effect and lifetime. Each body is a root with a sphere collider and a light rigidbody
 * without gravity, and the visible tracer is a separate child, so its shape can change without
 * touching what the shot hits. The impact is looked up by name while the builder runs, not at
 * registration.
 */
#include "content/combat/Projectiles.h"

#include <algorithm>

#include "content/combat/CombatTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/combat/Damage.h"
#include "game/combat/PoolBullet.h"
#include "game/core/Layers.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;
using namespace combat;

namespace {

void RegisterProjectile(const std::string& name, float radius, const Color& color, const std::string& impact,
                        float lifetime) {
    RegisterTemplate(name, [=](GameObject& g) {
        g.SetLayer(game::Layers::Projectiles);
        // A streak a unit long behind the shot: it reads from the top-down camera where a ball would be a speck.
        auto* shape = Primitives::CreateObject(PrimitiveType::Sphere, "Tracer");
        shape->transform()->SetParent(g.transform(), false);
        // The floors keep thin shots visible: radius 0.06 gives width 0.12 and length 1.1 (not
        // 0.48), while the rocket's 0.15 gives 0.3 and 1.2.
        const float width = std::max(0.12f, radius * 2.f), length = std::max(1.1f, radius * 8.f);
        // The streak trails the collider: at length 1.1 its centre lies 0.44 behind, so only about
        // 0.11 sticks out in front.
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

}  // namespace

void RegisterProjectiles() {
    RegisterProjectile("bullet_small", 0.06f, Color(1.f, 0.9f, 0.5f, 1.f), "impact_spark", 1.2f);
    RegisterProjectile("bullet_rifle", 0.07f, Color(1.f, 0.8f, 0.3f, 1.f), "impact_spark", 1.2f);
    RegisterProjectile("bullet_shell", 0.12f, Color(1.f, 0.6f, 0.2f, 1.f), "impact_spark", 0.8f);
    RegisterProjectile("rocket", 0.15f, Color(0.9f, 0.9f, 0.9f, 1.f), "impact_explosion", 3.f);
}

}  // namespace content
