#include <algorithm>
#include <memory>
#include <vector>

#include "content/arena/CameraZones.h"
#include "content/arena/SkillZones.h"
#include "content/characters/PlayerCamera.h"
#include "content/scenes/MatchLayout.h"
#include "content/characters/TouchControls.h"
#include "content/combat/CombatContent.h"
#include "content/hud/EndScreen.h"
#include "content/hud/MatchHud.h"
#include "content/hud/PauseOverlay.h"
#include "content/art/SceneArt.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/MinimapMarker.h"
#include "game/ai/AISystem.h"
#include "game/ai/AITarget.h"
#include "game/ai/AITargetManager.h"
#include "game/character/TouchControlsSetting.h"
#include "game/progression/DatabaseManager.h"
#include "game/feedback/CombineChildren.h"
#include "game/feedback/VibrationManager.h"
#include "game/match/GameplayManager.h"
#include "game/match/LoadingHider.h"
#include "game/match/UIEventsToGameEvents.h"

namespace content {

using namespace engine;

// The managers share one object. The vibration manager gets its own, because it outlives the match
// and must not be made twice.
static void BuildManagers() {
    GameObject* managers = GameObject::Create("GameManagers");
    auto* gameplay = managers->AddComponent<game::GameplayManager>();
    gameplay->m_startGame = true;
    gameplay->m_gameTimer = 300;
    // An override from the match settings is applied only if one is set; otherwise the component
    // keeps its own matchSeconds.
    if (auto seconds = matchSettings().matchSeconds) gameplay->matchSeconds = *seconds;
    managers->AddComponent<game::UIEventsToGameEvents>();
    managers->AddComponent<game::LoadingHider>();
    auto* roster = managers->AddComponent<game::AISystem>();
    roster->m_names = {"Ace",   "Blaze", "Cobra", "Dingo", "Echo", "Fang",
                       "Ghost", "Hawk",  "Iron",  "Jinx",  "Kilo", "Lynx"};
    managers->AddComponent<game::AITargetManager>();
    managers->AddComponent<game::DatabaseManager>();
    // The vibration switch lives for the whole run: one, made with the first match.
    if (!FindObjectOfType<game::VibrationManager>())
        GameObject::Create("Vibration")->AddComponent<game::VibrationManager>();
    BuildCombatPool();
}

// The floor's surface: a tiled plane on y = 0 under the floor object (whose scale is the arena's size).
static void DressFloor(GameObject* floor) {
    // Has to come before the "FloorTiles" lookup below.
    art::EnsureAssets();
    GameObject* surface = GameObject::Create("FloorSurface");
    surface->transform()->SetParent(floor->transform(), false);
    // The floor's scale of 60 applies to this child too: 10 x 0.1 x 60 = 60 units, the same as the
    // ground collider. A change to the arena's size therefore carries over to the surface.
    surface->transform()->SetLocalScale({0.1f, 1.f, 0.1f});  // the plane mesh is 10 x 10
    surface->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(PrimitiveType::Plane);
    auto material = art::Lit(Color(0.78f, 0.76f, 0.72f), "ArenaFloor");
    material->SetMainTexture(AssetRegistry::Find<Texture2D>("FloorTiles"));
    // 60 units over 7.5 repeats makes 8 units per repeat, so the texture holds four tiles along
    // each side. The repeat count doesn't follow the floor's scale; resizing the arena means
    // changing it as well.
    material->SetMainTextureScale({7.5f, 7.5f});  // tiles of two units
    auto* surfaceRenderer = surface->AddComponent<MeshRenderer>();
    surfaceRenderer->SetSharedMaterial(material);
    surfaceRenderer->castShadows = false;  // nothing lies below the floor
}

static void DressWall(GameObject* wall) {
    // One material for all the walls, kept between matches. Sharing it is what lets
    // CombineChildren join the walls into one mesh.
    static const std::shared_ptr<Material> material = art::Lit(Color(0.45f, 0.36f, 0.3f), "ArenaWall");
    wall->AddComponent<MeshFilter>()->sharedMesh = Primitives::Shared(PrimitiveType::Cube);
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

// The top-down camera over the player's side of the arena, and the sun.
static void BuildViewAndLight() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.12f, 0.14f, 0.18f);
    camera->fieldOfView = 50.f;
    // Looking down on the player's start from behind, the arena opening ahead.
    cameraObject->transform()->SetPosition({0, 19, -15});  // the rig carries this offset to the player
    // From 19 up and 15 back the view tilts about 52 degrees down, some 24 units from its target.
    // Position must be set first, as LookAt works from it.
    cameraObject->transform()->LookAt({0, 0, 0});

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color(1.f, 0.96f, 0.88f);
    light->intensity = 1.05f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.8f;
    sun->transform()->SetRotation(Euler(55, -30, 0));
}

static void BuildArena(const ArenaData& data) {
    GameObject* arena = GameObject::Create("Arena");
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetParent(arena->transform(), false);
    floor->transform()->SetLocalScale(data.floorSize);
    auto* ground = floor->AddComponent<BoxCollider>();  // its top face is the ground at y = 0
    ground->SetCenter({0, -0.5f, 0});
    DressFloor(floor);
    for (auto& w : data.walls) {
        GameObject* wall = GameObject::Create(w.name);
        wall->transform()->SetParent(arena->transform(), false);
        wall->transform()->SetLocalPosition(w.position);
        wall->transform()->SetLocalScale(w.scale);
        wall->AddComponent<BoxCollider>();
        DressWall(wall);
        auto* mark = wall->AddComponent<ui::MinimapMarker>();
        mark->worldSize = {w.scale.x, w.scale.z};
        mark->color = Color(0.62f, 0.52f, 0.44f, 1.f);
    }
    // The floor and the walls never move: one mesh per material.
    arena->AddComponent<game::CombineChildren>();
}

void BuildGameScene(SceneBuild& build) {
    // The touch HUD or the keyboard: decided afresh for each match, at its first ask.
    TopDownShooter::TouchControlsSetting::NewMatch();
    build.AddStep("managers", BuildManagers);
    // The chosen arena's files, read once the combat templates they name are registered.
    auto arena = std::make_shared<std::shared_ptr<const ArenaData>>();
    build.AddStep("arena", [arena] {
        std::vector<game::ContentProblem> problems;
        *arena = LoadArena(matchSettings().arena, problems);
        if (!*arena) {
            Log::Error("the arena \"{}\" cannot be played:", matchSettings().arena);
            for (const auto& problem : problems) Log::Error("  {}", problem.ToString());
            return;
        }
        BuildArena(**arena);
    });
    build.AddStep("destructibles", [arena] {
        if (*arena) PlaceArenaProps(**arena);
    });
    build.AddStep("movement pieces", [arena] {
        if (*arena) BuildSkillZones(**arena);
    });
    build.AddStep("match layout", [arena] {
        if (*arena) BuildMatchLayout(**arena);
    });
    // Baked once everything solid stands (the floor, walls, props, movement pieces and the layout's
    // buildings), so each arena's mesh routes around its own blocks.
    build.AddStep("navigation", [arena] {
        // Only the bots walk the mesh: a crowd sized for them, not for the most a match may have.
        NavMeshBuildSettings settings;
        const int bots = matchSettings().bots.value_or(*arena ? (*arena)->bots : kArenaBots);
        settings.maxAgents = std::max(16, bots + 8);
        NavMesh::Build(settings);
    });
    build.AddStep("view and light", BuildViewAndLight);
    build.AddStep("camera zones", [arena] {
        if (*arena) BuildCameraZones(**arena);
    });
    build.AddStep("player camera", RigPlayerCamera);
    build.AddStep("touch controls", BuildTouchControls);
    build.AddStep("match hud", BuildMatchHud);
    build.AddStep("end screen", BuildEndScreen);
    build.AddStep("pause and settings", BuildPauseOverlay);
}

}  // namespace content
