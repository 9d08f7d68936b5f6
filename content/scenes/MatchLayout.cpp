/*
 * Turns arena data into the objects of a match: props, buildings, parked cars, entry points and
 * pick-ups. LoadArena reads the data, with a check that lets the loader ask whether a named
 * template exists; PlaceArenaProps and BuildMatchLayout then create objects from it. Everything
 * hinges on the shared asset registry, so each of these paths registers the combat templates
 * before looking one up. BuildMatchLayout also expects the "GameManagers" object to stand already
 * if the bots' ramp is to be set.
 */
#include "content/scenes/MatchLayout.h"

#include <filesystem>
#include <memory>

#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaLoader.h"
#include "content/characters/BotCharacter.h"
#include "content/characters/PlayerCharacter.h"
#include "content/combat/CombatContent.h"
#include "content/art/SceneArt.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/MinimapMarker.h"
#include "game/ai/AITarget.h"
#include "game/ai/AITargetManager.h"
#include "game/feedback/CombineChildren.h"
#include "game/spawning/CarAreaSpawner.h"
#include "game/spawning/OnGameStartSpawner.h"
#include "game/spawning/PlayerSpawner.h"
#include "game/spawning/PlayerSpawnerManager.h"
#include "game/spawning/SpawnItem.h"
#include "game/spawning/SpawnPoint.h"

namespace content {

using namespace engine;

namespace {

// Makes a solid box that stands on its parent's ground level. The height in `at` is ignored: the
// centre goes to half the box's height, so one 3 units tall is centred at y = 1.5 and its
// underside lies at 0.
GameObject* Block(Transform* parent, const std::string& name, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<Material>& material) {
    GameObject* block = Primitives::CreateObject(PrimitiveType::Cube, name);
    block->transform()->SetParent(parent, false);
    block->transform()->SetLocalPosition({at.x, size.y * 0.5f, at.z});
    block->transform()->SetLocalScale(size);
    block->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    block->AddComponent<BoxCollider>();
    auto* mark = block->AddComponent<ui::MinimapMarker>();  // drawn to scale on the minimap
    mark->worldSize = {size.x, size.z};
    mark->color = Color(0.72f, 0.7f, 0.64f, 1.f);
    return block;
}

// Cars: a body and a cabin, solid, and cut out of the navigation mesh.
void RegisterCar(const std::string& name, const Color& color, float length) {
    // The registry outlives a single layout, so a car that is already registered is kept as it is.
    if (AssetRegistry::Find<Prefab>(name)) return;
    // The builder runs when a car is instantiated, after this call has returned. It must capture
    // by value, since references to the name and colour could be gone by then.
    AssetRegistry::Register<Prefab>(name, std::make_shared<Prefab>(name, [=](GameObject& g) {
                                        auto paint = art::Lit(color, name);
                                        auto glass = art::Lit(Color(0.15f, 0.2f, 0.25f), "CarGlass");
                                        GameObject* body = Primitives::CreateObject(PrimitiveType::Cube, "Body");
                                        body->transform()->SetParent(g.transform(), false);
                                        // The body reaches from y = 0.15 to 0.95 and the cabin
                                        // from 0.9 to 1.5, overlapping slightly so that no gap
                                        // shows between them.
                                        body->transform()->SetLocalPosition({0, 0.55f, 0});
                                        body->transform()->SetLocalScale({1.9f, 0.8f, length});
                                        body->GetComponent<MeshRenderer>()->SetSharedMaterial(paint);
                                        GameObject* cabin = Primitives::CreateObject(PrimitiveType::Cube, "Cabin");
                                        cabin->transform()->SetParent(g.transform(), false);
                                        cabin->transform()->SetLocalPosition({0, 1.2f, -0.2f});
                                        cabin->transform()->SetLocalScale({1.7f, 0.6f, length * 0.5f});
                                        cabin->GetComponent<MeshRenderer>()->SetSharedMaterial(glass);
                                        // One box on the unscaled root covers both parts. It runs
                                        // from the ground to the roof, 0 to 1.5, and so also
                                        // closes the gap under the body.
                                        auto* collider = g.AddComponent<BoxCollider>();
                                        collider->SetSize({1.9f, 1.5f, length});
                                        collider->SetCenter({0, 0.75f, 0});
                                        // The same box as the collider. Change the two together,
                                        // or bots will plan paths through a solid car or around
                                        // empty space.
                                        auto* obstacle = g.AddComponent<NavMeshObstacle>();
                                        obstacle->SetSize({1.9f, 1.5f, length});
                                        obstacle->SetCenter({0, 0.75f, 0});
                                    }));
}

// Makes a marked place only; the caller adds the component that decides what enters there.
GameObject* Spawner(Transform* parent, const std::string& name, const Vector3& at, float yaw) {
    GameObject* spot = GameObject::Create(name);
    spot->transform()->SetParent(parent, false);
    spot->transform()->SetLocalPosition(at);
    spot->transform()->SetLocalRotation(Euler(0, yaw, 0));
    spot->SetLayer(game::SpawnPoint::kLayer);
    spot->AddComponent<game::SpawnPoint>();
    return spot;
}

}  // namespace

// Gives the loader a test for template names. The returned function holds no state and asks the
// registry at each call, so templates registered later are found as well.
ArenaLoader::TemplateExists ArenaTemplates() {
    // Pick-ups and props name the combat templates: registered first, so the load can resolve them.
    RegisterCombatAssets();
    return [](const std::string& kind) { return AssetRegistry::Find<Prefab>(kind) != nullptr; };
}

// Returns null when the arena is unknown, after adding the reason to `problems`. The list is only
// added to here, never cleared, so the caller should pass an empty one if it wants this load's
// problems alone.
std::shared_ptr<const ArenaData> LoadArena(const std::string& name, std::vector<game::ContentProblem>& problems) {
    ArenaLoader::TemplateExists templates = ArenaTemplates();
    const std::filesystem::path file = ArenaCatalog::File(name);
    if (file.empty() || !ArenaCatalog::Exists(name)) {
        problems.push_back({"", "no arena named \"" + name + "\""});
        return nullptr;
    }
    return ArenaLoader::LoadFile(file, templates, problems);
}

// Props whose kind has no template are skipped without a message. The registration is repeated so
// that this works without LoadArena having run; it is called several times per match and must stay
// harmless when repeated.
void PlaceArenaProps(const ArenaData& arena) {
    RegisterCombatAssets();
    GameObject* group = GameObject::Create("Destructibles");
    for (const auto& p : arena.props)
        if (Prefab* t = AssetRegistry::Find<Prefab>(p.kind))
            Instantiate(*t, p.at, Euler(0, p.yaw, 0), group->transform());
}

// Creates everything under one root left at the origin, so the arena's coordinates can be used
// directly as local positions. It has to run before the navigation mesh is baked, as the bake
// takes in the blocks made here.
void BuildMatchLayout(const ArenaData& arena) {
    RegisterCombatAssets();
    RegisterCar("car_sedan", Color(0.22f, 0.45f, 0.3f), 4.2f);  // no side's blue or red
    RegisterCar("car_pickup", Color(0.75f, 0.7f, 0.6f), 4.8f);
    RegisterCar("car_van", Color(0.9f, 0.9f, 0.92f), 5.2f);

    GameObject* layout = GameObject::Create("MatchLayout");
    Transform* root = layout->transform();

    // Buildings and cover: the bots have to find their way around these.
    std::vector<std::shared_ptr<Material>> materials;
    // Kept in the arena's order, because each block names its material by index into this list. An
    // index must therefore lie within it; the loop below does not check.
    for (const auto& m : arena.materials) materials.push_back(art::Lit(m.color, m.name));
    // They never move, so they are drawn as one mesh per material.
    GameObject* statics = GameObject::Create("StaticBlocks");
    statics->transform()->SetParent(root, false);
    Transform* blocks = statics->transform();
    for (const auto& b : arena.blocks) Block(blocks, b.name, b.at, b.size, materials[static_cast<size_t>(b.material)]);
    // Added once all blocks are children of this object, since those children are what it merges.
    statics->AddComponent<game::CombineChildren>();

    // The parked-car line.
    GameObject* parking = GameObject::Create("ParkingLine");
    parking->transform()->SetParent(root, false);
    // The end is a child of the start, so its position counts as an offset: a start at x = 10 and
    // an end of x = 20 put the far end at x = 30.
    parking->transform()->SetLocalPosition(arena.parking.start);
    GameObject* end = GameObject::Create("ParkingEnd");
    end->transform()->SetParent(parking->transform(), false);
    end->transform()->SetLocalPosition(arena.parking.end);
    auto* cars = parking->AddComponent<game::CarAreaSpawner>();
    cars->EndPoint = Ref<Transform>(end->transform());
    cars->m_minDistanceBetweenCars = arena.parking.minGap;
    cars->m_maxDistanceBetweenCars = arena.parking.maxGap;

    // The player's entry points, each unlocked at its account level.
    for (const auto& e : arena.playerEntries) {
        GameObject* spot = Spawner(root, "PlayerSpawner_" + std::to_string(e.level), e.at, e.yaw);
        auto* spawner = spot->AddComponent<game::PlayerSpawner>();
        spawner->MinimalAccountLevel = e.level;
        // The accessor gives a const reference while Ref takes a plain pointer, hence the cast;
        // the bot template below is treated the same way.
        spawner->m_playerTemplate = Ref<Prefab>(const_cast<Prefab*>(&PlayerCharacterPrefab()));
    }
    GameObject::Create("PlayerSpawnerManager")->AddComponent<game::PlayerSpawnerManager>();

    // The bots enter at the start of every match at the arena's bot places.
    // More bots than places take the places again, a step aside each round.
    int bots = matchSettings().bots.value_or(arena.bots);
    Prefab* botTemplate = const_cast<Prefab*>(&BotCharacterPrefab());
    // The loop divides by this count, so an arena that is to have bots needs at least one bot
    // place.
    const int places = static_cast<int>(arena.botPlaces.size());
    for (int i = 0; i < bots; ++i) {
        // With 4 places, bot 9 is in round 2 at place 1 and steps 3 units along x. Bot 13 is in
        // round 3, so it returns to x + 0 and steps back 1.5 in z. Three rounds fill a line before
        // the next line starts.
        int round = i / places;
        Vector3 at = arena.botPlaces[static_cast<size_t>(i % places)] +
                     Vector3(1.5f * static_cast<float>(round % 3), 0, -1.5f * static_cast<float>(round / 3));
        GameObject* spot = Spawner(root, "BotSpawner_" + std::to_string(i), at, 180.f);
        spot->AddComponent<game::OnGameStartSpawner>()->m_template = Ref<Prefab>(botTemplate);
    }

    // The match eases in: for a while no bot hunts the player, then one more
    // hunter at each step, any number after the ramp.
    if (GameObject* managers = art::FindInBuild("GameManagers"))
        if (auto* targets = managers->GetComponent<game::AITargetManager>()) {
            // If the managers object or its target manager is not there, the ramp is simply not
            // set and the match is built all the same.
            targets->PlayerHuntersAtStart = arena.botRamp.huntersAtStart;
            targets->SecondsPerExtraHunter = arena.botRamp.secondsPerExtraHunter;
            targets->HunterRampSeconds = arena.botRamp.rampSeconds;
        }

    // Pick-ups that come back 4 s after they are taken.
    for (const auto& p : arena.pickups) {
        // No pick-up is instantiated here. The spot gets a reference to the template registered
        // under its kind, which relies on the registration at the top of this function.
        GameObject* spot = GameObject::Create("Respawn_" + p.kind);
        spot->transform()->SetParent(root, false);
        spot->transform()->SetLocalPosition(p.at);
        spot->AddComponent<game::SpawnItem>()->Item = Ref<Prefab>(AssetRegistry::Find<Prefab>(p.kind));
    }
}

}  // namespace content
