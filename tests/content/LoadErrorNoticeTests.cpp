/*
 * Boots to the menu, asks the loading manager for a scene name it does not know and checks the
 * notice, the log and the active scene. It then sends the menu's own start message to show that
 * the failed load left nothing blocked.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/HeadlessMatch.h"
#include "engine/core/Engine.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMessenger.h"
#include "game/match/LoadingManager.h"
#include "support/FindAny.h"
#include "support/TestRuntime.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// The shipped boot scene: a scene the build does not have ends the loading
// screen with the notice over the menu, and the menu still starts a match.
TEST(LoadErrorNotice, UnknownSceneFromTheMenuShowsTheNoticeAndTheMenuStillPlays) {
    TestRuntime rt;
    content::BootScenes();
    // The menu can be active while the loading canvas still covers it, so both are awaited. The
    // manager is tested for null because early frames may not have one yet.
    ASSERT_TRUE(rt.StepUntil(
        [] {
            game::LoadingManager* lm = game::LoadingManager::Instance();
            return SceneManager::GetActiveScene()->name() == "Menu" && lm && !lm->m_canvas->enabled();
        },
        600));
    game::LoadingManager* lm = game::LoadingManager::Instance();
    GameObject* panel = FindAny("LoadErrorPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy()) << "only shown for a failed load";

    lm->LoadScene("MainScene");
    rt.Step(3);
    EXPECT_FALSE(lm->m_canvas->enabled());
    EXPECT_TRUE(panel->activeInHierarchy());
    auto* message = panel->transform()->Find("Message")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(message->text, game::LoadingManager::LoadErrorText("MainScene"));
    EXPECT_TRUE(rt.log().Contains("scene 'MainScene' is not in the build list"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");

    // Sent with the notice still up, so the notice must not keep a match from loading.
    engine::ui::UIMessenger::Send("LoadGameScene");
    EXPECT_TRUE(rt.StepUntil([] { return SceneManager::GetActiveScene()->name() == "Game"; }, 600));
}

}  // namespace
