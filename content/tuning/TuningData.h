#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// The figures of the props, the pick-ups and the characters, as content/tuning/*.json give them.
struct TuningData {
    // A breakable prop ("crate", "barrel"): a box or an upright cylinder
    // standing on the ground, with health and a health bar, that throws
    // `debris` when it breaks.
    struct Prop {
        std::string name;
        bool cylinder = false;  // else a box
        engine::Vector3 size{1};
        engine::Color color;
        float health = 0;
        int bonus = 0;  // experience factor for the one who breaks it
        std::vector<std::string> debris;
        float debrisForce = 0;
    };
    // An ammunition box: `rounds` for the pocket of bullet id `bulletId`.
    struct Ammunition {
        std::string name;
        int bulletId = 0;
        int rounds = 0;
        engine::Color color;
    };

    // The player's movement and first pockets.
    struct Player {
        float aimingSpeedFactor = 1;  // of the running speed, while aiming
        float jumpHeight = 0, dashForce = 0, dashCooldown = 0;
        float gravity = 0, maxFallSpeed = 0;  // gravity pulls down: a size here
        float slowFallSpeed = 0, slowFallForwardSpeed = 0;
        float jetpackMaxFuel = 0;
        float jetpackFuel = 0, jetpackForce = 0, fuelPerSecond = 0;
        engine::Vector3 drag{0};
        int lightRounds = 0, heavyRounds = 0;
    };
    // A shortest and a longest time, in seconds.
    struct Span {
        float shortest = 0, longest = 0;
    };
    // The bots' movement, health, reach and timing, per kind of target
    // (none, an obstacle, the player).
    struct Bot {
        float speed = 0, acceleration = 0, turnDegreesPerSecond = 0, stoppingDistance = 0;
        float health = 0;
        float closestToTarget = 0, farthestFromTarget = 0, followPlayerDistance = 0, walkRadius = 0;
        Span idleSeconds[3], actionSeconds[3];
        int lightRounds = 0, heavyRounds = 0;
        std::string deathEffect;
    };

    std::vector<Prop> props;
    float fenceHealth = 0;
    std::vector<Ammunition> ammunition;
    int dropRounds = 0;  // rounds that come with a dropped weapon
    std::string dropTakenEffect;
    float spinDegreesPerSecond = 0;  // pick-ups turn on the spot
    Player player;
    Bot bot;

    const Prop* FindProp(const std::string& name) const {
        for (const auto& p : props)
            if (p.name == name) return &p;
        return nullptr;
    }
    const Ammunition* FindAmmunition(const std::string& name) const {
        for (const auto& a : ammunition)
            if (a.name == name) return &a;
        return nullptr;
    }
};

}  // namespace content
