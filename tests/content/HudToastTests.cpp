#include <gtest/gtest.h>

#include "content/hud/MatchHud.h"
#include "content/hud/HudToast.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// The message line of the match HUD: a weapon message shows at once, a newer
// one replaces it and restarts the time, and it goes away by itself.
TEST(HudToastTest, WeaponMessagesShowReplaceAndFade) {
    TestRuntime rt(0.02f);
    content::BuildMatchHud();
    rt.Step();
    auto* toast = FindObjectOfType<content::HudToast>();
    ASSERT_NE(toast, nullptr);
    GameObject* plate = toast->plate.get();
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(engine::ActiveSelf(plate)) << "nothing to say yet";

    game::EventHandler::ExecuteEvent<std::string>(game::EVENTS::PLAYER_WEAPON_MESSAGE, "Nothing to drop");
    EXPECT_TRUE(engine::ActiveSelf(plate));
    EXPECT_EQ(toast->message(), "Nothing to drop");
    rt.StepSeconds(2.f);
    game::EventHandler::ExecuteEvent<std::string>(game::EVENTS::PLAYER_WEAPON_MESSAGE, "You already carry the Rifle");
    EXPECT_EQ(toast->message(), "You already carry the Rifle");
    rt.StepSeconds(2.f);
    EXPECT_TRUE(engine::ActiveSelf(plate)) << "the newer message has its own time";
    rt.StepSeconds(1.f);
    EXPECT_FALSE(engine::ActiveSelf(plate));
    EXPECT_FALSE(toast->showing());
}

}  // namespace
