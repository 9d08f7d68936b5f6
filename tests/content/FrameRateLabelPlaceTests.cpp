#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/characters/TouchControls.h"
#include "content/hud/EndScreen.h"
#include "content/hud/MatchHud.h"
#include "content/hud/PauseOverlay.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// By name among all objects of the loaded scenes, hidden ones too.
GameObject* FindAny(const std::string& name, const std::string& parent = {}) {
    for (Scene* scene : Runtime::Get().loadedScenes())
        for (GameObject* go : scene->objects()) {
            if (engine::NameOf(go) != name) continue;
            Transform* up = engine::TransformOf(go)->parent();
            if (parent.empty() || (up && engine::NameOf(up->gameObject()) == parent)) return go;
        }
    return nullptr;
}

struct Box {
    float minX, minY, maxX, maxY;
};

Box ScreenBox(GameObject* go) {
    Vector2 c[4];
    EXPECT_TRUE(engine::GetComponent<ui::RectTransform>(go)->GetScreenCorners(c));
    return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
            std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

bool Overlap(const Box& a, const Box& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// The arena's frame-rate label is drawn above the end screen; under the timer it sat across
// "MATCH OVER" and the player's rank. It keeps clear of the end panel and of the HUD's own panels and touch buttons.
TEST(FrameRateLabelPlace, ArenaLabelKeepsClearOfTheEndScreenAndTheHud) {
    TestRuntime rt(0.02f);
    content::BuildMatchHud();
    content::BuildPauseOverlay();
    content::BuildEndScreen();
    content::BuildTouchControls();
    rt.Step();
    GameObject* fps = FindAny("FPS");
    ASSERT_NE(fps, nullptr);
    const Box label = ScreenBox(fps);
    const char* panels[][2] = {{"Panel", "EndScreen"}, {"WeaponBar", ""},  {"PauseBox", ""},
                               {"JumpButton", ""},     {"DashButton", ""}, {"ReloadButton", ""}};
    for (auto& p : panels) {
        GameObject* panel = FindAny(p[0], p[1]);
        ASSERT_NE(panel, nullptr) << p[0];
        if (std::string(p[0]) == "WeaponBar") {
            // The bar itself fills the screen; its slots and pockets are what is drawn.
            for (Transform* child : engine::TransformOf(panel)->children())
                EXPECT_FALSE(Overlap(label, ScreenBox(child->gameObject()))) << engine::NameOf(child->gameObject());
            continue;
        }
        EXPECT_FALSE(Overlap(label, ScreenBox(panel))) << p[0];
    }
}

}  // namespace
