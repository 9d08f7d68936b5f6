#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A simple particle emitter whose particles collide: each fixed step every
// particle moves along its path, and a path that meets a collider kills the
// particle and reports the hit with OnParticleCollision to the components of
// both objects (the emitter's object is told the object hit, the object hit is
// told the emitter's object), once per object and step. Particles fly from the
// object's position along its forward axis inside a cone.
class ParticleCollisionEmitter : public Component {
public:
    struct Particle {
        Vector3 position{0};
        Vector3 velocity{0};
        float age = 0;
        float lifetime = 1;
    };

    float rateOverTime = 10.f;  // particles per second while playing
    float startSpeed = 5.f;
    float startLifetime = 1.f;
    float spreadAngle = 10.f;             // degrees off the forward axis
    float gravityModifier = 0.f;          // share of the world's gravity
    float radius = 0.f;                   // 0: paths are rays, else spheres of this radius
    uint32_t collidesWith = 0xFFFFFFFFu;  // layer mask
    int maxParticles = 1000;
    bool playOnAwake = true;
    uint32_t seed = 1;

    void Play();
    // Stops emitting; particles in flight live on.
    void Stop();
    void Clear() { m_particles.clear(); }
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    // Playing, or particles still in flight.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Tells both objects about a particle hit; other particle systems use it too.
    static void ReportCollision(GameObject& emitter, GameObject& other);

    void Awake() override;
    void FixedUpdate() override;

private:
    void Spawn();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_emitCarry = 0;
    std::mt19937 m_random;
    bool m_seeded = false;
};

}  // namespace engine
