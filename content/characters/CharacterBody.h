#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
struct Color;
}  // namespace engine

namespace game {
class Database;
}

namespace content {

// The colours of a jointed body: suit (torso, arms, legs), trim (hips, hands,
// feet) and the visor across the face.
struct BodyLook {
    engine::Vector3 suit{0.5f, 0.5f, 0.5f};
    engine::Vector3 trim{0.2f, 0.2f, 0.22f};
    engine::Vector3 visor{0.08f, 0.09f, 0.12f};
    const char* materialPrefix = "Body";
};

// Builds the bones of a character under `model` (its animated object), each a
// transform carrying its low-poly pieces:
//   Pelvis / Torso / Head, Pelvis / Torso / ArmL|ArmR / HandL|HandR,
//   Pelvis / LegL|LegR / FootL|FootR.
// The rest pose stands 1.9 units tall, facing +z, arms down; clips move the bones.
void BuildCharacterBody(engine::GameObject& model, const BodyLook& look);

// The player's blue suit and the bots' red one.
BodyLook PlayerBodyLook();
BodyLook BotBodyLook();

// Moves the skin parts built under `skinRoot` onto the bones, keeping where
// they sit: head parts (helmets, hats, hair, visors) onto the head, the rest
// (vests, armour, capes) onto the torso, so they lean, bob and fall with the body.
void MountSkinParts(engine::GameObject& model, engine::GameObject& skinRoot, const game::Database& database);

// Bone paths below the model, as the character clips name them.
namespace bone {
inline constexpr const char* Pelvis = "Pelvis";
inline constexpr const char* Torso = "Pelvis/Torso";
inline constexpr const char* Head = "Pelvis/Torso/Head";
inline constexpr const char* ArmL = "Pelvis/Torso/ArmL";
inline constexpr const char* ArmR = "Pelvis/Torso/ArmR";
inline constexpr const char* HandL = "Pelvis/Torso/ArmL/HandL";
inline constexpr const char* HandR = "Pelvis/Torso/ArmR/HandR";
inline constexpr const char* LegL = "Pelvis/LegL";
inline constexpr const char* LegR = "Pelvis/LegR";
inline constexpr const char* FootL = "Pelvis/LegL/FootL";
inline constexpr const char* FootR = "Pelvis/LegR/FootR";
}  // namespace bone

}  // namespace content
