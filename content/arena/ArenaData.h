#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// One arena as its files describe it (content/arenas/<name>/arena.json),
// checked and with its names resolved: the scene builders make their objects
// from it in the order of its lists.
struct ArenaData {
    struct Wall {
        std::string name;
        engine::Vector3 position, scale;
    };
    struct Material {
        std::string name;
        engine::Color color;
    };
    struct Block {
        std::string name;
        engine::Vector3 at, size;
        int material = 0;  // into materials
    };
    struct Parking {
        engine::Vector3 start, end;  // end as seen from start
        float minGap = 0, maxGap = 0;
    };
    struct PlayerEntry {
        int level = 0;
        engine::Vector3 at;
        float yaw = 0;
        std::string zone, side;  // the camera zone it starts in and the face it enters through
    };
    struct BotRamp {
        int huntersAtStart = 0;
        float secondsPerExtraHunter = 0, rampSeconds = 0;
    };
    struct Placed {
        std::string kind;  // a registered template
        engine::Vector3 at;
        float yaw = 0;
    };
    struct Camera {
        std::string name;
        engine::Vector3 offset;
        float yaw = 0;
    };
    struct Face {
        std::string side;
        std::string camera;  // a camera made before it, or the one `follow` makes
        bool makesCamera = false;
        Camera follow;
    };
    struct Rail {
        std::string name, camera, anchor;
        engine::Vector3 at, end, offset;
        float height = 0, damping = 0;
    };
    struct Zone {
        std::string name, type;
        engine::Vector3 min, max;
        bool hasRail = false;
        Rail rail;  // built after the zone, before its faces
        std::vector<Face> faces;
    };

    struct Volume {
        engine::Vector3 at, size;
        float figure = 0;  // the mud's speed, the jump pad's force
    };
    struct Gate {
        std::string name;
        engine::Vector3 at, exit;
    };
    struct Platform {
        std::string name;
        engine::Vector3 at, velocity;
        float halfPeriod = 0;
    };
    // The movement pieces, built in this order.
    struct Pieces {
        std::vector<Volume> gliderShrines, skillDrains, skillFountains, mud;
        float canFuel = 0;
        std::vector<engine::Vector3> fuelCans;
        float invertSeconds = 0;
        std::vector<engine::Vector3> invertOrbs, sprintBolts;
        std::vector<Volume> jumpPads;
        std::vector<Gate> teleporters;
        std::vector<Platform> platforms;
    };

    std::string name;
    engine::Vector3 floorSize;
    std::vector<Wall> walls;
    std::vector<Material> materials;
    std::vector<Block> blocks;
    Parking parking;
    std::vector<PlayerEntry> playerEntries;
    int bots = 8;  // when the command line does not say
    std::vector<engine::Vector3> botPlaces;
    BotRamp botRamp;
    std::vector<Placed> pickups;
    std::vector<Placed> props;
    float cameraLerpSeconds = 0, cameraLookAhead = 0;
    std::vector<Zone> cameraZones;
    std::vector<std::string> occluders;  // scenery that fades when it hides the character
    Pieces pieces;
};

}  // namespace content
