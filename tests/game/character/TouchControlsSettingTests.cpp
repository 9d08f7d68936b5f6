/*
 * Checks how a stored mode, the presence of a touch screen and a per-run override combine into one
 * answer on touch controls. The override beats the stored mode, and the stored mode beats the
 * device unless it is Auto. A match works from a copy of the answer taken when it is built.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TouchScreen.h"
#include "game/character/TouchControlsSetting.h"
#include "support/TestRuntime.h"

namespace {

using engine::PlayerPrefs;
using engine::TouchScreen;
using TopDownShooter::TouchControlsSetting;
using Mode = TouchControlsSetting::Mode;

TEST(TouchControlsSetting, TheStoredChoiceAndTheDeviceDecide) {
    TestRuntime rt;
    EXPECT_EQ(TouchControlsSetting::Stored(), Mode::Auto) << "nothing stored";
    // Auto follows the device in both directions, while On and Off give the same answer with and
    // without a touch screen.
    const struct {
        Mode mode;
        bool touchScreen;
        bool enabled;
    } cases[] = {{Mode::Auto, true, true}, {Mode::Auto, false, false}, {Mode::On, false, true},
                 {Mode::On, true, true},   {Mode::Off, true, false},   {Mode::Off, false, false}};
    for (const auto& c : cases) {
        TouchControlsSetting::Store(c.mode);
        TouchScreen::Force(c.touchScreen);
        EXPECT_EQ(TouchControlsSetting::Stored(), c.mode);
        EXPECT_EQ(PlayerPrefs::GetInt(TouchControlsSetting::kKey, -1), static_cast<int>(c.mode)) << "kept as a number";
        EXPECT_EQ(TouchControlsSetting::Enabled(), c.enabled)
            << "mode " << static_cast<int>(c.mode) << ", touch screen " << c.touchScreen;
    }
    // A run the autopilot plays takes the keys whatever is stored.
    TouchControlsSetting::Store(Mode::On);
    TouchControlsSetting::OverrideForRun(false);
    EXPECT_FALSE(TouchControlsSetting::Enabled());
    // An empty optional removes the override, and the stored On shows through again, so the
    // override did not change the stored value.
    TouchControlsSetting::OverrideForRun(std::nullopt);
    EXPECT_TRUE(TouchControlsSetting::Enabled());
    // A value the game never wrote (an edited file) is auto.
    for (int stored : {3, -1, 42}) {
        PlayerPrefs::SetInt(TouchControlsSetting::kKey, stored);
        EXPECT_EQ(TouchControlsSetting::Stored(), Mode::Auto) << stored;
    }
    PlayerPrefs::SetString(TouchControlsSetting::kKey, "on");
    EXPECT_EQ(TouchControlsSetting::Stored(), Mode::Auto) << "text";
}

TEST(TouchControlsSetting, AMatchKeepsItsAnswerUntilTheNextOneIsBuilt) {
    TestRuntime rt;
    TouchScreen::Force(false);
    TouchControlsSetting::Store(Mode::On);
    TouchControlsSetting::NewMatch();
    EXPECT_TRUE(TouchControlsSetting::ForMatch());
    // Changes the stored mode without a NewMatch() call, so ForMatch() must still return the
    // earlier answer.
    TouchControlsSetting::Store(Mode::Off);  // from the pause screen
    EXPECT_TRUE(TouchControlsSetting::ForMatch()) << "the bots spawned later match the player";
    TouchControlsSetting::NewMatch();
    EXPECT_FALSE(TouchControlsSetting::ForMatch()) << "the next match";
}

TEST(TouchControlsSetting, ASessionStartsFromTheDeviceAgain) {
    {
        // The inner scope ends this runtime before the next one starts; neither the forced screen
        // nor the override may carry over.
        TestRuntime rt;
        TouchScreen::Force(true);
        TouchControlsSetting::OverrideForRun(false);
        EXPECT_TRUE(TouchScreen::Present());
    }
    TestRuntime rt;
    EXPECT_FALSE(TouchControlsSetting::Enabled()) << "no touch screen in a test process, nothing forced";
}

}  // namespace
