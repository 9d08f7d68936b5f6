#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class GameObject;

// A value that is either one constant or picked between two constants.
struct MinMaxCurve {
    float constantMin = 0.f;
    float constantMax = 0.f;
    bool twoConstants = false;
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float lo, float hi) : constantMin(lo), constantMax(hi), twoConstants(true) {}
    float constant() const { return constantMax; }
    float Evaluate(float random01) const {
        return twoConstants ? constantMin + (constantMax - constantMin) * random01 : constantMax;
    }
};

// A colour that is either one colour or picked between two.
struct MinMaxGradient {
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    bool twoColors = false;
    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(const Color& a, const Color& b) : colorMin(a), colorMax(b), twoColors(true) {}
    Color Evaluate(float random01) const { return twoColors ? Lerp(colorMin, colorMax, random01) : colorMax; }
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemRenderMode { Billboard, StretchedBillboard, HorizontalBillboard };

struct Particle {
    Vector3 position{0};  // in the system's simulation space
    Vector3 velocity{0};
    float startLifetime = 1.f;
    float remainingLifetime = 1.f;
    float startSize = 1.f;
    float rotation = 0.f;  // degrees about the view axis
    Color startColor = Color::white();
    uint32_t serial = 0;  // the system's count of particles emitted before this one
    float age01() const { return startLifetime > 0.f ? 1.f - remainingLifetime / startLifetime : 1.f; }
};

// Billboard particles, simulated on the CPU in every run (headless too: the
// game reads alive/playing state and particle collisions). Emission by rate
// and bursts from a shape, gravity, colour and size over the lifetime, and
// optional collisions with the physics world, reported to both objects with
// OnParticleCollision once per object and frame.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        MinMaxCurve startDelay = 0.f;
        MinMaxCurve startLifetime = 5.f;
        MinMaxCurve startSpeed = 5.f;
        MinMaxCurve startSize = 1.f;
        MinMaxCurve startRotation = 0.f;  // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0.f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.f;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    } main;
    struct Burst {
        float time = 0.f;
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.f;
        std::vector<Burst> bursts;
    } emission;
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.f;
        float angle = 25.f;  // cone half angle, degrees
        Vector3 boxSize{1, 1, 1};
        bool randomDirection = false;
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end = Color(1, 1, 1, 0);
    } colorOverLifetime;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.f;
        float end = 0.f;
    } sizeOverLifetime;
    struct CollisionModule {
        bool enabled = false;
        uint32_t collidesWith = 0xFFFFFFFFu;  // layer mask
        float bounce = 0.5f;
        float dampen = 0.f;
        float lifetimeLoss = 0.f;  // fraction of the start lifetime lost per hit
        float radiusScale = 0.5f;  // particle radius = size * radiusScale
        bool sendCollisionMessages = true;
    } collision;
    struct RendererModule {
        bool enabled = true;
        std::shared_ptr<Material> material;
        ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
        float lengthScale = 2.f;
        float velocityScale = 0.f;
    } renderer;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances the simulation by `seconds` (the loop calls it every frame).
    void Simulate(float seconds);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    bool isEmitting() const { return m_state == State::Playing && m_emitting; }
    // Still emitting or still showing particles (this system and, if asked, its children).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Particle position in world space.
    Vector3 WorldPosition(const Particle& p) const;
    // Whether the particles' collisions are reported (the game deals damage
    // by them, so their number is a rule and never cut for speed).
    bool collisionsCount() const { return collision.enabled && collision.sendCollisionMessages; }
    // Whether a particle is drawn: every one, unless the graphics quality
    // draws only a share of a purely visual system's (the same particles
    // through their lives). Every particle is simulated at every level, so
    // the match plays the same whatever is drawn.
    bool IsDrawn(const Particle& p) const;
    static float drawnShare();
    static void SetDrawnShare(float share);

    // Systems that are enabled on active objects.
    static const std::vector<ParticleSystem*>& enabledSystems();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    float Random01();
    void EmitOne();
    void Finish();

    State m_state = State::Stopped;
    bool m_emitting = false;
    float m_time = 0.f;  // within the current cycle
    float m_delayLeft = 0.f;
    float m_emitCarry = 0.f;  // fractional particles owed by the rate
    size_t m_nextBurst = 0;
    uint32_t m_emitted = 0;
    std::vector<Particle> m_particles;
    uint64_t m_rng = 0;
};

}  // namespace engine
