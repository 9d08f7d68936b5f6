/*
 * Furnishes the arena with its movement pieces: shrines, pick-ups, a jump pad, teleporters and
 * moving platforms, gathered under one group object. Two helpers make the trigger objects, Volume
 * for marked floor areas and PickUp for floating tokens, and the Place functions then add the
 * component that gives each its behaviour. Effects come from GlowEffect as prefabs shared by name.
 * The scene's floor must exist before the build runs, since it is looked up by name to be put on
 * the ground layer. Each call creates a new group, so a second one would double the pieces.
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
    // The object's origin stays at floor level and the collider is raised by half its height
    // instead: a size of 2 in y puts the centre at 1, so the trigger spans 0 to 2 above `at`.
    // Children such as the marker can then be placed from the floor up.
    GameObject* zone = GameObject::Create(name);
    zone->transform()->SetParent(group->transform(), false);
    zone->transform()->SetPosition(at);
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(size);
    trigger->SetCenter({0, size.y * 0.5f, 0});
    // A decal on the floor: a disc a hair thick, its lower face under the floor, drawn nearer than the floor.
    auto decal = Glow(color, name + "Marker");
    decal->depthBias = 1;
    art::Piece(zone, PrimitiveType::Cylinder, "Marker", {0, 0, 0}, {size.x, 0.001f, size.z}, decal);
    return zone;
}

// A small trigger with a floating token.
GameObject* PickUp(GameObject* group, const std::string& name, const Vector3& at, PrimitiveType token,
                   const Vector3& tokenScale, const Color& color) {
    // The trigger sits on the item and the spin on its child token, so the trigger box does not
    // turn with it. The item is returned so that the caller can add the component that decides
    // what picking it up does.
    GameObject* item = GameObject::Create(name);
    item->transform()->SetParent(group->transform(), false);
    item->transform()->SetPosition(at);
    auto* trigger = item->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1.2f, 2.f, 1.2f});
    trigger->SetCenter({0, 1.f, 0});
    GameObject* shape = art::Piece(item, token, "Token", {0, 0.8f, 0}, tokenScale, art::Lit(color, name + "Token"));
    auto* spin = shape->AddComponent<game::Rotate>();
    spin->Way = game::Rotate::WhichWayToRotate::AroundY;
    spin->RotationSpeed = 90.f;
    auto* pulse = shape->AddComponent<game::TextFlash>();
    // The pulse starts from the token's colour at 70 percent: the fuel can's (1, 0.55, 0.1)
    // becomes (0.7, 0.385, 0.07).
    pulse->baseColor = Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1.f);
    pulse->minEmisson = 0.2f;
    pulse->maxEmisson = 0.9f;
    return item;
}

// A brief sphere of 0.3 seconds. Each tint needs a name of its own, because GlowEffect returns the
// prefab already registered under a name whatever tint is passed.
Ref<Prefab> Flash(const std::string& name, const Color& tint) {
    return Ref<Prefab>(GlowEffect(name, PrimitiveType::Sphere, {1.4f, 1.4f, 1.4f}, tint, 0.3f));
}

void PlaceShrines(GameObject* group) {
    // The glider is not carried from the start: it waits at this shrine.
    GameObject* glider = Volume(group, "GliderShrine", {-22, 0, -6}, {3, 2, 3}, Color(1.f, 0.7f, 0.25f, 0.45f));
    auto* slowFall = glider->AddComponent<HandleSlowFall>();
    slowFall->ActivateSlowFall = true;
    slowFall->Effect = Flash("fx_shrine", Color(1.f, 0.85f, 0.4f, 0.6f));

    // Walking over the drain strips every skill, the plain jump included; the fountain beside it gives them back.
    GameObject* drain = Volume(group, "SkillDrain", {10, 0, -22}, {4, 2, 4}, Color(0.55f, 0.2f, 0.75f, 0.45f));
    drain->AddComponent<EnableDisableAllSkills>()->EnableAllSkills = false;
    // The drain spans x = 8 to 12 and the fountain 13 to 16, so a strip 1 unit wide separates the
    // two triggers and their opposite effects.
    GameObject* fountain = Volume(group, "SkillFountain", {14.5f, 0, -22}, {3, 2, 3}, Color(0.25f, 0.9f, 0.5f, 0.45f));
    auto* restore = fountain->AddComponent<EnableDisableAllSkills>();
    restore->EnableAllSkills = true;
    restore->Effect = Flash("fx_fountain", Color(0.4f, 1.f, 0.6f, 0.6f));

    GameObject* mud = Volume(group, "Mud", {4, 0, -3}, {4, 1, 4}, Color(0.4f, 0.28f, 0.15f, 0.55f));
    mud->AddComponent<ChangeSpeedZone>()->ZoneSpeed = 4.f;
}

void PlacePickUps(GameObject* group) {
    // Made once ahead of the loop, so the three cans refer to the same prefab.
    const Ref<Prefab> fuelFlash = Flash("fx_fuel", Color(1.f, 0.4f, 0.3f, 0.6f));
    for (const Vector3& at : {Vector3(-12, 0, -21), Vector3(21, 0, -12), Vector3(-25, 0, 0)}) {
        auto* can = PickUp(group, "FuelCan", at, PrimitiveType::Cube, {0.5f, 0.7f, 0.35f}, Color(1.f, 0.55f, 0.1f))
                        ->AddComponent<Fuel>();
        can->FuelValue = 30.f;
        can->Effect = fuelFlash;
    }
    const Ref<Prefab> swirl = Ref<Prefab>(
        GlowEffect("fx_inverted", PrimitiveType::Sphere, {1.1f, 2.1f, 1.1f}, Color(0.7f, 0.3f, 1.f, 0.35f), 3.f));
    for (const Vector3& at : {Vector3(13, 0, 21), Vector3(-11, 0, 19)}) {
        auto* invert =
            PickUp(group, "InvertOrb", at, PrimitiveType::Sphere, {0.6f, 0.6f, 0.6f}, Color(0.6f, 0.2f, 0.9f))
                ->AddComponent<InvertControls>();
        invert->InvertControlTime = 3.f;
        invert->Effect = swirl;  // the same length as the inversion: it travels with the character
    }
    const Ref<Prefab> sprintFlash = Flash("fx_sprint", Color(1.f, 0.9f, 0.2f, 0.6f));
    for (const Vector3& at : {Vector3(12, 0, -6), Vector3(-11, 0, 8)}) {
        auto* sprint =
            PickUp(group, "SprintBolt", at, PrimitiveType::Cylinder, {0.35f, 0.4f, 0.35f}, Color(1.f, 0.85f, 0.1f))
                ->AddComponent<Sprint>();
        sprint->Effect = sprintFlash;
    }
}

// The pad's state machine, built on the first call and shared afterwards. The "In" trigger takes
// Idle to Press; Press has no condition on its way back and returns by its exit time of 1, once it
// has played through. The parameter has to keep the name that the transition's condition uses.
std::shared_ptr<AnimatorController> PadAnimator() {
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

void PlaceJumpPad(GameObject* group) {
    GameObject* pad = Volume(group, "JumpPad", {5, 0, -15}, {2, 1, 2}, Color(0.3f, 0.9f, 1.f, 0.6f));
    // The plate is 2.2 across against the trigger's 2, so its rim shows 0.1 beyond the trigger on
    // each side.
    art::Piece(pad, PrimitiveType::Cylinder, "Plate", {0, 0.05f, 0}, {2.2f, 0.05f, 2.2f},
               art::Lit(Color(0.2f, 0.25f, 0.3f), "JumpPadPlate"));
    auto* animator = pad->AddComponent<Animator>();
    animator->controller = PadAnimator();
    auto* platform = pad->AddComponent<JumpingPlatform>();
    // The platform component is given the animator made just above, so the Animator has to be
    // added to the pad first.
    platform->JumpForze = 4.f;
    platform->PlatformAnimator = Ref<Animator>(animator);
}

void PlaceTeleporters(GameObject* group) {
    const struct {
        const char* name;
        // Each exit lies near the other gate but 4 units short of it on both axes: the south-east
        // gate leads to (-19, 19), while the north-west gate stands at (-23, 23). That gate's
        // trigger reaches only 0.8 from its centre, so an arriving character is not inside it and
        // is not sent straight back.
        Vector3 at, exit;
    } gates[] = {{"TeleportSouthEast", {23, 0, -23}, {-19, 0, 19}}, {"TeleportNorthWest", {-23, 0, 23}, {19, 0, -19}}};
    const Ref<Prefab> effect = Ref<Prefab>(
        GlowEffect("fx_teleport", PrimitiveType::Cylinder, {1.4f, 3.f, 1.4f}, Color(0.9f, 0.3f, 1.f, 0.6f), 0.5f));
    for (const auto& g : gates) {
        GameObject* gate = Volume(group, g.name, g.at, {1.6f, 2.f, 1.6f}, Color(0.9f, 0.3f, 1.f, 0.6f));
        art::Piece(gate, PrimitiveType::Cylinder, "Ring", {0, 0.06f, 0}, {2.2f, 0.06f, 2.2f},
                   art::Lit(Color(0.35f, 0.1f, 0.45f), "TeleportRing"));
        // A restless violet light over the gate, its glow following the flicker.
        auto glowMaterial = Material::CreateEffect(Color(0.45f, 0.2f, 0.55f, 1.f), true, std::string(g.name) + "Glow");
        // The glow's material carries the gate's name, so the two gates, whose lamps flicker
        // separately, do not share one.
        GameObject* glow =
            art::Piece(gate, PrimitiveType::Cylinder, "Glow", {0, 0.9f, 0}, {1.3f, 0.9f, 1.3f}, glowMaterial);
        // The column stands for light rather than a solid body, so it must not throw a shadow.
        glow->GetComponent<MeshRenderer>()->castShadows = false;
        GameObject* lamp = GameObject::Create("GateLight");
        lamp->transform()->SetParent(gate->transform(), false);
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
        // A bare marker whose transform is the destination. It hangs under the group rather than
        // the gate, so its place does not depend on the gate's transform, and it has to stay alive
        // as long as the teleport refers to it.
        GameObject* exit = GameObject::Create(std::string(g.name) + "Exit");
        exit->transform()->SetParent(group->transform(), false);
        exit->transform()->SetPosition(g.exit);
        auto* teleport = gate->AddComponent<Teleport>();
        teleport->StartTeleport = 0.6f;
        teleport->TimeToControlPlayer = 1.f;
        teleport->TeleportEffect = effect;
        teleport->TeleportPosition = Ref<Transform>(exit->transform());
    }
}

void PlaceMovingPlatforms(GameObject* group) {
    // Static, so both platforms, and those of any later build, use the same material.
    static const auto stone = art::Lit(Color(0.55f, 0.58f, 0.62f), "MovingPlatform");
    const struct {
        const char* name;
        Vector3 at, velocity;
        float halfPeriod;
    } platforms[] = {{"PlatformNorth", {-12, 1.2f, 25}, {2, 0, 0}, 2.f},
                     {"PlatformEast", {26, 1.f, -4}, {0, 0, 2}, 3.f}};
    for (const auto& p : platforms) {
        GameObject* platform = GameObject::Create(p.name);
        platform->transform()->SetParent(group->transform(), false);
        platform->transform()->SetPosition(p.at);
        // Left as a solid collider, unlike the trigger volumes, so that a character can stand on
        // it. It matches the slab's size; the north platform's top is at 1.2 + 0.2 = 1.4.
        platform->AddComponent<BoxCollider>()->SetSize({3, 0.4f, 3});
        art::Piece(platform, PrimitiveType::Cube, "Slab", {0, 0, 0}, {3, 0.4f, 3}, stone);
        // MovementDirection is a list and gets a single velocity here; PlatformShuttle negates
        // every entry in it at each turn.
        platform->AddComponent<MoveObject>()->MovementDirection = {p.velocity};
        // The north platform starts at x = -12, turns at -8 after 2 seconds, then at -16 after 4
        // more. The east one swings between z = 2 and z = -10 in the same way.
        platform->AddComponent<PlatformShuttle>()->halfPeriod = p.halfPeriod;  // 2 units/s: 4 or 6 units each way
    }
}

}  // namespace

void BuildSkillZones() {
    art::EnsureAssets();
    // The floor is the ground the mouse aims at.
    if (GameObject* floor = art::FindInBuild("Floor")) floor->SetLayer(kGroundLayer);
    // Called for its side effect of naming the layer; the mask it returns is not needed here.
    GroundLayerMask();

    GameObject* group = GameObject::Create("MovementPieces");
    PlaceShrines(group);
    PlacePickUps(group);
    PlaceJumpPad(group);
    PlaceTeleporters(group);
    PlaceMovingPlatforms(group);
}

}  // namespace content
