#include "content/scenes/PlaceholderPlayerSpawner.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/character/PlayerController.h"
#include "game/match/GameplayManager.h"

namespace content {

using namespace engine;

void PlaceholderPlayerSpawner::Start() {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->SetLayer(8);
    player->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    auto* controller = player->AddComponent<TopDownShooter::PlayerController>();
    controller->SetID(PlayerPrefs::GetString("ON_CHANGE_USERNAME", "Player"));
    if (auto* gameplay = game::GameplayManager::Instance()) gameplay->OnSpawnPlayer(player);
}

}  // namespace content
