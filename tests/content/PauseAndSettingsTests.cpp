/*
 * Tests pausing, the saved settings and the help text. The pause test runs a real match and walks
 * through numbered steps in the per-frame callback, each checking the effect of the key or button
 * pressed in the step before. The settings test flips the switches, restarts the runtime on the
 * same preferences folder and reads them back. The help test compares the listed controls with a
 * fixed set of names. Hidden objects matter throughout, so most lookups go through a search that
 * also finds inactive ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "support/ProcessId.h"
#include "content/hud/HelpOverlay.h"
#include "content/hud/SettingsScreen.h"
#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/GraphicsSetting.h"
#include "engine/ui/UIMessenger.h"
#include "game/character/TouchControlsSetting.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"
#include "support/FindAny.h"
#include "support/TestRuntime.h"

namespace {

using engine::GameObject;
using game::GameplayManager;

// By name among all objects of the loaded scenes, hidden ones too.
class PauseInMatchTest : public ::testing::Test {
protected:
    TestRuntime rt;
    // Starts from 1, which is neither the -80 of silence nor the 0 of full volume, so a missing
    // mixer fails the checks instead of passing as one of them.
    static float MasterDb() {
        float db = 1.f;
        if (auto* mixer = engine::AssetRegistry::Find<engine::AudioMixer>("MainMixer"))
            mixer->GetFloat("MasterVolume", db);
        return db;
    }
    // A screen that does not exist counts as not shown, and so does one whose parent is hidden.
    static bool PauseScreenShown() {
        GameObject* screen = FindAny("PauseScreen");
        return screen && screen->activeInHierarchy();
    }
};

// Escape pauses the running match (screen up, clock stopped, silence) and
// resumes it; with the settings open over the pause, Escape closes them first.
TEST_F(PauseInMatchTest, EscapePausesAndResumesAndClosesTheNewestScreenFirst) {
    content::matchSettings().matchSeconds = 12.f;
    content::matchSettings().bots = 2;
    content::HeadlessMatch match;
    content::BootScenes();
    auto* input = dynamic_cast<engine::ScriptedInputBackend*>(engine::Input::backend());
    ASSERT_NE(input, nullptr);

    // The next case to run. Each case moves it on by one when done, so at most one step happens
    // per frame and a key tapped in one callback must have taken effect by the next.
    int step = 0;
    float frozenTimer = 0;
    uint64_t pausedAt = 0;
    auto timer = [] { return GameplayManager::Instance()->m_timer->Value(); };
    auto result = match.Run(12.f, [&](uint64_t frame) {
        const bool started = GameplayManager::state == GameplayManager::State::Started;
        switch (step) {
            case 0:  // two seconds into the match
                // The comma keeps the tap and the advance under the same if; the key is pressed
                // once and not again on every later frame.
                if (started && timer() < 10.f) input->TapKey(engine::KeyCode::Escape), ++step;
                break;
            case 1:
                EXPECT_EQ(GameplayManager::state, GameplayManager::State::Paused);
                EXPECT_TRUE(PauseScreenShown());
                EXPECT_FLOAT_EQ(MasterDb(), -80.f);
                // Keeps the clock and the frame number at the pause as the reference for the next
                // step.
                frozenTimer = timer(), pausedAt = frame, ++step;
                break;
            case 2:  // a second later, open the settings from the pause screen
                // Sixty frames of waiting make the pause long enough for a running clock to show,
                // and supply the extra second that the check on the simulated time relies on.
                if (frame < pausedAt + 60) break;
                EXPECT_FLOAT_EQ(timer(), frozenTimer) << "the clock stands while paused";
                engine::Find("SettingsButton")->GetComponent<engine::ui::Button>()->Press();
                ++step;
                break;
            case 3:
                // If this fails, only the callback returns and the step does not advance, so the
                // final check on the step fails as well.
                ASSERT_NE(FindAny("SettingsScreen"), nullptr);
                EXPECT_TRUE(FindAny("SettingsScreen")->activeSelf());
                input->TapKey(engine::KeyCode::Escape), ++step;
                break;
            case 4:
                EXPECT_FALSE(FindAny("SettingsScreen")->activeSelf()) << "Escape closed the settings";
                // One press closes only the topmost screen. Were both to react to the same key,
                // the match would already be running here.
                EXPECT_EQ(GameplayManager::state, GameplayManager::State::Paused) << "and left the pause";
                input->TapKey(engine::KeyCode::Escape), ++step;
                break;
            case 5:
                EXPECT_EQ(GameplayManager::state, GameplayManager::State::Started);
                EXPECT_FALSE(PauseScreenShown());
                // 0 dB is the level without any damping, so resuming must take back the silence
                // that the pause set.
                EXPECT_FLOAT_EQ(MasterDb(), 0.f);
                ++step;
                break;
            default:
                break;
        }
    });
    // Cases 0 to 5 each add one. Without this check, a run that got stuck early would skip the
    // remaining expectations and still pass.
    EXPECT_EQ(step, 6) << "the script did not get through";
    EXPECT_TRUE(result.ended) << "the match still runs to its end after the pause";
    // 12 s of match plus at least one paused second: the simulated time passes 13 s only if the
    // match clock really stood still meanwhile.
    EXPECT_GT(result.simulatedSeconds, 13.f) << "the paused second did not count";
    // After the end there is no match to pause: Escape must not restart it.
    input->TapKey(engine::KeyCode::Escape);
    // Two frames, so that a reaction coming one frame after the key is caught too.
    engine::Runtime::Get().Frame(content::HeadlessMatch::kFrame);
    engine::Runtime::Get().Frame(content::HeadlessMatch::kFrame);
    EXPECT_EQ(GameplayManager::state, GameplayManager::State::NotStarted);
}

// Every switch of the menu's settings screen, flipped, comes back so after a restart.
TEST_F(PauseInMatchTest, MenuSettingsSurviveARestart) {
    namespace fs = std::filesystem;
    // The folder carries the process id to stay apart from other test processes. It is emptied
    // first, since leftovers of an aborted run would upset the check of the defaults.
    const fs::path dir = fs::temp_directory_path() / ("menu-settings-" + std::to_string(ProcessId()));
    fs::remove_all(dir);
    // Stands for closing and reopening the game. The preferences are opened after the restart and
    // before the scenes boot, so that whatever reads its setting at the start finds the saved
    // value. Returns false if the menu with its sound switch has not appeared within 600 frames.
    auto bootToMenu = [&] {
        rt.Restart();
        engine::PlayerPrefs::Open(dir);
        content::BootScenes();
        for (int i = 0; i < 600; ++i) {
            engine::Runtime::Get().Frame(content::HeadlessMatch::kFrame);
            engine::Scene* scene = engine::SceneManager::GetActiveScene();
            if (scene && scene->name() == "Menu" && FindAny("SoundSwitch")) return true;
        }
        return false;
    };
    // Looks the switch up on each call, because a restart replaces the objects and a kept pointer
    // would dangle. The name has to exist, as the result of the search is used unchecked.
    auto toggle = [](const char* name) { return FindAny(name)->GetComponent<engine::ui::Toggle>(); };
    ASSERT_TRUE(bootToMenu());
    // A few frames for the menu to apply its settings before the defaults are read.
    for (int i = 0; i < 5; ++i) engine::Runtime::Get().Frame(content::HeadlessMatch::kFrame);
    EXPECT_FALSE(FindAny("FPS")->activeSelf()) << "the frame rate is off by default";
    toggle("SoundSwitch")->SetIsOn(false);
    toggle("VibrationSwitch")->SetIsOn(false);
    toggle("FpsSwitch")->SetIsOn(true);
    FindAny("VolumeSlider")->GetComponent<engine::ui::Slider>()->SetValue(0.25f);
    FindAny("SettingsScreen")->SetActive(true);  // a button takes presses only while shown
    FindAny("TouchOff")->GetComponent<engine::ui::Button>()->Press();
    FindAny("GraphicsLow")->GetComponent<engine::ui::Button>()->Press();
    // The changes get a few frames before the restart; from then on only what was stored can bring
    // them back.
    for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame(content::HeadlessMatch::kFrame);

    ASSERT_TRUE(bootToMenu());
    for (int i = 0; i < 5; ++i) engine::Runtime::Get().Frame(content::HeadlessMatch::kFrame);
    EXPECT_FALSE(toggle("SoundSwitch")->isOn());
    EXPECT_FALSE(toggle("VibrationSwitch")->isOn());
    EXPECT_TRUE(toggle("FpsSwitch")->isOn());
    // The counter itself must be visible again, not just its switch set, so the stored value has
    // to be applied at the start.
    EXPECT_TRUE(FindAny("FPS")->activeSelf());
    EXPECT_FLOAT_EQ(FindAny("VolumeSlider")->GetComponent<engine::ui::Slider>()->value(), 0.25f);
    // The volume was stored as 0.25, yet the level is that of silence: the switch wins over the
    // slider, and the slider still keeps its own value.
    EXPECT_FLOAT_EQ(MasterDb(), -80.f) << "sound off";
    EXPECT_EQ(TopDownShooter::TouchControlsSetting::Stored(), TopDownShooter::TouchControlsSetting::Mode::Off);
    EXPECT_EQ(engine::GraphicsSetting::Stored(), engine::QualityChoice::Low);
    // Reached only when both boots succeed, as a failed assertion leaves the test early; the
    // clearing at the top covers that case.
    fs::remove_all(dir);
}

TEST(HelpOverlay, ListsEveryControlTheInputCodeReads) {
    // Title and input are joined, as in "GAME PAD: X", because the same input name can stand in
    // several sections: "Left stick" belongs to both the pad and the touch screen.
    std::set<std::string> inputs;
    for (const auto& section : content::ControlSections())
        for (const auto& line : section.lines) inputs.insert(section.title + ": " + line.input);
    // The check goes one way: each name here must be listed, while further lines in the overlay do
    // no harm. Spelling and spaces have to match exactly, so rewording a control in the overlay
    // means changing it here too.
    for (const char* expected : {"KEYBOARD AND MOUSE: W A S D / arrows",
                                 "KEYBOARD AND MOUSE: Left mouse (hold)",
                                 "KEYBOARD AND MOUSE: Right mouse (hold)",
                                 "KEYBOARD AND MOUSE: Space",
                                 "KEYBOARD AND MOUSE: F",
                                 "KEYBOARD AND MOUSE: X (hold)",
                                 "KEYBOARD AND MOUSE: V",
                                 "KEYBOARD AND MOUSE: R",
                                 "KEYBOARD AND MOUSE: G",
                                 "KEYBOARD AND MOUSE: 1 - 9 / mouse wheel",
                                 "KEYBOARD AND MOUSE: E / Q",
                                 "KEYBOARD AND MOUSE: Esc",
                                 "KEYBOARD AND MOUSE: F11",
                                 "GAME PAD: Left stick",
                                 "GAME PAD: Right stick",
                                 "GAME PAD: Right trigger",
                                 "GAME PAD: A",
                                 "GAME PAD: B",
                                 "GAME PAD: Left trigger (hold)",
                                 "GAME PAD: Y",
                                 "GAME PAD: X",
                                 "GAME PAD: D-pad down",
                                 "GAME PAD: LB / RB",
                                 "GAME PAD: Start",
                                 "TOUCH: Left stick",
                                 "TOUCH: Right half",
                                 "TOUCH: JUMP / DASH",
                                 "TOUCH: JET (hold)",
                                 "TOUCH: GLIDE",
                                 "TOUCH: RELOAD / DROP",
                                 "TOUCH: NEXT",
                                 "TOUCH: II (top)",
                                 "TOUCH: Weapon bar"})
        EXPECT_TRUE(inputs.count(expected)) << expected;
}

}  // namespace
