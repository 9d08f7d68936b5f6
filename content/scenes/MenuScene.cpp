#include "content/audio/GameSounds.h"
#include "content/hud/MenuOverlays.h"
#include "content/menu/ItemIcons.h"
#include "content/menu/MenuHero.h"
#include "content/menu/StoreScreens.h"
#include "content/art/SceneArt.h"
#include "content/scenes/ArenaSwitch.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMessenger.h"
#include "game/match/LoadingHider.h"
#include "game/match/UIEventsToGameEvents.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipBroadcaster.h"

namespace content {

using namespace engine;

// Behind the menu: the hero on a lit platform.
static void BuildMenuStage() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The camera clears to a plain dark colour, so the stage needs no sky or backdrop.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.09f, 0.11f, 0.16f);
    camera->fieldOfView = 40.f;
    cameraObject->transform()->SetPosition({0, 3.2f, -8.5f});
    // Looks slightly down and at x -0.6, while the platform stands at x 1.6, which keeps the hero
    // off the centre of the picture.
    cameraObject->transform()->LookAt({-0.6f, 1.3f, 0});

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    light->color = Color(1.f, 0.95f, 0.85f);
    light->shadows = LightShadows::Soft;
    // A directional light is set by its rotation alone, so the sun gets no position.
    sun->transform()->SetRotation(Euler(55, -35, 0));

    GameObject* rim = GameObject::Create("RimLight");
    auto* point = rim->AddComponent<Light>();
    point->type = LightType::Point;
    point->color = Color(0.95f, 0.55f, 0.2f);
    point->intensity = 2.f;
    point->range = 7.f;
    // Stands behind the platform as seen from the camera, about 3.6 from the platform's centre and
    // so well inside its range of 7.
    rim->transform()->SetPosition({3.5f, 2.5f, 1.5f});

    GameObject* platform = Primitives::CreateObject(PrimitiveType::Cylinder, "Platform");
    platform->transform()->SetPosition({1.6f, -0.1f, 0});
    platform->transform()->SetLocalScale({3.2f, 0.1f, 3.2f});
    platform->GetComponent<MeshRenderer>()->SetSharedMaterial(art::Lit(Color(0.25f, 0.27f, 0.32f), "Platform"));

    BuildMenuHero();  // dressed from the profile, turning
}

// The menu screen: the store's views (the main one, with the title, raises "LoadGameScene" on Play)
// and the arena the match is played in.
static void BuildMenuCanvas() {
    GameObject* canvasObject = GameObject::Create("MenuCanvas");
    art::MakeOverlayCanvas(canvasObject, 0);
    BuildStoreScreens(canvasObject);
    if (Transform* main = canvasObject->transform()->Find("MainView")) BuildArenaSwitch(main->gameObject());
}

// The menu: its views raise "LoadGameScene" through the UI relay.
void BuildMenuScene(SceneBuild& build) {
    build.AddStep("item icons", RegisterItemIcons);
    build.AddStep("menu", [] {
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<game::DatabaseManager>();
        menu->AddComponent<game::EquipBroadcaster>();
        menu->AddComponent<game::UIEventsToGameEvents>();
        menu->AddComponent<game::LoadingHider>();
    });
    build.AddStep("stage", BuildMenuStage);
    build.AddStep("menu canvas", BuildMenuCanvas);
    // The music starts with the last step: a step of its own would hold the menu back a frame.
    build.AddStep("settings, help and music", [] {
        BuildMenuOverlays();
        BuildMenuMusic();
    });
}

}  // namespace content
