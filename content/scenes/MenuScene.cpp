#include "content/scenes/SceneBuilders.h"
#include "engine/core/Engine.h"
#include "game/match/LoadingHider.h"
#include "game/match/UIEventsToGameEvents.h"

namespace content {

using namespace engine;

// The menu: its views raise "LoadGameScene" through the UI relay.
void BuildMenuScene(SceneBuild& build) {
    build.AddStep("menu", [] {
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<game::UIEventsToGameEvents>();
        menu->AddComponent<game::LoadingHider>();
    });
}

}  // namespace content
