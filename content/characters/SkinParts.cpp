/*
 * Turns the skin parts of the database into hidden objects assembled from primitive shapes.
 * BuildSkinParts walks the items, creates one child per part and picks a builder from the Looks
 * table by item id, with a plain visor or vest for an id that is not listed. The builders add
 * their pieces through a few small helpers and take their materials from one cache keyed by name,
 * so pieces that give the same name share one material. A finished part is switched off and then
 * handed to the skin manager together with its item.
 */
#include "content/characters/SkinParts.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/items/Database.h"
#include "game/items/DatabaseItem.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/items/SkinManager.h"

namespace content {

using namespace engine;

namespace {

using PartBuilder = std::function<void(GameObject* part)>;

// The name alone is the key. The colour counts only on the first call for a name; later calls get
// the stored material whatever colour they pass, so a new colour needs a new name. A change made
// to the returned material shows on every piece that shares it. The static map holds a reference
// to each material, which keeps them alive between calls.
std::shared_ptr<Material> Paint(const Color& c, const std::string& name) {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    auto& m = cache[name];
    if (!m) m = art::Lit(c, name);
    return m;
}

// A vest over the torso in the part's colour: the team colour of the capsule still shows below it.
void Vest(GameObject* part, const Color& c, const std::string& name) {
    art::Piece(part, PrimitiveType::Capsule, "Vest", {0, 1.1f, 0}, {0.98f, 0.5f, 0.98f}, Paint(c, name));
}

// Only the width varies between the heads; height, depth and place are the same for all of them,
// at positive z, which is the front of the body.
void Visor(GameObject* part, const Color& c, const std::string& name, float width = 0.62f) {
    art::Piece(part, PrimitiveType::Cube, "Visor", {0, 1.47f, 0.38f}, {width, 0.18f, 0.2f}, Paint(c, name));
}

// A pad on each shoulder, `x` out from the middle at `height`.
void ShoulderPads(GameObject* part, PrimitiveType shape, float x, float height, const Vector3& scale,
                  const std::shared_ptr<Material>& paint) {
    art::Piece(part, shape, "PadLeft", {-x, height, 0}, scale, paint);
    art::Piece(part, shape, "PadRight", {x, height, 0}, scale, paint);
}

// The looks of the known parts, one builder for each.
void RecruitBody(GameObject* part) { Vest(part, Color(0.55f, 0.6f, 0.66f), "SkinRecruitVest"); }

void ScoutBody(GameObject* part) {
    Vest(part, Color(0.3f, 0.72f, 0.32f), "SkinScoutVest");
    art::Piece(part, PrimitiveType::Cube, "Scarf", {0, 1.35f, 0.05f}, {0.8f, 0.12f, 0.8f},
               Paint(Color(0.95f, 0.9f, 0.3f), "SkinScoutScarf"));
}

void RangerBody(GameObject* part) {
    Vest(part, Color(0.45f, 0.5f, 0.22f), "SkinRangerVest");
    GameObject* strap = art::Piece(part, PrimitiveType::Cube, "Bandolier", {0, 1.1f, 0.42f}, {0.14f, 0.9f, 0.1f},
                                   Paint(Color(0.4f, 0.25f, 0.12f), "SkinRangerStrap"));
    // Turned 35 degrees about z, so the upright strip runs diagonally across the chest.
    strap->transform()->SetLocalRotation(Euler(0, 0, 35));
}

void CommandoBody(GameObject* part) {
    Vest(part, Color(0.2f, 0.22f, 0.25f), "SkinCommandoVest");
    art::Piece(part, PrimitiveType::Cube, "ChestPlate", {0, 1.12f, 0.42f}, {0.6f, 0.45f, 0.12f},
               Paint(Color(0.35f, 0.38f, 0.3f), "SkinCommandoPlate"));
}

void VanguardBody(GameObject* part) {
    Vest(part, Color(0.92f, 0.92f, 0.95f), "SkinVanguardVest");
    ShoulderPads(part, PrimitiveType::Sphere, 0.5f, 1.32f, {0.38f, 0.3f, 0.42f},
                 Paint(Color(0.2f, 0.7f, 0.95f), "SkinVanguardPad"));
}

void MarauderBody(GameObject* part) {
    Vest(part, Color(0.78f, 0.36f, 0.14f), "SkinMarauderVest");
    // Steps of 0.22 from -0.22 put the three spikes at x -0.22, 0 and 0.22. The negative z places
    // the row on the back, opposite the visors.
    for (int i = 0; i < 3; ++i)
        art::Piece(part, PrimitiveType::Cube, "Spike" + std::to_string(i), {-0.22f + 0.22f * i, 1.32f, -0.45f},
                   {0.1f, 0.32f, 0.1f}, Paint(Color(0.85f, 0.85f, 0.8f), "SkinMarauderSpike"));
}

void PhantomBody(GameObject* part) {
    Vest(part, Color(0.36f, 0.14f, 0.56f), "SkinPhantomVest");
    art::Piece(part, PrimitiveType::Cube, "Cape", {0, 0.95f, -0.5f}, {0.85f, 1.1f, 0.06f},
               Paint(Color(0.16f, 0.06f, 0.26f), "SkinPhantomCape"));
}

void WarlordBody(GameObject* part) {
    Vest(part, Color(0.62f, 0.08f, 0.1f), "SkinWarlordVest");
    // WarlordHead asks for SkinWarlordGold too, so pads and horns share one material. Keep the
    // colour equal in both places, or whichever part is built first decides it for both.
    ShoulderPads(part, PrimitiveType::Cube, 0.52f, 1.3f, {0.36f, 0.16f, 0.5f},
                 Paint(Color(0.95f, 0.75f, 0.2f), "SkinWarlordGold"));
}

void TitanBody(GameObject* part) {
    Vest(part, Color(0.88f, 0.72f, 0.2f), "SkinTitanVest");
    art::Piece(part, PrimitiveType::Cube, "Armour", {0, 1.05f, 0}, {1.05f, 0.7f, 1.05f},
               Paint(Color(0.55f, 0.45f, 0.12f), "SkinTitanArmour"));
}

void RecruitHead(GameObject* part) {
    art::Piece(part, PrimitiveType::Sphere, "Cap", {0, 1.62f, 0}, {0.8f, 0.45f, 0.8f},
               Paint(Color(0.55f, 0.6f, 0.66f), "SkinRecruitCap"));
}

void RangerHead(GameObject* part) {
    art::Piece(part, PrimitiveType::Cylinder, "Brim", {0, 1.75f, 0}, {1.3f, 0.03f, 1.3f},
               Paint(Color(0.42f, 0.3f, 0.15f), "SkinRangerHat"));
    // Same material name and colour as the brim, so the hat is painted with a single material.
    art::Piece(part, PrimitiveType::Cylinder, "Crown", {0, 1.86f, 0}, {0.7f, 0.12f, 0.7f},
               Paint(Color(0.42f, 0.3f, 0.15f), "SkinRangerHat"));
}

void CommandoHead(GameObject* part) {
    art::Piece(part, PrimitiveType::Sphere, "Helmet", {0, 1.66f, 0}, {0.95f, 0.6f, 0.95f},
               Paint(Color(0.3f, 0.33f, 0.26f), "SkinCommandoHelmet"));
    Visor(part, Color(0.9f, 0.15f, 0.1f), "SkinCommandoVisor");
}

void VanguardHead(GameObject* part) {
    art::Piece(part, PrimitiveType::Sphere, "Helmet", {0, 1.6f, 0}, {0.95f, 0.8f, 0.95f},
               Paint(Color(0.92f, 0.92f, 0.95f), "SkinVanguardHelmet"));
    Visor(part, Color(0.2f, 0.8f, 1.f), "SkinVanguardVisor", 0.75f);
}

void MarauderHead(GameObject* part) {
    art::Piece(part, PrimitiveType::Cube, "Mohawk", {0, 1.95f, -0.05f}, {0.12f, 0.35f, 0.7f},
               Paint(Color(0.95f, 0.2f, 0.6f), "SkinMarauderMohawk"));
    Visor(part, Color(0.95f, 0.6f, 0.1f), "SkinMarauderGoggles", 0.7f);
}

void PhantomHead(GameObject* part) {
    art::Piece(part, PrimitiveType::Sphere, "Hood", {0, 1.62f, -0.05f}, {1.f, 0.85f, 1.f},
               Paint(Color(0.16f, 0.06f, 0.26f), "SkinPhantomHood"));
    auto glow = Paint(Color(0.75f, 0.3f, 1.f), "SkinPhantomGlow");
    // This changes the cached material itself. The Visor call below passes the same name and so
    // receives this very material, emission included; under another name it would get one without
    // this emission colour.
    glow->SetColor("_EmissionColor", Color(0.6f, 0.2f, 0.9f));
    Visor(part, Color(0.75f, 0.3f, 1.f), "SkinPhantomGlow", 0.55f);
}

void WarlordHead(GameObject* part) {
    auto gold = Paint(Color(0.95f, 0.75f, 0.2f), "SkinWarlordGold");
    art::Piece(part, PrimitiveType::Sphere, "Helmet", {0, 1.66f, 0}, {0.92f, 0.6f, 0.92f},
               Paint(Color(0.5f, 0.06f, 0.08f), "SkinWarlordHelmet"));
    GameObject* left =
        art::Piece(part, PrimitiveType::Cylinder, "HornLeft", {-0.45f, 1.95f, 0}, {0.12f, 0.25f, 0.12f}, gold);
    // The horns are mirrored by opposite angles: a positive turn about z tips the top towards
    // negative x, so the left horn leans outwards and the right one, with -30, leans the other
    // way.
    left->transform()->SetLocalRotation(Euler(0, 0, 30));
    GameObject* right =
        art::Piece(part, PrimitiveType::Cylinder, "HornRight", {0.45f, 1.95f, 0}, {0.12f, 0.25f, 0.12f}, gold);
    right->transform()->SetLocalRotation(Euler(0, 0, -30));
}

void TitanHead(GameObject* part) {
    // Takes the name and colour that TitanBody uses for its vest, so crown and vest match in
    // whichever order the two parts are built.
    auto gold = Paint(Color(0.88f, 0.72f, 0.2f), "SkinTitanVest");
    art::Piece(part, PrimitiveType::Cylinder, "Crown", {0, 1.82f, 0}, {0.85f, 0.14f, 0.85f}, gold);
    for (int i = 0; i < 4; ++i) {
        // The angles are 45, 135, 225 and 315 degrees, which sets the points at the corners of a
        // square. For i = 0, x and z are both 0.36 * 0.707, about 0.25.
        float a = Deg2Rad(45.f + 90.f * i);
        art::Piece(part, PrimitiveType::Cube, "Point" + std::to_string(i),
                   {0.36f * std::cos(a), 2.02f, 0.36f * std::sin(a)}, {0.12f, 0.25f, 0.12f}, gold);
    }
    Visor(part, Color(0.1f, 0.1f, 0.12f), "SkinTitanVisor", 0.7f);
}

// The table is built once, on the first call. Its keys must equal the item ids exactly, since a
// missing id is no error and just leads to the plain look: there is a scout body here but no scout
// head, for example.
const std::map<std::string, PartBuilder>& Looks() {
    static const std::map<std::string, PartBuilder> looks = {
        // ---- bodies
        {"recruit_body", RecruitBody},
        {"scout_body", ScoutBody},
        {"ranger_body", RangerBody},
        {"commando_body", CommandoBody},
        {"vanguard_body", VanguardBody},
        {"marauder_body", MarauderBody},
        {"phantom_body", PhantomBody},
        {"warlord_body", WarlordBody},
        {"titan_body", TitanBody},
        // ---- heads
        {"recruit_head", RecruitHead},
        {"ranger_head", RangerHead},
        {"commando_head", CommandoHead},
        {"vanguard_head", VanguardHead},
        {"marauder_head", MarauderHead},
        {"phantom_head", PhantomHead},
        {"warlord_head", WarlordHead},
        {"titan_head", TitanHead},
    };
    return looks;
}

}  // namespace

void BuildSkinParts(GameObject& skinRoot, game::SkinManager& manager, const game::Database& database) {
    for (game::DatabaseItem* item : database.Items()) {
        // Collections are passed over whatever kind they report. Wrapping the literal in
        // std::string makes this a comparison of text, even where KindName returns a plain
        // character pointer.
        if (dynamic_cast<game::ItemCollection*>(item) || item->KindName() != std::string("part")) continue;
        GameObject* part = GameObject::Create(item->ID());
        part->transform()->SetParent(skinRoot.transform(), false);
        auto look = Looks().find(item->ID());
        if (look != Looks().end()) {
            look->second(part);
        } else {
            // The type is tested before its id is read, so an item without a type is treated as a
            // body and gets the vest.
            bool head = item->GetItemType() && item->GetItemType()->ID() == "head";
            if (head) Visor(part, Color(0.9f, 0.9f, 0.9f), "SkinPlainVisor");
            else Vest(part, Color(0.8f, 0.8f, 0.8f), "SkinPlainVest");
        }
        // Hidden before the manager receives it, so that a newly built part does not show until
        // something activates it.
        part->SetActive(false);
        manager.GetOrAddPart(part, item);
    }
}

}  // namespace content
