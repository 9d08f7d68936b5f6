#include "content/hud/MenuOverlays.h"
#include "content/scenes/SceneArt.h"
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

namespace content {

using namespace engine;

// Behind the menu: the hero on a lit platform.
static void BuildMenuStage() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.09f, 0.11f, 0.16f);
    camera->fieldOfView = 40.f;
    cameraObject->transform()->SetPosition({0, 3.2f, -8.5f});
    cameraObject->transform()->LookAt({-0.6f, 1.3f, 0});

    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = 1.1f;
    light->color = Color(1.f, 0.95f, 0.85f);
    light->shadows = LightShadows::Soft;
    sun->transform()->SetRotation(Euler(55, -35, 0));

    GameObject* rim = GameObject::Create("RimLight");
    auto* point = rim->AddComponent<Light>();
    point->type = LightType::Point;
    point->color = Color(0.95f, 0.55f, 0.2f);
    point->intensity = 2.f;
    point->range = 7.f;
    rim->transform()->SetPosition({3.5f, 2.5f, 1.5f});

    GameObject* platform = Primitives::CreateObject(PrimitiveType::Cylinder, "Platform");
    platform->transform()->SetPosition({1.6f, -0.1f, 0});
    platform->transform()->SetLocalScale({3.2f, 0.1f, 3.2f});
    platform->GetComponent<MeshRenderer>()->SetSharedMaterial(art::Lit(Color(0.25f, 0.27f, 0.32f), "Platform"));

    GameObject* hero = Primitives::CreateObject(PrimitiveType::Capsule, "Hero");
    hero->transform()->SetPosition({1.6f, 1.f, 0});
    hero->transform()->SetRotation(Euler(0, 200, 0));  // facing the camera, turned a little
    hero->GetComponent<MeshRenderer>()->SetSharedMaterial(art::Lit(Color(0.2f, 0.45f, 0.9f), "Hero"));
    GameObject* visor = Primitives::CreateObject(PrimitiveType::Cube, "Visor");
    visor->transform()->SetParent(hero->transform(), false);
    visor->transform()->SetLocalPosition({0, 0.45f, 0.38f});
    visor->transform()->SetLocalScale({0.7f, 0.22f, 0.3f});
    visor->GetComponent<MeshRenderer>()->SetSharedMaterial(art::Lit(Color(0.1f, 0.1f, 0.12f), "Visor"));
}

// The menu screen: the title, and "Play", which raises "LoadGameScene".
static void BuildMenuCanvas() {
    GameObject* canvasObject = GameObject::Create("MenuCanvas");
    art::MakeOverlayCanvas(canvasObject, 0);
    ui::Text* title = art::MakeText(canvasObject, "Title", "TOP-DOWN SHOOTER", 72, Color(0.97f, 0.65f, 0.22f), true);
    art::Layout(title->gameObject(), {0, 1}, {0, 1}, {0, 1}, {80, -90}, {800, 100});
    title->alignment = ui::TextAnchor::MiddleLeft;
    auto* shadow = title->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.6f);
    shadow->effectDistance = {3, -3};
    ui::Text* tagline = art::MakeText(canvasObject, "Tagline", "Run, jump, dash and fly. Outlast the bots.", 26,
                                      Color(0.8f, 0.83f, 0.9f), false);
    art::Layout(tagline->gameObject(), {0, 1}, {0, 1}, {0, 1}, {84, -185}, {800, 40});
    tagline->alignment = ui::TextAnchor::MiddleLeft;

    ui::Button* play = art::MakeButton(canvasObject, "PlayButton", "Play", Color(0.93f, 0.45f, 0.13f));
    art::Layout(play->gameObject(), {0, 0}, {0, 0}, {0, 0}, {80, 150}, {320, 84});
    play->onClick.AddListener([] { ui::UIMessenger::Send("LoadGameScene"); });

    ui::Text* hint = art::MakeText(canvasObject, "Controls", "Every control (keyboard and mouse, game pad, touch): Help, top right",
                                   18, Color(0.6f, 0.64f, 0.72f), false);
    art::Layout(hint->gameObject(), {0, 0}, {1, 0}, {0, 0}, {84, 40}, {-168, 30});
    hint->alignment = ui::TextAnchor::MiddleLeft;
}

// The menu: its views raise "LoadGameScene" through the UI relay.
void BuildMenuScene(SceneBuild& build) {
    build.AddStep("stage", BuildMenuStage);
    build.AddStep("menu canvas", BuildMenuCanvas);
    build.AddStep("settings and help", BuildMenuOverlays);
    build.AddStep("menu", [] {
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<game::UIEventsToGameEvents>();
        menu->AddComponent<game::LoadingHider>();
    });
}

}  // namespace content
