/*
 * Registers the particle bursts that hits and deaths leave, and the shards thrown by broken props.
 * One builder function makes every burst, and the explosion reuses it as a first step before
 * adding its fireball. Each template also carries its own timed return, so whoever spawns a copy
 * need not clean it up.
 */
#include "content/combat/HitEffects.h"

#include "content/art/SceneArt.h"
#include "content/audio/GameSounds.h"
#include "content/combat/CombatTemplates.h"
#include "content/combat/EffectArt.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/ExplosionItem.h"
#include "game/combat/SimplePhysics.h"
#include "game/spawning/PoolItemBase.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;
using namespace combat;

namespace {

Prefab::Builder BurstBuilder(const std::string& name, const Color& color, int count, float speed, float size,
                             float life) {
    // Everything is captured by value, since the builder outlives the call that made it.
    return [=](GameObject& g) {
        auto* ps = g.AddComponent<ParticleSystem>();
        ps->main.duration = life;
        ps->main.loop = false;
        // Particles live between half of life and all of it; speed and size below vary by the same
        // half.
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
        // The extra 0.2 lets the longest-lived particle fade before the copy goes back: a life of
        // 0.35 returns after 0.55 seconds.
        ReturnAfter(g, life + 0.2f);
        AttachEffectSound(g, name);
    };
}

void RegisterBurst(const std::string& name, const Color& color, int count, float speed, float size, float life) {
    RegisterTemplate(name, BurstBuilder(name, color, count, speed, size, life));
}

}  // namespace

void RegisterHitEffects() {
    RegisterBurst("impact_spark", Color(1.f, 0.8f, 0.3f, 1.f), 16, 4.5f, 0.3f, 0.35f);
    RegisterBurst("impact_spark_loose", Color(0.5f, 0.9f, 1.f, 1.f), 16, 3.f, 0.2f, 0.5f);
    // The launcher's blast: a fireball over the sparks.
    RegisterTemplate("impact_explosion", [sparks = BurstBuilder("impact_explosion", Color(1.f, 0.45f, 0.1f, 1.f), 40,
                                                                8.f, 0.6f, 0.8f)](GameObject& g) {
        // The burst builder runs on the same root, so its return after one second covers the
        // fireball and its lamp too. Giving the fireball a timer of its own would be one too many.
        sparks(g);
        AddFireball(g, 3.2f);
    });
    RegisterBurst("death_burst", Color(0.9f, 0.1f, 0.1f, 1.f), 30, 5.f, 0.35f, 0.7f);
}

void RegisterDebris() {
    const auto piece = [](const std::string& name, const Color& color) {
        RegisterTemplate(name, [=](GameObject& g) {
            GameObject* shard = art::Piece(&g, PrimitiveType::Cube, "Shard", {0, 0, 0}, {0.25f, 0.18f, 0.3f},
                                           SharedLit("debris_" + name, color));
            auto* simple = g.AddComponent<SimplePhysics>();
            simple->m_drag = 0.4f;
            auto* item = g.AddComponent<ExplosionItem>();
            // The renderer sits on the child shard, so the item on the root needs an explicit
            // reference to it.
            item->m_renderer = RefTo<Renderer>(shard->GetComponent<MeshRenderer>());
            ReturnAfter(g, 1.6f);
        });
    };
    piece("debris_wood", Color(0.55f, 0.35f, 0.18f));
    piece("debris_metal", Color(0.5f, 0.5f, 0.55f));
}

}  // namespace content
