#include "content/scenes/PlaceholderPlayerSpawner.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "game/ai/AISystem.h"
#include "game/match/GameplayManager.h"
#include "game/match/LoadingHider.h"
#include "game/match/UIEventsToGameEvents.h"

namespace content {

using namespace engine;

static void BuildManagers() {
    GameObject* managers = GameObject::Create("GameManagers");
    auto* gameplay = managers->AddComponent<game::GameplayManager>();
    gameplay->m_startGame = true;
    gameplay->m_gameTimer = 300;
    if (auto seconds = matchSettings().matchSeconds) gameplay->m_gameTimer = static_cast<int>(*seconds);
    managers->AddComponent<game::UIEventsToGameEvents>();
    managers->AddComponent<game::LoadingHider>();
    auto* roster = managers->AddComponent<game::AISystem>();
    roster->m_names = {"Ace", "Blaze", "Cobra", "Dingo", "Echo", "Fang", "Ghost", "Hawk", "Iron", "Jinx", "Kilo", "Lynx"};
}

static void BuildArena() {
    GameObject* arena = GameObject::Create("Arena");
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetParent(arena->transform(), false);
    floor->transform()->SetLocalScale({60, 1, 60});
    const struct {
        const char* name;
        Vector3 position, scale;
    } walls[] = {
        {"WallNorth", {0, 1.5f, 30}, {60, 3, 1}},
        {"WallSouth", {0, 1.5f, -30}, {60, 3, 1}},
        {"WallEast", {30, 1.5f, 0}, {1, 3, 60}},
        {"WallWest", {-30, 1.5f, 0}, {1, 3, 60}},
    };
    for (auto& w : walls) {
        GameObject* wall = GameObject::Create(w.name);
        wall->transform()->SetParent(arena->transform(), false);
        wall->transform()->SetLocalPosition(w.position);
        wall->transform()->SetLocalScale(w.scale);
    }
}

static void BuildPlayerSpawn() {
    GameObject* spawn = GameObject::Create("PlayerSpawn");
    spawn->transform()->SetPosition({0, 0, -20});
    spawn->AddComponent<PlaceholderPlayerSpawner>();
}

void BuildGameScene(SceneBuild& build) {
    build.AddStep("managers", BuildManagers);
    build.AddStep("arena", BuildArena);
    build.AddStep("player spawn", BuildPlayerSpawn);
}

}  // namespace content
