#include "content/scenes/MatchLayout.h"

#include <iterator>
#include <memory>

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
    if (AssetRegistry::Find<Prefab>(name)) return;
    AssetRegistry::Register<Prefab>(name, std::make_shared<Prefab>(name, [=](GameObject& g) {
                                        auto paint = art::Lit(color, name);
                                        auto glass = art::Lit(Color(0.15f, 0.2f, 0.25f), "CarGlass");
                                        GameObject* body = Primitives::CreateObject(PrimitiveType::Cube, "Body");
                                        body->transform()->SetParent(g.transform(), false);
                                        body->transform()->SetLocalPosition({0, 0.55f, 0});
                                        body->transform()->SetLocalScale({1.9f, 0.8f, length});
                                        body->GetComponent<MeshRenderer>()->SetSharedMaterial(paint);
                                        GameObject* cabin = Primitives::CreateObject(PrimitiveType::Cube, "Cabin");
                                        cabin->transform()->SetParent(g.transform(), false);
                                        cabin->transform()->SetLocalPosition({0, 1.2f, -0.2f});
                                        cabin->transform()->SetLocalScale({1.7f, 0.6f, length * 0.5f});
                                        cabin->GetComponent<MeshRenderer>()->SetSharedMaterial(glass);
                                        auto* collider = g.AddComponent<BoxCollider>();
                                        collider->SetSize({1.9f, 1.5f, length});
                                        collider->SetCenter({0, 0.75f, 0});
                                        auto* obstacle = g.AddComponent<NavMeshObstacle>();
                                        obstacle->SetSize({1.9f, 1.5f, length});
                                        obstacle->SetCenter({0, 0.75f, 0});
                                    }));
}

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

void BuildMatchLayout() {
    RegisterCombatAssets();
    RegisterCar("car_sedan", Color(0.22f, 0.45f, 0.3f), 4.2f);  // no side's blue or red
    RegisterCar("car_pickup", Color(0.75f, 0.7f, 0.6f), 4.8f);
    RegisterCar("car_van", Color(0.9f, 0.9f, 0.92f), 5.2f);

    GameObject* layout = GameObject::Create("MatchLayout");
    Transform* root = layout->transform();

    // Buildings and cover: the bots have to find their way around these.
    auto concrete = art::Lit(Color(0.62f, 0.6f, 0.56f), "Building");
    auto brick = art::Lit(Color(0.55f, 0.3f, 0.24f), "Brick");
    // They never move, so they are drawn as one mesh per material.
    GameObject* statics = GameObject::Create("StaticBlocks");
    statics->transform()->SetParent(root, false);
    Transform* blocks = statics->transform();
    Block(blocks, "BuildingWest", {-19, 0, 4}, {8, 5, 12}, concrete);
    Block(blocks, "BuildingEast", {19, 0, -3}, {8, 6, 10}, concrete);
    Block(blocks, "Warehouse", {2, 0, 21}, {14, 4, 6}, brick);
    Block(blocks, "LowWallA", {-8, 0, -14}, {8, 1.2f, 1}, brick);
    Block(blocks, "LowWallB", {9, 0, 13}, {1, 1.2f, 8}, brick);
    Block(blocks, "Kiosk", {-3, 0, 3}, {3, 2.5f, 3}, concrete);
    statics->AddComponent<game::CombineChildren>();

    // A parked-car line along the south side.
    GameObject* parking = GameObject::Create("ParkingLine");
    parking->transform()->SetParent(root, false);
    parking->transform()->SetLocalPosition({-24, 0, -25});
    GameObject* end = GameObject::Create("ParkingEnd");
    end->transform()->SetParent(parking->transform(), false);
    end->transform()->SetLocalPosition({20, 0, 0});
    auto* cars = parking->AddComponent<game::CarAreaSpawner>();
    cars->EndPoint = Ref<Transform>(end->transform());
    cars->m_minDistanceBetweenCars = 1.2f;
    cars->m_maxDistanceBetweenCars = 2.5f;

    // The player's entry points: unlocked at account levels 0, 3 and 8.
    const struct {
        int level;
        Vector3 at;
        float yaw;
    } entries[] = {{0, {0, 0, -20}, 0}, {3, {-22, 0, 20}, 135}, {8, {22, 0, 18}, -135}};
    for (auto& e : entries) {
        GameObject* spot = Spawner(root, "PlayerSpawner_" + std::to_string(e.level), e.at, e.yaw);
        auto* spawner = spot->AddComponent<game::PlayerSpawner>();
        spawner->MinimalAccountLevel = e.level;
        spawner->m_playerTemplate = Ref<Prefab>(const_cast<Prefab*>(&PlayerCharacterPrefab()));
    }
    GameObject::Create("PlayerSpawnerManager")->AddComponent<game::PlayerSpawnerManager>();

    // The bots enter at the start of every match in the arena's northern half,
    // clear of the buildings, so the player gets a moment before the first
    // fight. More bots than places take the places again, a step aside each round.
    int bots = matchSettings().bots.value_or(kArenaBots);
    Prefab* botTemplate = const_cast<Prefab*>(&BotCharacterPrefab());
    const Vector3 places[] = {{-12, 0, 14}, {-6, 0, 10}, {3, 0, 12},   {14, 0, 10},
                              {-14, 0, 18}, {18, 0, 8},  {-12, 0, 24}, {14, 0, 24}};
    constexpr int kPlaces = static_cast<int>(std::size(places));
    for (int i = 0; i < bots; ++i) {
        int round = i / kPlaces;
        Vector3 at = places[i % kPlaces] +
                     Vector3(1.5f * static_cast<float>(round % 3), 0, -1.5f * static_cast<float>(round / 3));
        GameObject* spot = Spawner(root, "BotSpawner_" + std::to_string(i), at, 180.f);
        spot->AddComponent<game::OnGameStartSpawner>()->m_template = Ref<Prefab>(botTemplate);
    }

    // The match eases in: for its first 20 s no bot hunts the player (who may
    // have walked into the bots' half), then one at a time, two from 40 s,
    // any number after the first minute.
    if (GameObject* managers = art::FindInBuild("GameManagers"))
        if (auto* targets = managers->GetComponent<game::AITargetManager>()) {
            targets->PlayerHuntersAtStart = 0;
            targets->SecondsPerExtraHunter = 20.f;
            targets->HunterRampSeconds = 60.f;
        }

    // Pick-ups that come back 4 s after they are taken.
    const struct {
        const char* kind;
        Vector3 at;
    } pickups[] = {{"ammo_light", {-12, 0, -6}},
                   {"ammo_light", {14, 0, 8}},
                   {"ammo_heavy", {0, 0, 8}},
                   {"drop_shotgun", {-14, 0, 14}},
                   {"drop_machine_gun", {15, 0, -14}}};
    for (auto& p : pickups) {
        GameObject* spot = GameObject::Create(std::string("Respawn_") + p.kind);
        spot->transform()->SetParent(root, false);
        spot->transform()->SetLocalPosition(p.at);
        spot->AddComponent<game::SpawnItem>()->Item = Ref<Prefab>(AssetRegistry::Find<Prefab>(p.kind));
    }
}

}  // namespace content
