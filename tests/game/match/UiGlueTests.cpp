/*
 * Tests small components that connect events, input and time to what is on screen, and a helper
 * that reports returns to the foreground. Most tests build a few objects in a fresh runtime, send
 * an event, a key or some frames, and read the visible result. Components that read their fields
 * on waking are created between BeginDeferredAwake and EndDeferredAwake, so the fields are set
 * first. The attribution tests also use an environment variable and a temporary preferences
 * folder, which the fixture clears before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "support/ProcessId.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/AttributionClient.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/character/MovementCharacterController.h"
#include "game/core/EventHandler.h"
#include "game/match/ActivateObjectByEvent.h"
#include "game/match/ActivateObjectByEventBool.h"
#include "game/match/AnalyticsHelper.h"
#include "game/match/HUDFPS.h"
#include "game/match/HelpUI.h"
#include "game/match/LoadScene.h"
#include "game/match/ToggleImage.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

namespace {

// Each test gets its own runtime, so objects from one test are not carried into the next.
class UiGlueTest : public ::testing::Test {
protected:
    TestRuntime rt;
};

TEST_F(UiGlueTest, ObjectsShowAndHideOnTheirEventsEvenWhileTheComponentIsDisabled) {
    GameObject* target = GameObject::Create("Panel");
    GameObject* holder = GameObject::Create("Holder");
    Runtime::Get().BeginDeferredAwake();
    auto* show = holder->AddComponent<ActivateObjectByEvent>();
    // The event name must be set before the component wakes, as that is when it starts to listen.
    show->EventName = "OPEN_PANEL", show->Activate = true, show->Target = Ref<GameObject>(target);
    auto* hide = holder->AddComponent<ActivateObjectByEvent>();
    hide->EventName = "CLOSE_PANEL", hide->Activate = false, hide->Target = Ref<GameObject>(target);
    Runtime::Get().EndDeferredAwake();
    // Disabled after waking on purpose: listening lasts from waking until destruction and does not
    // depend on the enabled state.
    show->SetEnabled(false);
    hide->SetEnabled(false);

    // Hiding comes first because the panel starts out active, so each of the two events makes a
    // visible change.
    EventHandler::ExecuteEvent("CLOSE_PANEL");
    EXPECT_FALSE(target->activeSelf());
    EventHandler::ExecuteEvent("OPEN_PANEL");
    EXPECT_TRUE(target->activeSelf());
    DestroyImmediate(holder);
    EventHandler::ExecuteEvent("CLOSE_PANEL");
    EXPECT_TRUE(target->activeSelf()) << "a destroyed component no longer listens";
}

TEST_F(UiGlueTest, TheBoolVersionFollowsTheValueOrItsOpposite) {
    // The four rows cover every combination. The target is shown when value and Invers differ:
    // true with Invers off shows it, true with Invers on hides it.
    const struct {
        bool invers, value, shown;
    } table[] = {{false, true, true}, {false, false, false}, {true, true, false}, {true, false, true}};
    for (auto& row : table) {
        SCOPED_TRACE(std::string("Invers ") + (row.invers ? "on, " : "off, ") + (row.value ? "true" : "false"));
        GameObject* target = GameObject::Create("Overlay");
        // Starts in the opposite state, so a component that ignored the event would fail in every
        // row.
        target->SetActive(!row.shown);
        Runtime::Get().BeginDeferredAwake();
        // Holders from earlier rows still exist and hear the later events too, but each changes
        // its own target, so the rows do not disturb one another.
        auto* follow = GameObject::Create("Holder")->AddComponent<ActivateObjectByEventBool>();
        follow->EventName = "PAUSE_GAME_EVENT", follow->Invers = row.invers, follow->Target = Ref<GameObject>(target);
        Runtime::Get().EndDeferredAwake();
        EventHandler::ExecuteEvent("PAUSE_GAME_EVENT", row.value);
        EXPECT_EQ(target->activeSelf(), row.shown);
    }
}

TEST_F(UiGlueTest, ToggleImageShowsExactlyWhileTheToggleIsOff) {
    GameObject* go = GameObject::Create("Switch");
    auto* toggle = go->AddComponent<ui::Toggle>();
    toggle->SetIsOnWithoutNotify(false);  // set while no one listened, as on a screen not yet shown
    auto* image = GameObject::Create("Muted")->AddComponent<ui::Image>();
    Runtime::Get().BeginDeferredAwake();
    // The image is assigned before waking, because the first check expects it to match the toggle
    // without any change having been made.
    go->AddComponent<ToggleImage>()->m_image = Ref<ui::Image>(image);
    Runtime::Get().EndDeferredAwake();
    EXPECT_TRUE(image->enabled()) << "starts from the toggle's state";
    toggle->SetIsOn(true);
    EXPECT_FALSE(image->enabled());
    toggle->SetIsOn(false);
    EXPECT_TRUE(image->enabled());

    // Without a toggle of its own it brings one.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<ToggleImage>();
    EXPECT_NE(bare->GetComponent<ui::Toggle>(), nullptr);
}

TEST(HUDFPS, ColoursAndDecimalsOfAReading) {
    const Color green(0, 1, 0, 1), red(1, 0, 0, 1), yellow(1, 0.92f, 0.016f, 1);
    // Green starts at 30 and red covers what lies between 10 and 30. At exactly 10 and below the
    // colour is yellow, so 10.01 is red and 10 is not.
    const struct {
        float fps;
        Color color;
    } colours[] = {{60.f, green}, {30.f, green},  {29.9f, red}, {20.f, red},
                   {10.01f, red}, {10.f, yellow}, {5.f, yellow}};
    for (auto& row : colours) EXPECT_EQ(HUDFPS::ColorFor(row.fps), row.color) << row.fps;
    // Values are rounded and padded: 59.86 with one decimal gives 59.9, and 7.5 with two gives
    // 7.50. The decimals are held between 0 and 10, so -3 acts as 0 and 14 as 10.
    const struct {
        float fps;
        int decimals;
        const char* text;
    } formats[] = {{59.84f, 1, "59.8"}, {59.86f, 1, "59.9"}, {59.84f, 0, "60"},
                   {7.5f, 2, "7.50"},   {12.25f, -3, "12"},  {1.f, 14, "1.0000000000"}};
    for (auto& row : formats) EXPECT_EQ(HUDFPS::Format(row.fps, row.decimals), row.text) << row.fps;
}

TEST_F(UiGlueTest, TheFpsLabelShowsNothingBeforeAnyFrameThenTheAverageOfEachPeriod) {
    auto* text = GameObject::Create("FPS")->AddComponent<ui::Text>();
    Runtime::Get().BeginDeferredAwake();
    auto* fps = text->gameObject()->AddComponent<HUDFPS>();
    fps->label = Ref<ui::Text>(text);
    // A leftover text shows that the first reading really writes an empty string and does not just
    // leave the field alone.
    fps->sFPS = "stale";
    Runtime::Get().EndDeferredAwake();
    rt.Step();  // the first reading: no frame counted yet
    EXPECT_EQ(fps->sFPS, "");
    rt.StepSeconds(0.6f);
    EXPECT_EQ(text->text, "60.0");
    EXPECT_EQ(text->color, Color(0, 1, 0, 1));
}

TEST_F(UiGlueTest, HelpShowsTheFuelAsAWholeNumberAndEscapeFadesToTheNamedScene) {
    auto input = std::make_shared<ScriptedInputBackend>();
    Input::SetBackend(input);
    auto* move = GameObject::Create("Player")->AddComponent<TopDownShooter::MovementCharacterController>();
    auto* label = GameObject::Create("Fuel")->AddComponent<ui::Text>();
    GameObject* helpObject = GameObject::Create("Help");
    auto* fader = helpObject->AddComponent<LoadScene>();
    // Help and the fader share one object, yet Escape has no effect until the reference is
    // assigned below, so Help does not look for the fader itself.
    auto* help = helpObject->AddComponent<HelpUI>();
    help->Player = Ref<TopDownShooter::MovementCharacterController>(move);
    help->JetPackFuel = Ref<ui::Text>(label);
    // The fraction is cut off, not rounded, so 27.9 shows 27. Negative fuel shows 0, including
    // -0.7, which must not appear as a minus zero.
    for (auto [fuel, shown] : {std::pair{27.9f, "27"}, {0.4f, "0"}, {-0.7f, "0"}, {-1.5f, "0"}, {90.f, "90"}}) {
        move->JetPackFuel = fuel;
        rt.StepSeconds(0.05f);
        EXPECT_EQ(label->text, shown) << fuel;
    }
    input->TapKey(KeyCode::Escape);
    rt.Step();
    EXPECT_EQ(fader->_fadeDirection, -1) << "no fader given: Escape does nothing here";
    help->LoadSceneScript = Ref<LoadScene>(fader);
    // Time is stopped as in a paused game. Leaving has to set the scale back to 1, or a fade
    // driven by game time would not move.
    Time::SetTimeScale(0.f);
    input->TapKey(KeyCode::Escape);
    rt.Step();
    EXPECT_EQ(fader->_fadeDirection, 1) << "fading out";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << "a stopped clock would hold the fade";
}

// Calls AdvanceFade directly with chosen times, so the figures do not depend on frame length.
// Direction -1 clears and 1 covers: from 0, a quarter second at FadeTime 2 gives 0.5, and a
// further second would give 2.5 but stops at 1.
TEST(LoadSceneFader, StartsCoveredClearsAtItsRateAndCoversAgainOnLeaving) {
    TestRuntime rt;
    auto* fader = GameObject::Create("Fader")->AddComponent<LoadScene>();
    EXPECT_FLOAT_EQ(fader->_alpha, 1.f);
    fader->AdvanceFade(0.25f);
    EXPECT_FLOAT_EQ(fader->_alpha, 0.75f);
    fader->AdvanceFade(5.f);
    EXPECT_FLOAT_EQ(fader->_alpha, 0.f) << "clamped";
    fader->FadeTime = 2.f;
    fader->_fadeDirection = 1;
    fader->AdvanceFade(0.25f);
    EXPECT_FLOAT_EQ(fader->_alpha, 0.5f) << "FadeTime scales the rate";
    fader->AdvanceFade(1.f);
    EXPECT_FLOAT_EQ(fader->_alpha, 1.f);
}

// ---------------------------------------------------------------- attribution

class AttributionTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = "K3YF0RTESTS0NLY00000000000000042";
    void SetUp() override {
        ::unsetenv("TOPDOWN_ATTRIBUTION_KEY");
        // The process id in the name keeps test processes running side by side out of each other's
        // folder, and removing it first drops what an earlier run with the same id left behind.
        dir = fs::temp_directory_path() / ("attribution-" + std::to_string(ProcessId()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Preferences are pointed at the temporary folder before a test creates its helper, so
        // what is stored stays out of the user's own settings.
        PlayerPrefs::Open(dir);
    }
    void TearDown() override {
        ::unsetenv("TOPDOWN_ATTRIBUTION_KEY");
        fs::remove_all(dir);
    }
    // Tests set the environment key before calling this. The frame stepped here gives the new
    // helper its start, so a report made at start would already be counted.
    AnalyticsHelper* Make() {
        auto* helper = GameObject::Create("Analytics")->AddComponent<AnalyticsHelper>();
        rt.Step();
        return helper;
    }
    uint64_t Reports() { return AttributionClient::GetInstance("").connectCount(); }
    // Looks for the beginning of the key as well as the whole, so a partly printed key and the
    // malformed one used below are found too.
    bool LogMentionsKey() {
        for (const std::string& line : rt.log().texts())
            if (line.find(kKey) != std::string::npos || line.find("K3YF0RTESTS") != std::string::npos) return true;
        return false;
    }
    fs::path dir;
    TestRuntime rt;
};

TEST_F(AttributionTest, OnDesktopOnlyAReturnToTheForegroundReportsAndTheKeyIsNeverLogged) {
    ::setenv("TOPDOWN_ATTRIBUTION_KEY", kKey, 1);
    Make();
    EXPECT_EQ(Reports(), 0u) << "nothing reported at start on a desktop";
    Application::NotifyApplicationPause(true);
    EXPECT_EQ(Reports(), 0u) << "going to the background reports nothing";
    // Pause is sent as false, true, false. The two returns count and the trip to the background
    // between them does not, which gives 2.
    Application::NotifyApplicationPause(false);
    Application::NotifyApplicationPause(true);
    Application::NotifyApplicationPause(false);
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(AttributionClient::GetInstance(kKey).appStoreType(), AttributionClient::AppStoreType::GooglePlay);
    EXPECT_FALSE(LogMentionsKey());
}

TEST_F(AttributionTest, AMalformedKeyIsRefusedWithAWarningThatDoesNotShowIt) {
    ::setenv("TOPDOWN_ATTRIBUTION_KEY", "K3YF0RTESTS-too-short", 1);
    Make();
    Application::NotifyApplicationPause(false);
    EXPECT_EQ(Reports(), 0u);
    bool warned = false;
    // The lines are gathered over the whole log, since the warning may stand anywhere among other
    // messages.
    for (const std::string& line : rt.log().texts()) warned |= line.find("no valid key") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_FALSE(LogMentionsKey());
}

TEST_F(AttributionTest, OneHelperSurvivesSceneLoadsAndALaterOneRemovesItselfWithoutReporting) {
    ::setenv("TOPDOWN_ATTRIBUTION_KEY", kKey, 1);
    AnalyticsHelper* first = Make();
    // By the time this returns, a frame has passed and the duplicate may be destroyed, so its
    // pointer is not used again.
    AnalyticsHelper* second = Make();
    EXPECT_EQ(AnalyticsHelper::Instance(), first);
    rt.Step();
    EXPECT_EQ(Find("Analytics"), first->gameObject()) << "the duplicate's object is gone";
    Application::NotifyApplicationPause(false);
    // If both helpers were still listening, the single return to the foreground would be counted
    // twice.
    EXPECT_EQ(Reports(), 1u) << "one report, from the surviving helper";
    (void)second;
}

}  // namespace
