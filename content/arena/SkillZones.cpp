/*
 * Builds the arena's movement pieces from ArenaData::Pieces: glider shrines, skill drains and
 * fountains, mud, pick-ups, jump pads, teleporters and moving platforms. Volume and PickUp make an
 * object with its trigger and visible shape, and the Place functions add the component that acts
 * on the character and fill it from the data. Effect prefabs are made once per kind and shared by
 * its pieces. BuildSkillZones runs it all, after preparing the art assets and the ground layer,
 * and hangs every piece under one group object.
 */
#include "content/arena/SkillZones.h"

#include <memory>

#include "content/arena/Ground.h"
#include "content/arena/PlatformShuttle.h"
#include "content/arena/GlowEffect.h"
#include "content/art/SceneArt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/character/ChangeSpeedZone.h"
#include "game/character/EnableDisableAllSkills.h"
#include "game/character/Fuel.h"
#include "game/character/HandleSlowFall.h"
#include "game/character/InvertControls.h"
#include "game/character/JumpingPlatform.h"
#include "game/character/MoveObject.h"
#include "game/character/Sprint.h"
#include "game/character/Teleport.h"
#include "game/feedback/LightFlashing.h"
#include "game/feedback/Rotate.h"
#include "game/feedback/TextFlash.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;

namespace {

std::shared_ptr<Material> Glow(const Color& c, const std::string& name) {
    return Material::CreateEffect(c, false, name);
}

// A trigger volume standing on the floor at `at`, marked by a flat disc of its colour.
GameObject* Volume(GameObject* group, const std::string& name, const Vector3& at, const Vector3& size,
                   const Color& color) {
    // The object alone has no effect on a character: the caller adds the component that gives the
    // trigger its meaning.
    GameObject* zone = GameObject::Create(name);
    zone->transform()->SetParent(group->transform(), false);
    zone->transform()->SetPosition(at);
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(size);
    // The object's origin lies on the floor, so the box is raised by half its height. With size.y
    // = 2 the centre is at 1 and the box runs from 0 to 2; left at the origin, half of it would be
    // under the floor.
    trigger->SetCenter({0, size.y * 0.5f, 0});
    // A decal on the floor: a disc a hair thick, its lower face under the floor, drawn nearer than the floor.
    auto decal = Glow(color, name + "Marker");
    decal->depthBias = 1;
    // The marker takes its width and depth from the trigger's size, so resizing a volume in the
    // data resizes what the player sees.
    art::Piece(zone, PrimitiveType::Cylinder, "Marker", {0, 0, 0}, {size.x, 0.001f, size.z}, decal);
    return zone;
}

// A small trigger with a floating token.
GameObject* PickUp(GameObject* group, const std::string& name, const Vector3& at, PrimitiveType token,
                   const Vector3& tokenScale, const Color& color) {
    // The trigger has a fixed size whatever the token's scale, so each kind of pick-up is equally
    // easy to collect. It reaches from the floor to 2 units up.
    GameObject* item = GameObject::Create(name);
    item->transform()->SetParent(group->transform(), false);
    item->transform()->SetPosition(at);
    auto* trigger = item->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1.2f, 2.f, 1.2f});
    trigger->SetCenter({0, 1.f, 0});
    GameObject* shape = art::Piece(item, token, "Token", {0, 0.8f, 0}, tokenScale, art::Lit(color, name + "Token"));
    // The spin and the pulse sit on the token, a child object, so the trigger on the parent does
    // not turn with it.
    auto* spin = shape->AddComponent<game::Rotate>();
    spin->Way = game::Rotate::WhichWayToRotate::AroundY;
    spin->RotationSpeed = 90.f;
    auto* pulse = shape->AddComponent<game::TextFlash>();
    // The base is 70% of the token's colour: the fuel can's (1, 0.55, 0.1) becomes (0.7, 0.385,
    // 0.07). Alpha is fixed at 1.
    pulse->baseColor = Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1.f);
    pulse->minEmisson = 0.2f;
    pulse->maxEmisson = 0.9f;
    return item;
}

// The short burst shared by most pieces, differing only in tint. The template is registered under
// its name on first use, so every tint needs a name of its own.
Ref<Prefab> Flash(const std::string& name, const Color& tint) {
    return Ref<Prefab>(GlowEffect(name, PrimitiveType::Sphere, {1.4f, 1.4f, 1.4f}, tint, 0.3f));
}

// Places the shrines, the drains, the fountains and also the mud, everything that is a plain
// Volume plus one component.
void PlaceShrines(GameObject* group, const ArenaData::Pieces& p) {
    // The glider is not carried from the start: it waits at a shrine.
    const Ref<Prefab> shrineFlash = Flash("fx_shrine", Color(1.f, 0.85f, 0.4f, 0.6f));
    for (const auto& v : p.gliderShrines) {
        GameObject* glider = Volume(group, "GliderShrine", v.at, v.size, Color(1.f, 0.7f, 0.25f, 0.45f));
        auto* slowFall = glider->AddComponent<HandleSlowFall>();
        slowFall->ActivateSlowFall = true;
        slowFall->Effect = shrineFlash;
    }

    // Walking over a drain strips every skill, the plain jump included; a fountain gives them back.
    for (const auto& v : p.skillDrains) {
        GameObject* drain = Volume(group, "SkillDrain", v.at, v.size, Color(0.55f, 0.2f, 0.75f, 0.45f));
        // Drain and fountain are the same component with the flag reversed. The drain is given no
        // Effect.
        drain->AddComponent<EnableDisableAllSkills>()->EnableAllSkills = false;
    }
    const Ref<Prefab> fountainFlash = Flash("fx_fountain", Color(0.4f, 1.f, 0.6f, 0.6f));
    for (const auto& v : p.skillFountains) {
        GameObject* fountain = Volume(group, "SkillFountain", v.at, v.size, Color(0.25f, 0.9f, 0.5f, 0.45f));
        auto* restore = fountain->AddComponent<EnableDisableAllSkills>();
        restore->EnableAllSkills = true;
        restore->Effect = fountainFlash;
    }

    for (const auto& v : p.mud) {
        GameObject* mud = Volume(group, "Mud", v.at, v.size, Color(0.4f, 0.28f, 0.15f, 0.55f));
        // For mud, figure holds the "speed" value from the arena file.
        mud->AddComponent<ChangeSpeedZone>()->ZoneSpeed = v.figure;
    }
}

void PlacePickUps(GameObject* group, const ArenaData::Pieces& p) {
    const Ref<Prefab> fuelFlash = Flash("fx_fuel", Color(1.f, 0.4f, 0.3f, 0.6f));
    for (const Vector3& at : p.fuelCans) {
        // AddComponent is chained on the new object, so can points to the Fuel component and not
        // to the GameObject. The orbs and bolts below do the same.
        auto* can = PickUp(group, "FuelCan", at, PrimitiveType::Cube, {0.5f, 0.7f, 0.35f}, Color(1.f, 0.55f, 0.1f))
                        ->AddComponent<Fuel>();
        // The amount is one number for the whole arena, not one per can.
        can->FuelValue = p.canFuel;
        can->Effect = fuelFlash;
    }
    // Made with GlowEffect directly, not Flash: it needs a tall shape and must last
    // p.invertSeconds instead of 0.3. With invertSeconds at 5, both the swirl and the inverted
    // controls are set to 5.
    const Ref<Prefab> swirl = Ref<Prefab>(GlowEffect("fx_inverted", PrimitiveType::Sphere, {1.1f, 2.1f, 1.1f},
                                                     Color(0.7f, 0.3f, 1.f, 0.35f), p.invertSeconds));
    for (const Vector3& at : p.invertOrbs) {
        auto* invert =
            PickUp(group, "InvertOrb", at, PrimitiveType::Sphere, {0.6f, 0.6f, 0.6f}, Color(0.6f, 0.2f, 0.9f))
                ->AddComponent<InvertControls>();
        invert->InvertControlTime = p.invertSeconds;
        invert->Effect = swirl;  // the same length as the inversion: it travels with the character
    }
    const Ref<Prefab> sprintFlash = Flash("fx_sprint", Color(1.f, 0.9f, 0.2f, 0.6f));
    for (const Vector3& at : p.sprintBolts) {
        // The data gives only places for the bolts, so apart from the Effect, Sprint keeps its own
        // defaults.
        auto* sprint =
            PickUp(group, "SprintBolt", at, PrimitiveType::Cylinder, {0.35f, 0.4f, 0.35f}, Color(1.f, 0.85f, 0.1f))
                ->AddComponent<Sprint>();
        sprint->Effect = sprintFlash;
    }
}

// The controller has two states. The trigger "In" moves a pad from Idle to Press, and Press
// returns to Idle with no condition, so the pad is ready for the next "In". States and parameters
// are tied together by their strings: renaming one means changing defaultState and the transitions
// as well.
std::shared_ptr<AnimatorController> PadAnimator() {
    // Built on the first call and shared by every pad after that, so a change to it reaches all of
    // them. Each pad still has its own Animator.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("In", AnimatorParameterType::Trigger);
        AnimatorLayer& layer = c->AddLayer("Base Layer");
        layer.defaultState = "Idle";
        layer.states = {{"Idle", 1.f, 1.f, true, {}}, {"Press", 0.25f, 1.f, false, {}}};
        layer.transitions = {{"Idle", "Press", {{"In", ConditionMode::If}}}, {"Press", "Idle", {}, true, 1.f}};
        return c;
    }();
    return controller;
}

void PlaceJumpPads(GameObject* group, const ArenaData::Pieces& p) {
    for (const auto& v : p.jumpPads) {
        GameObject* pad = Volume(group, "JumpPad", v.at, v.size, Color(0.3f, 0.9f, 1.f, 0.6f));
        // The plate is a tenth wider than the trigger, leaving a rim round the marker: a pad 2
        // wide gets a plate scaled to 2.2.
        art::Piece(pad, PrimitiveType::Cylinder, "Plate", {0, 0.05f, 0}, {v.size.x * 1.1f, 0.05f, v.size.z * 1.1f},
                   art::Lit(Color(0.2f, 0.25f, 0.3f), "JumpPadPlate"));
        auto* animator = pad->AddComponent<Animator>();
        animator->controller = PadAnimator();
        auto* platform = pad->AddComponent<JumpingPlatform>();
        // For jump pads, figure holds the "force" value from the arena file.
        platform->JumpForze = v.figure;
        platform->PlatformAnimator = Ref<Animator>(animator);
    }
}

// A gate works one way. Its exit is a bare object without a trigger, so a way back needs a second
// gate in the list. The arena file sets only the name and the two places; sizes and timings are
// fixed here.
void PlaceTeleporters(GameObject* group, const ArenaData::Pieces& p) {
    const Ref<Prefab> effect = Ref<Prefab>(
        GlowEffect("fx_teleport", PrimitiveType::Cylinder, {1.4f, 3.f, 1.4f}, Color(0.9f, 0.3f, 1.f, 0.6f), 0.5f));
    for (const auto& g : p.teleporters) {
        GameObject* gate = Volume(group, g.name, g.at, {1.6f, 2.f, 1.6f}, Color(0.9f, 0.3f, 1.f, 0.6f));
        art::Piece(gate, PrimitiveType::Cylinder, "Ring", {0, 0.06f, 0}, {2.2f, 0.06f, 2.2f},
                   art::Lit(Color(0.35f, 0.1f, 0.45f), "TeleportRing"));
        // A restless violet light over the gate, its glow following the flicker.
        auto glowMaterial = Material::CreateEffect(Color(0.45f, 0.2f, 0.55f, 1.f), true, g.name + "Glow");
        GameObject* glow =
            art::Piece(gate, PrimitiveType::Cylinder, "Glow", {0, 0.9f, 0}, {1.3f, 0.9f, 1.3f}, glowMaterial);
        // The glow stands for light, so it must not throw a shadow like a solid column, least of
        // all from the lamp placed within the gate.
        glow->GetComponent<MeshRenderer>()->castShadows = false;
        GameObject* lamp = GameObject::Create("GateLight");
        lamp->transform()->SetParent(gate->transform(), false);
        // A local position, 1.5 above the gate's origin, so the lamp goes where the gate goes.
        lamp->transform()->SetLocalPosition({0, 1.5f, 0});
        auto* light = lamp->AddComponent<Light>();
        light->type = LightType::Point;
        light->color = Color(0.8f, 0.4f, 1.f);
        light->range = 6.f;
        auto* flicker = lamp->AddComponent<game::LightFlashing>();
        flicker->min = 0.8f;
        flicker->max = 3.f;
        flicker->time = 0.12f;
        flicker->mGlow = Ref<GameObject>(glow);
        // The exit hangs under the group, not under the gate, and is placed with SetPosition like
        // the gate itself: g.exit is a place in the arena, not an offset from g.at.
        GameObject* exit = GameObject::Create(g.name + "Exit");
        exit->transform()->SetParent(group->transform(), false);
        exit->transform()->SetPosition(g.exit);
        auto* teleport = gate->AddComponent<Teleport>();
        teleport->StartTeleport = 0.6f;
        teleport->TimeToControlPlayer = 1.f;
        teleport->TeleportEffect = effect;
        teleport->TeleportPosition = Ref<Transform>(exit->transform());
    }
}

void PlaceMovingPlatforms(GameObject* group, const ArenaData::Pieces& pieces) {
    // One material for all platforms, made on the first call and kept for later builds.
    static const auto stone = art::Lit(Color(0.55f, 0.58f, 0.62f), "MovingPlatform");
    for (const auto& p : pieces.platforms) {
        GameObject* platform = GameObject::Create(p.name);
        platform->transform()->SetParent(group->transform(), false);
        platform->transform()->SetPosition(p.at);
        // A solid collider, not a trigger like the other pieces, because characters stand on it.
        // Its size must match the slab's scale below, or feet would float or sink. Both are
        // centred on p.at, so the top is 0.2 above that point.
        platform->AddComponent<BoxCollider>()->SetSize({3, 0.4f, 3});
        art::Piece(platform, PrimitiveType::Cube, "Slab", {0, 0, 0}, {3, 0.4f, 3}, stone);
        // The list gets a single velocity, which PlatformShuttle reverses at each turn.
        platform->AddComponent<MoveObject>()->MovementDirection = {p.velocity};
        // p.at is one end of the track, not its middle: with velocity (2, 0, 0) and halfPeriod 3
        // the platform moves 6 units along x, then comes back.
        platform->AddComponent<PlatformShuttle>()->halfPeriod = p.halfPeriod;  // each way: speed times this
    }
}

}  // namespace

// Call it once the floor is built, as the floor is looked up by name; if none is found, the layer
// change is skipped and the pieces are still placed. The assets come first because the pieces are
// made with art helpers. The Place functions share only the group and the data, so their order
// among themselves is free.
void BuildSkillZones(const ArenaData& arena) {
    art::EnsureAssets();
    // The floor is the ground the mouse aims at.
    if (GameObject* floor = art::FindInBuild("Floor")) floor->SetLayer(kGroundLayer);
    // Called for its side effect of naming the layer; the mask it returns is not needed here.
    GroundLayerMask();

    GameObject* group = GameObject::Create("MovementPieces");
    PlaceShrines(group, arena.pieces);
    PlacePickUps(group, arena.pieces);
    PlaceJumpPads(group, arena.pieces);
    PlaceTeleporters(group, arena.pieces);
    PlaceMovingPlatforms(group, arena.pieces);
}

}  // namespace content
