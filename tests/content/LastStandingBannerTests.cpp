/*
 * Plays one short headless match three times, once for each way of answering the banner that
 * appears when no bot is left. The callback given to the match runner works as a per-frame script:
 * it kills the bots at set clock times, counts the frames with the banner up and then presses
 * Enter, touches the button or stays idle. The checks after the run compare the state, the sent
 * events and the clock with what an end by the timer leaves. Script and checks share the captured
 * locals, so the order of the callback's early returns matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMessenger.h"
#include "game/ai/AIController.h"
#include "game/combat/HitPoint.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"
#include "support/FindAny.h"
#include "support/TestRuntime.h"

namespace {

using engine::GameObject;
using game::GameplayManager;
using State = GameplayManager::State;

// A banner that cannot be found counts as not shown, so the callback may ask at any frame without
// a null check of its own.
bool BannerShown() {
    GameObject* banner = FindAny("LastStandingBanner");
    return banner && banner->activeInHierarchy();
}

// The midpoint of two opposite corners: (100, 20) and (300, 60) give (200, 40). Without screen
// corners the result is a default vector, and a touch there would miss the button.
engine::Vector2 Centre(GameObject* go) {
    engine::Vector2 c[4];
    if (!go->GetComponent<engine::ui::RectTransform>()->GetScreenCorners(c)) return {};
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Each bool adds 0 or 1, so dead bots still in the scene are found but not counted. The result is
// also 0 when the scene holds no bots at all.
int LiveBots() {
    int live = 0;
    for (auto* bot : engine::FindObjectsOfType<TopDownShooter::AIController>()) live += !bot->IsDead();
    return live;
}

// A 30 s match against two bots, shot down 3 and 5 s in. The banner is never up
// while a bot lives and comes up once the last one is down; pressing it (Enter,
// or a finger on its button) ends the match there and then through the timer's
// own end: the end screen, no death, the time left unplayed. Left alone, the
// match runs to its timer.
TEST(LastStandingBanner, ShowsWhenTheLastBotIsDownAndEndsTheMatchAsTheTimerDoes) {
    enum class Press { Enter, Tap, Nobody };
    for (Press press : {Press::Enter, Press::Tap, Press::Nobody}) {
        SCOPED_TRACE(static_cast<int>(press));
        // Declared inside the loop, so every way of pressing gets a runtime of its own.
        TestRuntime rt;
        engine::Screen::SetSize(844, 390);
        content::matchSettings().matchSeconds = 30.f;
        content::matchSettings().bots = 2;
        content::HeadlessMatch match;
        content::BootScenes();
        auto* input = dynamic_cast<engine::ScriptedInputBackend*>(engine::Input::backend());
        ASSERT_NE(input, nullptr);
        int endEvents = 0;
        // Counting instead of setting a flag lets the later check catch a match that ends twice,
        // once by the press and again by the timer.
        game::EventHandler::RegisterEvent(
            game::EVENTS::END_GAME_EVENT,
            game::EventListener::Function<>(&endEvents, "count", std::function<void()>([&] { ++endEvents; })));

        auto timer = [] { return GameplayManager::Instance()->m_timer->Value(); };
        bool killed = false, pressed = false;
        int framesShown = 0;
        float timerAtPress = 0.f;
        auto result = match.Run(30.f, [&](uint64_t) {
            if (GameplayManager::state != State::Started) return;
            if (LiveBots() > 0) {
                EXPECT_FALSE(BannerShown()) << "a bot is alive at " << timer() << " s left";
            }
            // One bot down at 27 s left, the other at 25 s.
            if (!killed && timer() < (LiveBots() == 2 ? 27.f : 25.f)) {
                // The break limits this to one bot a frame. With two alive the limit is 27, so the
                // first falls just under 27 s; then the limit becomes 25 and the second lives
                // about two seconds more, in which the banner must stay hidden.
                for (auto* bot : engine::FindObjectsOfType<TopDownShooter::AIController>())
                    if (!bot->IsDead()) {
                        bot->GetComponent<TopDownShooter::HitPoint>()->ApplyDamage(100000, "Player");
                        break;
                    }
                // Set only in the frame that took the last bot. The return below gives the game at
                // least one frame to raise the banner before frames are counted.
                killed = LiveBots() == 0;
                return;
            }
            if (!killed || !BannerShown()) return;
            ++framesShown;
            // The touch goes down at shown frame 10 and lifts at 14. This has to stand above the
            // next line, which returns as soon as a press has been made.
            if (pressed && press == Press::Tap && framesShown == 14) input->TouchUp(5);  // a finger lifts: a tap
            if (pressed || press == Press::Nobody || framesShown < 10) return;
            pressed = true;
            timerAtPress = timer();
            if (press == Press::Enter) input->TapKey(engine::KeyCode::Return);
            if (press == Press::Tap) {
                GameObject* button = FindAny("EndMatchButton");
                // A failed assertion here leaves only the callback, not the test; the match then
                // runs on.
                ASSERT_NE(button, nullptr);
                input->TouchDown(5, Centre(button));
            }
        });
        // A few more frames after the end, before the end screen and the banner are looked at.
        rt.Step(5);

        ASSERT_TRUE(killed);
        EXPECT_GT(framesShown, 0) << "the banner came up once every bot was down";
        EXPECT_TRUE(result.ended);
        EXPECT_EQ(endEvents, 1);
        EXPECT_EQ(GameplayManager::state, State::NotStarted);
        EXPECT_FALSE(BannerShown()) << "gone with the match";
        const auto& ui = engine::ui::UIMessenger::history();
        EXPECT_NE(std::find(ui.begin(), ui.end(), game::EVENTS::UI_END_GAME_EVENT), ui.end());
        EXPECT_EQ(std::find(ui.begin(), ui.end(), game::EVENTS::PLAYER_DIE_EVENT), ui.end()) << "the player lived";
        GameObject* endScreen = FindAny("EndScreen");
        ASSERT_NE(endScreen, nullptr);
        EXPECT_TRUE(endScreen->GetComponent<engine::ui::Canvas>()->enabled()) << "the end screen is up";
        if (press == Press::Nobody) {
            EXPECT_LT(timer(), 0.f) << "nobody pressed: the timer ran out";
        } else {
            EXPECT_TRUE(pressed);
            // Allows up to a second between press and end: pressed at 24.5 s left, the clock must
            // still read above 23.5.
            EXPECT_GT(timer(), timerAtPress - 1.f) << "ended at the press, with time left";
            EXPECT_GT(timer(), 5.f);
        }
    }
}

}  // namespace
