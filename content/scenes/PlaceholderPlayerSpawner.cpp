/*
 * Builds a simple player out of primitives at the spawner's own position and rotation, then hands
 * it to the match. It runs once, from Start.
 */
#include "content/scenes/PlaceholderPlayerSpawner.h"

#include "content/scenes/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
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
    // Stand-in body until the character art exists: a capsule with a visor showing where it faces.
    GameObject* body = Primitives::CreateObject(PrimitiveType::Capsule, "Body");
    body->transform()->SetParent(player->transform(), false);
    body->transform()->SetLocalPosition({0, 1, 0});
    body->GetComponent<MeshRenderer>()->SetSharedMaterial(art::Lit(Color(0.2f, 0.45f, 0.9f), "PlayerBody"));
    GameObject* visor = Primitives::CreateObject(PrimitiveType::Cube, "Visor");
    visor->transform()->SetParent(body->transform(), false);
    // Relative to the body, which is itself raised by 1, so the visor sits 1.45 above the player's
    // origin and 0.38 forward.
    visor->transform()->SetLocalPosition({0, 0.45f, 0.38f});
    visor->transform()->SetLocalScale({0.7f, 0.22f, 0.3f});
    visor->GetComponent<MeshRenderer>()->SetSharedMaterial(art::Lit(Color(0.1f, 0.1f, 0.12f), "PlayerVisor"));
    auto* controller = player->AddComponent<TopDownShooter::PlayerController>();
    // Falls back to "Player" when no name has been stored.
    controller->SetID(PlayerPrefs::GetString("ON_CHANGE_USERNAME", "Player"));
    // Comes last, so the match receives a player with its tag, body, controller and ID in place.
    // Without a gameplay manager the player still exists but is not announced.
    if (auto* gameplay = game::GameplayManager::Instance()) gameplay->OnSpawnPlayer(player);
}

}  // namespace content
