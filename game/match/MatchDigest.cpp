/*
 * Boils the state of the simulation down to one line of hashes for comparing runs. Small helpers
 * each hash one area with a fresh hasher, walking scene objects and reading their values. The line
 * builder feeds those part hashes, not the raw state, into a total and prints both, so a differing
 * total can be traced to the part that differs. Since the hash depends on order, the order of the
 * reads and of the scene walks is part of the result.
 */
#include "game/match/MatchDigest.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/PlayerController.h"
#include "game/combat/ShooterController.h"
#include "game/core/Health.h"
#include "game/match/GameplayManager.h"
#include "game/match/ScoreManager.h"

namespace game {

namespace {

// FNV-1a over the bytes of what it is fed; floats by their bits.
class Fnv {
public:
    template <class T>
    Fnv& Add(const T& value) {
        // Hashing raw memory makes sense only for plain values; a std::string would feed its
        // pointer, so it has its own overload.
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        // Width and bits both count: a 4-byte 1 and an 8-byte 1 feed different bytes, and so do
        // 0.f and -0.f.
        for (unsigned char b : bytes) m_hash = (m_hash ^ b) * 1099511628211ull;
        return *this;
    }
    Fnv& Add(const std::string& text) {
        // The length goes first so that adjacent strings cannot run together: without it "ab" then
        // "c" would hash like "a" then "bc".
        Add(static_cast<uint64_t>(text.size()));  // size_t is 4 bytes in wasm32
        for (char c : text) Add(c);
        return *this;
    }
    // Field by field, so padding or extra members of the type never enter the hash.
    Fnv& Add(const engine::Vector3& v) { return Add(v.x).Add(v.y).Add(v.z); }
    Fnv& Add(const engine::Quaternion& q) { return Add(q.x).Add(q.y).Add(q.z).Add(q.w); }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash = 1469598103934665603ull;
};

std::string Hex(uint64_t value) {
    // Sixteen digits and the closing zero; leading zeros are kept, so each hash prints at a fixed
    // width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

uint64_t CharacterHash(TopDownShooter::PlayerController& character) {
    Fnv h;
    engine::Transform* t = character.transform();
    h.Add(t->position()).Add(t->rotation());
    // A component the character lacks is skipped and feeds nothing, here and below.
    if (auto* mover = character.GetComponent<engine::CharacterController>()) h.Add(mover->velocity());
    if (auto* agent = character.GetComponent<engine::NavMeshAgent>())
        h.Add(agent->velocity())
            .Add(agent->desiredVelocity())
            .Add(agent->destination())
            .Add(agent->speed())
            .Add(agent->isStopped())
            .Add(agent->hasPath());
    if (auto* body = character.GetComponent<engine::Rigidbody>()) h.Add(body->velocity());
    if (auto* health = character.GetComponent<TopDownShooter::Health>())
        h.Add(health->CurrentHitPoint()).Add(health->IsDead());
    if (auto* shooter = character.GetComponent<TopDownShooter::ShooterController>())
        h.Add(shooter->CurrentDbWeaponIndex).Add(shooter->RoundsInHand()).Add(shooter->SpareRoundsInHand());
    return h.value();
}

// Every rigid body of the scene (cars, barrels, debris), in scene order.
uint64_t BodiesHash() {
    Fnv h;
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
        engine::Transform* t = body->transform();
        h.Add(t->position()).Add(t->rotation()).Add(body->velocity()).Add(body->angularVelocity());
    }
    return h.value();
}

// The match's state and timer.
uint64_t ClockHash() {
    Fnv h;
    h.Add(static_cast<int>(GameplayManager::state));
    // With no manager or no timer yet, the state alone is hashed.
    if (auto* gameplay = GameplayManager::Instance())
        if (gameplay->m_timer) h.Add(gameplay->m_timer->Value());
    return h.value();
}

// The match score and the experience table.
uint64_t ScoreHash() {
    Fnv h;
    if (auto* gameplay = GameplayManager::Instance())
        if (gameplay->m_score) h.Add(gameplay->m_score->Value());
    if (auto* scores = engine::FindObjectOfType<ScoreManager>())
        for (ExperienceType kind : scores->Kinds())
            for (const std::string& id : scores->Ids(kind))
                h.Add(static_cast<int>(kind)).Add(id).Add(scores->Total(kind, id));
    return h.value();
}

}  // namespace

std::string MatchDigest::Line(uint64_t step) {
    Fnv all;
    // These two go into the total but into no part hash, so totals of different steps are not
    // comparable even when the parts agree.
    all.Add(step).Add(engine::Time::fixedTime());
    const uint64_t draws = engine::Random::draws();
    const uint64_t rng = engine::Random::StateHash();
    const uint64_t clock = ClockHash();
    const uint64_t score = ScoreHash();
    const uint64_t bodies = BodiesHash();
    all.Add(draws).Add(rng).Add(clock).Add(score).Add(bodies);
    std::string parts = " rng=" + std::to_string(draws) + ":" + Hex(rng) + " clock=" + Hex(clock) +
                        " score=" + Hex(score) + " bodies=" + Hex(bodies);
    // Scene order, the same in every build.
    for (auto* character : engine::FindObjectsOfType<TopDownShooter::PlayerController>()) {
        const uint64_t c = CharacterHash(*character);
        // The id is hashed along with the state, so two characters trading states still changes
        // the total.
        all.Add(character->ID()).Add(c);
        parts += " " + character->ID() + "=" + Hex(c);
    }
    return std::to_string(step) + " " + Hex(all.value()) + parts;
}

}  // namespace game
