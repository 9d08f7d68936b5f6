/*
 * Simulates simple colliding particles in the fixed step. FixedUpdate spawns new ones, casts each
 * live particle's path for the step, and keeps those that neither aged out nor hit something.
 * Objects that were hit are gathered first and told through ReportCollision after the particle
 * list is complete again. Play and Emit seed the random generator once, so a given seed and the
 * same calls repeat the same directions.
 */
#include "engine/physics/ParticleCollisionEmitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

void ParticleCollisionEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleCollisionEmitter::Play() {
    if (!m_seeded) {
        m_random.seed(seed);
        m_seeded = true;
    }
    m_playing = true;
}

void ParticleCollisionEmitter::Stop() { m_playing = false; }

void ParticleCollisionEmitter::Emit(int count) {
    // Emit works without Play, so it has to seed as well; a seed changed after this point has no
    // effect.
    if (!m_seeded) {
        m_random.seed(seed);
        m_seeded = true;
    }
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleCollisionEmitter::Spawn() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // A direction inside the cone, evenly over its cap.
    float cosMax = std::cos(Deg2Rad(Clamp(spreadAngle, 0.f, 180.f)));
    // Equal steps of z cover equal areas of a sphere, so drawing z evenly between cosMax and 1
    // avoids crowding at the axis. At 180 degrees cosMax is -1 and the whole sphere is covered.
    float z = 1.f - unit(m_random) * (1.f - cosMax);
    float phi = unit(m_random) * 6.2831853f;
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    Vector3 local(r * std::cos(phi), r * std::sin(phi), z);
    Transform* t = transform();
    Particle p;
    p.position = t->position();
    p.velocity = t->rotation() * local * startSpeed;
    p.lifetime = startLifetime;
    m_particles.push_back(p);
}

void ParticleCollisionEmitter::FixedUpdate() {
    float dt = Time::fixedDeltaTime();
    if (m_playing && rateOverTime > 0.f) {
        // The fraction is carried over: 10 per second at a 0.02 s step adds 0.2, so a particle is
        // due about every fifth step.
        m_emitCarry += rateOverTime * dt;
        int n = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) Spawn();
    }
    if (m_particles.empty()) return;
    Vector3 g = gravityModifier != 0.f ? Physics::gravity() * gravityModifier : Vector3(0);
    std::vector<Ref<GameObject>> hits;
    size_t kept = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.age += dt;
        if (p.age > p.lifetime) continue;
        p.velocity += g * dt;
        Vector3 step = p.velocity * dt;
        float len = glm::length(step);
        if (len > 1e-6f) {
            Ray ray(p.position, step);
            RaycastHit hit;
            bool touched = radius > 0.f ? Physics::SphereCast(ray, radius, &hit, len, collidesWith)
                                        : Physics::Raycast(ray, len, collidesWith, &hit);
            // A hit on the emitter's own object does not count, so particles can leave from inside
            // its collider.
            if (touched && hit.collider && hit.collider->gameObject() != gameObject()) {
                GameObject* other = hit.collider->gameObject();
                if (std::find(hits.begin(), hits.end(), Ref<GameObject>(other)) == hits.end()) hits.emplace_back(other);
                continue;  // the particle dies on the collider
            }
        }
        p.position += step;
        // Survivors move down over the dead ones in place, which keeps their order; kept never
        // passes i.
        m_particles[kept++] = p;
    }
    // The list must be trimmed before any callback, since a callback may call Emit or Clear on
    // this emitter.
    m_particles.resize(kept);
    // A callback may destroy this emitter's object, so from here on the loop uses locals and
    // checks both references each time.
    Ref<GameObject> self(gameObject());
    for (auto& ref : hits) {
        GameObject* me = self.get();
        GameObject* other = ref.get();
        if (!me || !other) continue;
        ReportCollision(*me, *other);
    }
}

void ParticleCollisionEmitter::ReportCollision(GameObject& emitter, GameObject& other) {
    Ref<GameObject> e(&emitter), o(&other);
    auto tell = [](const Ref<GameObject>& target, const Ref<GameObject>& about) {
        GameObject* go = target.get();
        if (!go || !go->activeInHierarchy()) return;
        // Callbacks may add or remove components, so a copied list of references is walked and
        // each is checked again just before its call.
        std::vector<Ref<Component>> list;
        for (auto& c : go->components()) list.emplace_back(c.get());
        for (auto& ref : list) {
            Component* c = ref.get();
            GameObject* a = about.get();
            if (c && a && c->IsBehaviour() && c->isActiveAndEnabled()) c->OnParticleCollision(*a);
        }
    };
    tell(e, o);
    tell(o, e);
}

}  // namespace engine
