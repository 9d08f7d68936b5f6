/*
 * Runs particle systems on the CPU: playback state, emission, motion, collisions and the choice of
 * which particles are drawn. LateUpdate passes the frame time to Simulate, which ages and moves
 * the living particles, then emits new ones, then finishes a system that has run dry, and last
 * reports collisions. Play, Stop and Pause mostly change state that the next Simulate acts on,
 * while Emit adds particles at once in any state. Random choices come from a generator held by
 * each system, so the number and order of draws decide the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/ParticleCollisionEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace {
// The first collider on a particle's path this frame.
bool FindHit(const Vector3& from, const Vector3& to, float radius, uint32_t mask, RaycastHit& hit) {
    Vector3 d = to - from;
    float len = glm::length(d);
    // A particle that hardly moved gives no usable direction to cast along.
    if (len < 1e-6f) return false;
    Ray ray(from, d);
    return radius > 0.f ? Physics::SphereCast(ray, radius, &hit, len, mask) : Physics::Raycast(ray, len, mask, &hit);
}
// Systems are seeded in the order they first draw in this runtime, never by
// object ids: a window makes objects a headless match does not (its notices),
// which would give the flame, whose particles deal damage, other numbers.
uint64_t NextSeedIndex() {
    static uint64_t serial = 0, next = 0;
    const uint64_t now = Runtime::Get().serial();
    // A new runtime starts the numbering again, so the same order of first draws gives the same
    // seeds in each run.
    if (now != serial) serial = now, next = 0;
    return ++next;
}
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

float ParticleSystem::Random01() {
    // Own generator: effects must not change the game's random sequence.
    if (m_rng == 0) m_rng = 0x9E3779B97F4A7C15ull ^ (NextSeedIndex() * 0xBF58476D1CE4E5B9ull);
    // An xorshift step. A state of zero would stay zero for good, which is why zero can stand for
    // "not seeded yet".
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 7;
    m_rng ^= m_rng << 17;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float(m_rng >> 40) / float(1ull << 24);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->m_state == State::Playing) continue;
        // A system paused while emitting skips this block and carries on where it was. One that
        // was stopped, or had ended its emission before the pause, begins a new cycle with a newly
        // drawn delay.
        if (ps->m_state == State::Stopped || !ps->m_emitting) {
            ps->m_time = 0.f;
            ps->m_nextBurst = 0;
            ps->m_emitCarry = 0.f;
            ps->m_delayLeft = ps->main.startDelay.Evaluate(ps->Random01());
        }
        ps->m_state = State::Playing;
        ps->m_emitting = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->m_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->m_particles.clear();
        // With particles left the state stays Playing, so they live out their time and Simulate
        // calls Finish after the last one. With none left there is nothing to wait for.
        if (ps->m_particles.empty() && ps->m_state != State::Stopped) ps->Finish();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->m_state == State::Playing) ps->m_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->m_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A paused system counts as alive even when it holds no particles.
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->isEmitting() || ps->isPaused() || !ps->m_particles.empty()) return true;
    return false;
}

namespace {
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> v;
    return v;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Enabled(); }

void ParticleSystem::OnEnable() {
    Enabled().push_back(this);
    if (main.playOnAwake) {
        m_particles.clear();
        // Play passes over a system that is already playing, so the state is reset first to get a
        // full restart.
        m_state = State::Stopped;
        Play(false);
    }
}

// Does not go through Finish, so being disabled never triggers the stop action.
void ParticleSystem::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    m_particles.clear();
    m_emitting = false;
    m_state = State::Stopped;
}

// Reached from Stop or Simulate once no particles are left. The stop action applies to the whole
// game object, so its other components are disabled or destroyed along with this one.
void ParticleSystem::Finish() {
    m_state = State::Stopped;
    m_emitting = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(gameObject());
            break;
        case ParticleSystemStopAction::None:
            break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not queued, and no random numbers are drawn for it.
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    Particle p;
    Vector3 pos(0), dir(0, 0, 1);
    auto randomUnit = [&] {
        // Uniform direction: z in [-1, 1], angle around.
        float z = Random01() * 2.f - 1.f, a = Random01() * 6.2831853f;
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                dir = randomUnit();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                // The cube root fills the volume evenly: half the radius holds an eighth of the
                // volume, and a draw of 0.125 gives exactly 0.5. Without it particles would crowd
                // the centre.
                pos = dir * (shape.radius * std::cbrt(Random01()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // The square root does the same for an area: a draw of 0.25 gives half the radius,
                // which encloses a quarter of the disc.
                float a = Random01() * 6.2831853f, r = std::sqrt(Random01());
                Vector2 disc(std::cos(a) * r, std::sin(a) * r);
                pos = Vector3(disc * shape.radius, 0.f);
                float spread = std::tan(Deg2Rad(Clamp(shape.angle, 0.f, 89.f)));
                // The offset on the disc also sets the slant, so a particle from the centre flies
                // straight and one from the rim leans by the full angle. At 45 degrees the spread
                // is 1, and the rim point (1, 0) gives the direction (1, 0, 1) before scaling to
                // unit length. The clamp to 89 keeps the tangent finite.
                dir = Normalized(Vector3(disc * spread, 1.f));
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = (Vector3(Random01(), Random01(), Random01()) - Vector3(0.5f)) * shape.boxSize;
                dir = Vector3(0, 0, 1);
                break;
            case ParticleSystemShapeType::Circle: {
                float a = Random01() * 6.2831853f, r = std::sqrt(Random01());
                dir = Vector3(std::cos(a), std::sin(a), 0.f);
                pos = dir * (r * shape.radius);
                break;
            }
        }
        // Replaces only the direction; the starting point still follows the shape.
        if (shape.randomDirection) dir = randomUnit();
    }
    p.velocity = dir * main.startSpeed.Evaluate(Random01());
    p.position = pos;
    // World particles are converted once, here, and no longer follow the object. Local ones stay
    // in its space and move with it.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.startLifetime = p.remainingLifetime = std::max(0.001f, main.startLifetime.Evaluate(Random01()));
    p.startSize = main.startSize.Evaluate(Random01());
    p.rotation = main.startRotation.Evaluate(Random01());
    p.startColor = main.startColor.Evaluate(Random01());
    p.serial = m_emitted++;
    m_particles.push_back(p);
}

namespace {
float& DrawnShare() {
    static float share = 1.f;
    return share;
}
}  // namespace

float ParticleSystem::drawnShare() { return DrawnShare(); }
void ParticleSystem::SetDrawnShare(float share) { DrawnShare() = Clamp01(share); }

// The serials spread by the golden ratio: any run of emitted particles has
// about the share drawn, and the first of every system is.
bool ParticleSystem::IsDrawn(const Particle& p) const {
    const float share = DrawnShare();
    if (share >= 1.f || collisionsCount()) return true;
    // At a share of 0.5, serials 0 to 4 give about 0, 0.618, 0.236, 0.854 and 0.472, so 0, 2 and 4
    // are drawn. The serial never changes, so a particle does not flicker in and out while the
    // share stays the same.
    const double spread = double(p.serial) * 0.6180339887498949;
    return spread - std::floor(spread) < double(share);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (m_state == State::Paused) return;
    // A stopped system that still holds particles, as after a direct Emit, goes on moving them.
    if (m_state == State::Stopped && m_particles.empty()) return;
    const float dt = seconds * main.simulationSpeed;
    if (dt <= 0.f) return;

    // Age and move what is alive.
    struct PendingHit {
        Ref<GameObject> other;
    };
    std::vector<PendingHit> hits;
    const bool collide = collision.enabled;
    const Vector3 gravity = Physics::gravity() * main.gravityModifier;
    // Gravity in the space the particles live in, worked out once per step.
    const Vector3 g = main.simulationSpace == ParticleSystemSimulationSpace::World
                          ? gravity
                          : transform()->InverseTransformDirection(gravity);
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.f) {
            // The last particle fills the gap and the index stays put, so the moved one is handled
            // next. This is cheap but does not keep the particles in order of emission.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += g * dt;
        Vector3 from = p.position;
        p.position += p.velocity * dt;
        if (collide) {
            // Casts run in world space, so local positions are converted on the way in and the
            // result is converted back below.
            Vector3 wFrom =
                main.simulationSpace == ParticleSystemSimulationSpace::World ? from : transform()->TransformPoint(from);
            Vector3 wTo = WorldPosition(p);
            RaycastHit hitInfo;
            if (FindHit(wFrom, wTo, p.startSize * collision.radiusScale, collision.collidesWith, hitInfo)) {
                const RaycastHit* hit = &hitInfo;
                Vector3 v = main.simulationSpace == ParticleSystemSimulationSpace::World
                                ? p.velocity
                                : transform()->TransformDirection(p.velocity);
                Vector3 n = Normalized(hit->normal);
                // Mirrors the velocity about the surface and scales all of it, not just the part
                // along the normal. Falling at (0, -10, 0) onto a floor with bounce 0.5 and dampen
                // 0 gives (0, 5, 0).
                Vector3 reflected = (v - 2.f * glm::dot(v, n) * n) * collision.bounce * (1.f - collision.dampen);
                Vector3 at = hit->point + n * 0.001f;
                if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
                    p.position = at, p.velocity = reflected;
                } else {
                    p.position = transform()->InverseTransformPoint(at);
                    p.velocity = transform()->InverseTransformDirection(reflected);
                }
                // The loss can take the lifetime below zero; the particle is then removed at the
                // start of the next step.
                p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
                GameObject* other = hit->gameObject();
                if (collision.sendCollisionMessages && other &&
                    std::none_of(hits.begin(), hits.end(), [&](const PendingHit& h) { return h.other == other; }))
                    hits.push_back({Ref<GameObject>(other)});
            }
        }
        ++i;
    }

    // Emission.
    if (m_state == State::Playing && m_emitting) {
        float t = dt;
        // The delay uses up its part of the step first: with 0.04 s left and a step of 0.1 s, 0.06
        // s remains for emission.
        if (m_delayLeft > 0.f) {
            float used = std::min(m_delayLeft, t);
            m_delayLeft -= used;
            t -= used;
        }
        while (t > 0.f && m_emitting) {
            // Cuts the step at the end of the cycle so that no burst is missed. With a duration of
            // 5, a time of 4.9 and 0.3 s to spend, a looping system runs 0.1 s, wraps, then runs
            // 0.2 s.
            float step = std::min(t, std::max(0.f, main.duration - m_time));
            float end = m_time + step;
            if (emission.enabled) {
                m_emitCarry += emission.rateOverTime.Evaluate(Random01()) * step;
                // Only whole particles are emitted and the rest is carried over: a rate of 10 over
                // 0.25 s owes 2.5, so 2 appear now and 0.5 waits. Otherwise low rates at short
                // frames would never emit.
                int n = static_cast<int>(m_emitCarry);
                m_emitCarry -= float(n);
                Emit(n);
                // The index only moves forward within a cycle, so bursts must be listed by rising
                // time; an early one listed after a late one waits for it.
                while (m_nextBurst < emission.bursts.size() && emission.bursts[m_nextBurst].time <= end + 1e-6f) {
                    Emit(emission.bursts[m_nextBurst].count);
                    ++m_nextBurst;
                }
            }
            m_time = end;
            t -= step;
            if (m_time >= main.duration - 1e-6f) {
                if (main.loop && main.duration > 0.f) {
                    m_time = 0.f;
                    m_nextBurst = 0;
                } else {
                    m_emitting = false;
                }
            }
            if (step <= 0.f && (!main.loop || main.duration <= 0.f)) break;
        }
    }
    // Checked after emission, so particles born in this step keep the system playing.
    if (!m_emitting && m_particles.empty() && m_state == State::Playing) Finish();

    // Each object hit hears about it once per frame, and so does this one.
    Ref<GameObject> self(gameObject());
    // Reports wait until the particle loop is over, because what they call may change this system.
    // Both objects are looked up again before each report, and the pair is skipped if either is
    // gone.
    for (auto& h : hits)
        if (GameObject* me = self.get(); me && h.other) ParticleCollisionEmitter::ReportCollision(*me, *h.other);
}

}  // namespace engine
