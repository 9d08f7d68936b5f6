#include <gtest/gtest.h>

#include "content/scenes/HeadlessMatch.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/WindowVisibility.h"
#include "game/match/GameplayManager.h"
#include "support/FindAny.h"
#include "support/TestRuntime.h"

namespace {

using engine::GameObject;
using engine::WindowVisibility;
using game::GameplayManager;
using State = GameplayManager::State;

bool PauseScreenShown() {
    GameObject* screen = FindAny("PauseScreen");
    return screen && screen->activeInHierarchy();
}

float MasterDb() {
    float db = 1.f;
    if (auto* mixer = engine::AssetRegistry::Find<engine::AudioMixer>("MainMixer")) mixer->GetFloat("MasterVolume", db);
    return db;
}

// A window out of sight (minimised; a phone's page behind another app) pauses
// the running match as the pause button does, screen and silence included;
// back in sight it resumes only the pause that hiding made, never the player's.
TEST(HiddenWindowPause, HidingPausesAPlayingMatchAndShowingResumesOnlyThatPause) {
    TestRuntime rt;
    content::matchSettings().matchSeconds = 12.f;
    content::matchSettings().bots = 2;
    content::HeadlessMatch match;
    content::BootScenes();
    auto* input = dynamic_cast<engine::ScriptedInputBackend*>(engine::Input::backend());
    ASSERT_NE(input, nullptr);

    // Each step checks what the last one did, then acts; a frame runs in between.
    const struct {
        const char* expect;  // what the previous action left
        State state;
        bool pauseScreen;
        void (*act)(engine::ScriptedInputBackend*);
    } steps[] = {
        {"playing", State::Started, false, [](auto*) { WindowVisibility::SetHidden(true); }},
        {"playing + hidden = paused", State::Paused, true, [](auto*) { WindowVisibility::SetHidden(false); }},
        {"+ shown = playing", State::Started, false, [](auto* in) { in->TapKey(engine::KeyCode::Escape); }},
        {"paused by the player", State::Paused, true, [](auto*) { WindowVisibility::SetHidden(true); }},
        {"paused by the player + hidden", State::Paused, true, [](auto*) { WindowVisibility::SetHidden(false); }},
        {"paused by the player + hidden + shown = still paused", State::Paused, true,
         [](auto* in) { in->TapKey(engine::KeyCode::Escape); }},
        {"the player resumed", State::Started, false, [](auto*) { WindowVisibility::SetHidden(true); }},
        {"hidden again: paused again", State::Paused, true, [](auto*) { WindowVisibility::SetHidden(false); }},
        {"shown again: playing", State::Started, false, nullptr},
    };
    size_t step = 0;
    float timerWhenHidden = 0;
    auto timer = [] { return GameplayManager::Instance()->m_timer->Value(); };
    auto result = match.Run(12.f, [&](uint64_t) {
        if (step == 0 && (GameplayManager::state != State::Started || timer() > 10.f)) return;  // two seconds in
        if (step >= std::size(steps)) return;
        const auto& s = steps[step];
        EXPECT_EQ(GameplayManager::state, s.state) << s.expect;
        EXPECT_EQ(PauseScreenShown(), s.pauseScreen) << s.expect;
        EXPECT_FLOAT_EQ(MasterDb(), s.state == State::Paused ? -80.f : 0.f) << s.expect;
        if (step == 1) {
            EXPECT_FLOAT_EQ(timer(), timerWhenHidden) << "the clock stood while hidden";
        }
        if (step == 0) timerWhenHidden = timer();
        if (s.act) s.act(input);
        ++step;
    });
    EXPECT_EQ(step, std::size(steps)) << "the script did not get through";
    EXPECT_TRUE(result.ended);

    // A hidden window after the end has no match to pause; shown, nothing restarts.
    WindowVisibility::SetHidden(true);
    WindowVisibility::SetHidden(false);
    EXPECT_EQ(GameplayManager::state, State::NotStarted);
}

}  // namespace
