/*
 * Tests the course of a match and the loading of scenes. The match tests make a GameplayManager,
 * hand it a player or raise bus events, step the frames and check its static state, its timer and
 * score and the ordered list of events the fixture has recorded. The loading tests add a build
 * list of three scenes and go from the first scene to the menu behind a loading screen, including
 * requests for scenes that do not exist. Frame counts rest on the fixture's frame of 0.02 s, so
 * changing that length breaks them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMessenger.h"
#include "game/ai/AISystem.h"
#include "game/camera/FollowTarget.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/GameInit.h"
#include "game/match/GameplayManager.h"
#include "game/match/LoadingHider.h"
#include "game/match/LoadScene.h"
#include "game/match/LoadingManager.h"
#include "game/match/UIEventsToGameEvents.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;
using State = GameplayManager::State;

namespace {

// Records bus executions and UI framework events in one ordered list.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Bus events are stored by name and UI events with the prefix ui:, so one list shows how
        // the two kinds interleave even where they share a name, as with PLAYER_DIE_EVENT.
        EventHandler::SetTraceListener([this](const std::string& name, bool) { events.push_back(name); });
        ui::UIMessenger::AddListener([this](const std::string& name, GameObject*) { events.push_back("ui:" + name); });
    }
    GameplayManager* MakeManager(bool startGame = true, int seconds = 300) {
        GameObject* go = engine::CreateObject("GameManagers");
        auto* m = engine::AddComponent<GameplayManager>(go);
        // Set after AddComponent, by which time the manager has already announced its score and
        // timer. These values therefore have to be read later, when a player spawns.
        m->m_startGame = startGame;
        m->m_gameTimer = seconds;
        return m;
    }
    GameObject* MakePlayer() {
        GameObject* p = engine::CreateObject("Player");
        // A 3-4-5 triangle from the origin: the distance test expects 25, and the death tests look
        // for the camera target here.
        engine::TransformOf(p)->SetPosition({3, 0, 4});
        engine::AddComponent<TopDownShooter::PlayerController>(p)->SetID("Hero");
        return p;
    }
    // Gives the first place of the name, or SIZE_MAX if it is absent, which sorts after any real
    // place. Tests that look for a repeat clear the list first.
    size_t Index(const std::string& name) const {
        auto it = std::find(events.begin(), events.end(), name);
        return it == events.end() ? SIZE_MAX : static_cast<size_t>(it - events.begin());
    }
    TestRuntime rt{1.f / 50.f};
    std::vector<std::string> events;
};

TEST_F(MatchTest, CreationAnnouncesZeroScoreAndTimer) {
    // Set to a wrong value on purpose, so that the check below proves the new manager resets the
    // static state.
    GameplayManager::state = State::Paused;
    auto* m = MakeManager();
    EXPECT_EQ(GameplayManager::state, State::NotStarted);
    EXPECT_EQ(GameplayManager::Instance(), m);
    EXPECT_EQ(events, (std::vector<std::string>{"GAMEPLAY_SCORE", "GAMEPLAY_TIMER"}));
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(MatchTest, SpawnStartsMatchAtEndOfFrameWithStateStillNotStarted) {
    auto* m = MakeManager();
    struct StartWatcher {
        State seen = State::Paused;
        float timer = -1;
        GameplayManager* m;
        void On() {
            seen = GameplayManager::state;
            timer = m->m_timer->Value();
        }
    } watcher{State::Paused, -1, m};
    // The watcher copies what a start handler sees. The start event goes out before the state and
    // the timer are set, so handlers find NotStarted and 0, and the 300 s appear once they have
    // run.
    EventHandler::RegisterEvent(EVENTS::START_GAME_EVENT, &watcher, &StartWatcher::On);
    rt.Step();
    events.clear();
    m->OnSpawnPlayer(MakePlayer());
    EXPECT_EQ(events, (std::vector<std::string>{"SPAWN_PLAYER", "CHANGE_CAMERA_TARGET"}));
    EXPECT_EQ(m->Player()->ID(), "Hero");
    EXPECT_EQ(GameplayManager::state, State::NotStarted) << "the match waits for the end of the frame";
    rt.Step();
    EXPECT_LT(Index("UI_START_GAME_EVENT"), Index("START_GAME_EVENT"));
    EXPECT_EQ(watcher.seen, State::NotStarted);
    EXPECT_EQ(watcher.timer, 0.f) << "the timer still holds its old value while the start handlers run";
    EXPECT_EQ(GameplayManager::state, State::Started);
    EXPECT_EQ(m->m_timer->Value(), 300.f);
    EXPECT_TRUE(rt.log().Contains("OnSpawnPlayer"));
    EXPECT_LT(rt.log().IndexOf("OnSpawnPlayer"), rt.log().IndexOf("StartGame"));
}

TEST_F(MatchTest, SpawnWithoutStartGameAnnouncesButStartsNothing) {
    auto* m = MakeManager(false);
    m->OnSpawnPlayer(MakePlayer());
    rt.Step(5);
    EXPECT_EQ(Index("START_GAME_EVENT"), SIZE_MAX);
    EXPECT_EQ(GameplayManager::state, State::NotStarted);
    EXPECT_EQ(m->m_timer->Value(), 0.f);
}

TEST_F(MatchTest, TimerEndsMatchOnFirstFrameBelowZero) {
    auto* m = MakeManager(true, 1);
    m->OnSpawnPlayer(MakePlayer());
    rt.Step();  // started at the end of this frame
    ASSERT_EQ(GameplayManager::state, State::Started);
    int frames = 0;
    // The cap of 1000 frames turns a match that does not end into a failed check instead of an
    // endless loop.
    while (GameplayManager::state == State::Started && frames < 1000) {
        rt.Step();
        ++frames;
    }
    // The frame is 1/50 as a float, slightly less than 0.02, so after 50 frames a tiny remainder
    // above 0 is left. The match ends on a value below 0, which the next frame brings.
    EXPECT_EQ(frames, 51) << "1 s at 0.02 s per frame drops below 0 on the 51st frame";
    EXPECT_LT(m->m_timer->Value(), 0.f);
    EXPECT_LT(Index("END_GAME_EVENT"), Index("ui:UI_END_GAME_EVENT"));
    EXPECT_TRUE(rt.log().Contains("EndGame"));
    float left = m->m_timer->Value();
    rt.Step(3);
    EXPECT_EQ(m->m_timer->Value(), left) << "the timer stops with the match";
}

TEST_F(MatchTest, ADayLongMatchCountsItsTimeExactly) {
    auto* m = MakeManager(true, 300);
    m->matchSeconds = 86400.f;
    m->OnSpawnPlayer(MakePlayer());
    rt.Step();
    ASSERT_EQ(GameplayManager::state, State::Started);
    rt.Step(3000);  // a minute at 0.02 s per frame
    // A float of 86400 s moves in steps of 1/128 s: each 0.02 s frame would take 0.0234 s off.
    EXPECT_NEAR(m->ElapsedSeconds(), 60.0, 1e-3);
    EXPECT_NEAR(m->m_timer->Value(), 86340.f, 0.008f) << "the announced value is the exact count, rounded";
    // Exact equality is fair here. The float step is a multiple of 2^-29 and 86400 lies below
    // 2^17, so each remainder fits into 46 of a double's 53 bits and subtracting 3000 times rounds
    // nothing.
    EXPECT_EQ(m->SecondsLeft(), 86400.0 - 3000 * double(1.f / 50.f)) << "every frame's step, none rounded away";
}

TEST_F(MatchTest, PauseTogglesTable) {
    // The 10 s do not come into play, because no player spawns and the timer still holds 0. The
    // second toggle starts the match from there, and a single frame takes it below 0.
    auto* m = MakeManager(true, 10);
    std::vector<bool> paused;
    struct PauseWatcher {
        std::vector<bool>* out;
        void On(bool p) { out->push_back(p); }
    } w{&paused};
    EventHandler::RegisterEvent(EVENTS::PAUSE_GAME_EVENT, &w, &PauseWatcher::On);
    // NotStarted → Paused → Started (which runs the countdown from its current value).
    EventHandler::ExecuteEvent(EVENTS::UI_PAUSE_GAME_EVENT);
    EXPECT_EQ(GameplayManager::state, State::Paused);
    EventHandler::ExecuteEvent(EVENTS::UI_PAUSE_GAME_EVENT);
    EXPECT_EQ(GameplayManager::state, State::Started);
    rt.Step();
    EXPECT_LT(m->m_timer->Value(), 0.f) << "countdown resumed from 0";
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
}

TEST_F(MatchTest, PauseStopsTheTimerWithoutTouchingTimeScale) {
    auto* m = MakeManager(true, 10);
    m->OnSpawnPlayer(MakePlayer());
    // The first frame starts the match at its end and the second counts, so the timer is held at
    // about 9.98 s.
    rt.Step(2);
    EventHandler::ExecuteEvent(EVENTS::UI_PAUSE_GAME_EVENT);
    float held = m->m_timer->Value();
    rt.Step(10);
    EXPECT_EQ(m->m_timer->Value(), held);
    // The match is held by its state; time itself goes on at full speed, so other code that runs
    // on scaled time is not slowed.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EventHandler::ExecuteEvent(EVENTS::UI_PAUSE_GAME_EVENT);
    rt.Step();
    EXPECT_LT(m->m_timer->Value(), held);
}

TEST_F(MatchTest, EveryBonusGoesIntoTheScore) {
    auto* m = MakeManager();
    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, 10, "Hero");
    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, 15, "Cobra");
    EXPECT_EQ(m->m_score->Value(), 25);
    engine::SetActive(m->gameObject(), false);
    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, 100, "Hero");
    EXPECT_EQ(m->m_score->Value(), 25) << "a disabled manager does not listen";
}

TEST_F(MatchTest, ScoreStopsAtTheEndsOfIntInsteadOfWrapping) {
    auto* m = MakeManager();
    // The second bonus would overflow an int. The score stays at the top value, and the -5 then
    // counts from exactly there, with no hidden surplus to work off first: 2147483647 - 5 =
    // 2147483642.
    for (int hit = 0; hit < 3; ++hit) EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, 2147483647, "Hero");
    EXPECT_EQ(m->m_score->Value(), 2147483647);
    EventHandler::ExecuteEvent(EVENTS::GET_BONUS_EVENT, -5, "Hero");
    EXPECT_EQ(m->m_score->Value(), 2147483642);
}

TEST_F(MatchTest, MatchLengthKeepsItsFraction) {
    auto* m = MakeManager(true, 300);
    m->matchSeconds = 0.51f;
    m->OnSpawnPlayer(MakePlayer());
    rt.Step();
    ASSERT_EQ(GameplayManager::state, State::Started);
    EXPECT_FLOAT_EQ(m->m_timer->Value(), 0.51f);
    int frames = 0;
    while (GameplayManager::state == State::Started && frames < 1000) {
        rt.Step();
        ++frames;
    }
    // 25 frames leave 0.51 - 0.50 = 0.01 s, still above 0, and the 26th goes below. Cut to whole
    // seconds, the length would be 0 and the match would end on the first frame.
    EXPECT_EQ(frames, 26) << "0.51 s at 0.02 s per frame drops below 0 on the 26th frame";
}

TEST_F(MatchTest, PlayerDeathSequenceFollowsTheKiller) {
    auto* m = MakeManager();
    GameObject* roster = engine::CreateObject("AI");
    auto* ai = engine::AddComponent<AISystem>(roster);
    GameObject* bot = engine::CreateObject("Cobra");
    engine::TransformOf(bot)->SetPosition({10, 0, 10});
    // Registers the bot under the name later given to PlayerDie, which is how the killer's
    // transform is found.
    ai->RegisterIA("Cobra", engine::TransformOf(bot));
    GameObject* player = MakePlayer();
    m->OnSpawnPlayer(player);
    rt.Step();
    events.clear();
    m->PlayerDie("Cobra");
    std::vector<std::string> expected = {"CHANGE_CAMERA_TARGET", "PLAYER_DIE_EVENT", "ui:PLAYER_DIE_EVENT",
                                         "END_GAME_EVENT", "ui:UI_END_GAME_EVENT"};
    std::vector<std::string> seen;
    for (auto& e : events)
        if (std::find(expected.begin(), expected.end(), e) != expected.end()) seen.push_back(e);
    // The filter drops unrelated events but keeps order and repeats, so a second END_GAME_EVENT
    // would fail as well.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GameplayManager::state, State::NotStarted);
    GameObject* target = Find("Camera Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(engine::TransformOf(target)->position(), Vector3(3, 0, 4)) << "placed where the player died";
    rt.Step();
    EXPECT_EQ(engine::TransformOf(target)->position(), Vector3(10, 0, 10)) << "then trails the killer";
}

TEST_F(MatchTest, DeathByUnknownKillerLeavesCameraTargetInPlace) {
    auto* m = MakeManager();
    m->OnSpawnPlayer(MakePlayer());
    // No roster exists in this test, so no name can be matched to a transform. The target is still
    // made at the place of death, but gets no FollowTarget.
    m->PlayerDie("");
    rt.Step(3);
    GameObject* target = Find("Camera Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(engine::GetComponent<FollowTarget>(target), nullptr);
    EXPECT_EQ(engine::TransformOf(target)->position(), Vector3(3, 0, 4));
}

TEST_F(MatchTest, SquaredDistanceToPlayer) {
    auto* m = MakeManager();
    EXPECT_EQ(m->SqrtDistanceToPlayer({0, 0, 0}), -1.f);
    GameObject* p = MakePlayer();
    m->OnSpawnPlayer(p);
    // Despite the method's name the result is the squared distance, 3 * 3 + 4 * 4 = 25, and -1
    // stands for no player.
    EXPECT_FLOAT_EQ(m->SqrtDistanceToPlayer({0, 0, 0}), 25.f);
    Destroy(p);
    rt.Step();
    EXPECT_EQ(m->SqrtDistanceToPlayer({0, 0, 0}), -1.f);
}

TEST_F(MatchTest, UIRelayRaisesPauseOnTheBus) {
    MakeManager();
    engine::AddComponent<UIEventsToGameEvents>(engine::CreateObject("Relay"));
    ui::UIMessenger::Send("UI_PAUSE_GAME_EVENT");
    EXPECT_EQ(GameplayManager::state, State::Paused);
}

// ---------------------------------------------------------------- loading

struct LoadingFixture : MatchTest {
    void SetUp() override {
        MatchTest::SetUp();
        // The order gives the build indexes: 0 Boot, 1 Menu, 2 Game. The scene requested through
        // LoadGameScene is index 2.
        SceneManager::SetBuildList({
            {"Scenes/Boot.unity",
             [](SceneBuild& b) {
                 b.AddStep("manager", [] {
                     GameObject* root = engine::CreateObject("LoadingManager");
                     auto* canvas = engine::AddComponent<ui::Canvas>(root);
                     auto* blocker = engine::AddComponent<ui::GraphicRaycaster>(root);
                     auto* slider = engine::AddComponent<ui::Slider>(root);
                     auto* lm = engine::AddComponent<LoadingManager>(root);
                     lm->m_canvas = Ref<ui::Canvas>(canvas);
                     lm->m_graphicRaycaster = Ref<ui::GraphicRaycaster>(blocker);
                     lm->m_slider = Ref<ui::Slider>(slider);
                     GameObject* notice = engine::CreateObject("LoadError");
                     engine::TransformOf(notice)->SetParent(engine::TransformOf(root), false);
                     lm->m_errorPanel = Ref<GameObject>(notice);
                     lm->m_errorLabel = Ref<ui::Text>(engine::AddComponent<ui::Text>(notice));
                     engine::SetActive(notice, false);
                     // The screen starts hidden; a load has to switch on the canvas and the
                     // raycaster, the second of which keeps the pointer from the scene behind.
                     canvas->SetEnabled(false);
                     blocker->SetEnabled(false);
                 });
                 // Added after the manager step, so LoadingManager exists when GameInit asks for
                 // the menu.
                 b.AddStep("init", [] { engine::AddComponent<GameInit>(engine::CreateObject("GameInit")); });
             }},
            {"Scenes/Menu.unity",
             [](SceneBuild& b) {
                 for (int i = 0; i < 3; ++i) b.AddStep("part", [] { engine::CreateObject("MenuPart"); });
                 // The hider tells the manager that the scene is ready. A scene without one, like
                 // the third, leaves the loading screen up.
                 b.AddStep("hider", [] { engine::AddComponent<LoadingHider>(engine::CreateObject("Hider")); });
             }},
            {"Scenes/Game.unity", [](SceneBuild& b) { b.AddStep("empty", [] { engine::CreateObject("NoHider"); }); }},
        });
    }
};

TEST_F(LoadingFixture, BootLoadsMenuBehindTheLoadingScreen) {
    SceneManager::LoadScene("Boot");
    LoadingManager* lm = LoadingManager::Instance();
    ASSERT_NE(lm, nullptr);
    std::vector<float> progress;
    // Collects the slider's values, which may repeat but not fall, and must end at exactly 1.
    lm->m_slider->onValueChanged.push_back([&](float v) { progress.push_back(v); });
    bool screenWasUp = false;
    int frames = 0;
    while (Index("ON_LEVEL_LOADED") == SIZE_MAX && frames++ < 200) {
        rt.Step();
        screenWasUp |= lm->m_canvas->enabled() && lm->m_graphicRaycaster->enabled();
    }
    ASSERT_NE(Index("ON_LEVEL_LOADED"), SIZE_MAX);
    EXPECT_TRUE(screenWasUp);
    EXPECT_FALSE(lm->m_canvas->enabled()) << "the screen is gone before ON_LEVEL_LOADED";
    EXPECT_FALSE(lm->m_graphicRaycaster->enabled());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu") << "loaded by file name without extension";
    ASSERT_GE(progress.size(), 3u);
    EXPECT_GT(progress.front(), 0.f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(lm->m_slider->value(), 1.f);
    EXPECT_TRUE(rt.log().Contains("---END LOADING-"));
    EXPECT_EQ(LoadingManager::Instance(), lm) << "the manager survives the scene change";
    EXPECT_FALSE(lm->m_canContinue);
}

TEST_F(LoadingFixture, LevelLoadedComesTwoPhysicsStepsAfterReady) {
    SceneManager::LoadScene("Boot");
    LoadingManager* lm = LoadingManager::Instance();
    // Count physics steps after the hider lets go.
    int stepsAfterReady = -1;
    // Counts physics steps while the counter is 0 or more; -1 means not started. The object is
    // kept across the scene change, since the load from Boot to Menu would otherwise destroy it
    // midway.
    struct StepCounter : Component {
        int* counter;
        void FixedUpdate() override {
            if (*counter >= 0) ++*counter;
        }
    };
    GameObject* counterObject = engine::CreateObject("Counter");
    DontDestroyOnLoad(counterObject);
    engine::AddComponent<StepCounter>(counterObject)->counter = &stepsAfterReady;
    for (int i = 0; i < 200 && Index("ON_LEVEL_LOADED") == SIZE_MAX; ++i) {
        rt.Step();
        // Checked after the frame, so the step during which the hider let go is not counted.
        if (stepsAfterReady < 0 && lm->m_canContinue) stepsAfterReady = 0;
    }
    ASSERT_NE(Index("ON_LEVEL_LOADED"), SIZE_MAX);
    EXPECT_EQ(stepsAfterReady, 2);
}

TEST_F(LoadingFixture, SceneWithoutHiderKeepsTheScreenUp) {
    SceneManager::LoadScene("Boot");
    LoadingManager* lm = LoadingManager::Instance();
    rt.StepUntil([&] { return Index("ON_LEVEL_LOADED") != SIZE_MAX; }, 200);
    events.clear();
    EventHandler::ExecuteEvent(EVENTS::LoadGameScene);
    rt.Step(100);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_TRUE(lm->m_canvas->enabled());
    EXPECT_EQ(Index("ON_LEVEL_LOADED"), SIZE_MAX);
    // Done by hand, this is the release that a hider would have given, and it lets the waiting
    // load finish.
    lm->ScriptsComplate();
    rt.Step(5);
    EXPECT_NE(Index("ON_LEVEL_LOADED"), SIZE_MAX);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "Scenes/Game.unity");
}

// A scene the build does not have: the loading screen goes, the player is
// told, the menu stays up and works.
TEST_F(LoadingFixture, AnUnknownSceneTakesTheScreenAwayAndSaysSo) {
    SceneManager::LoadScene("Boot");
    LoadingManager* lm = LoadingManager::Instance();
    ASSERT_TRUE(rt.StepUntil([&] { return Index("ON_LEVEL_LOADED") != SIZE_MAX; }, 200));
    GameObject* notice = lm->m_errorPanel.get();
    struct Case {
        const char* name;
        std::function<void()> request;
        const char* shownName;
        const char* logged;
    };
    // Each row asks by a different route for a scene that is not there. The last one swaps the
    // build list for one without the game scene, and that list stays in force for the rest of the
    // test, including the menu load at the end.
    for (const Case& c : {
             Case{"by name", [lm] { lm->LoadScene("MainScene"); }, "MainScene",
                  "scene 'MainScene' is not in the build list"},
             Case{"a fader by name",
                  [] { engine::AddComponent<LoadScene>(engine::CreateObject("Fader"))->LoadNewScene("Arena"); },
                  "Arena", "scene 'Arena' is not in the build list"},
             Case{"by build index",
                  [] {
                      // A build without the game scene.
                      SceneManager::SetBuildList(
                          {{"Scenes/Boot.unity", nullptr},
                           {"Scenes/Menu.unity", [](SceneBuild& b) {
                                b.AddStep("hider",
                                          [] { engine::AddComponent<LoadingHider>(engine::CreateObject("Hider")); });
                            }}});
                      EventHandler::ExecuteEvent(EVENTS::LoadGameScene);
                  },
                  "build index 2", "no scene at build index 2"},
         }) {
        SCOPED_TRACE(c.name);
        events.clear();
        rt.log().Clear();
        c.request();
        // 80 frames are 1.6 s. The notice must still be up then, so m_errorSeconds has to be
        // longer than that for a request that fails at once.
        rt.Step(80);  // the fader covers the screen for a second first
        EXPECT_FALSE(lm->m_canvas->enabled());
        EXPECT_FALSE(lm->m_graphicRaycaster->enabled()) << "the pointer reaches the menu again";
        EXPECT_TRUE(engine::ActiveSelf(notice));
        EXPECT_EQ(lm->lastError(), LoadingManager::LoadErrorText(c.shownName));
        EXPECT_EQ(lm->m_errorLabel->text, lm->lastError());
        EXPECT_NE(lm->lastError().find(c.shownName), std::string::npos);
        EXPECT_TRUE(rt.log().Contains(c.logged));
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
        EXPECT_EQ(Index("ON_LEVEL_LOADED"), SIZE_MAX);
        if (LoadScene* fader = FindObjectOfType<LoadScene>()) {
            EXPECT_EQ(fader->_fadeDirection, -1) << "the fader uncovers the menu again";
            // Removed so that the next row does not find this fader in its search.
            Destroy(fader->gameObject());
        }
        rt.StepSeconds(lm->m_errorSeconds);
        EXPECT_FALSE(engine::ActiveSelf(notice)) << "the notice goes after its time";
    }

    // Still usable: the menu loads again behind the loading screen, which a
    // failed request made meanwhile leaves up.
    events.clear();
    EventHandler::ExecuteEvent(EVENTS::LoadMenuScene);
    // This request fails while the menu load is running. It must show the notice without taking
    // down the screen, which belongs to the load in progress.
    lm->LoadScene("MainScene");
    EXPECT_TRUE(lm->m_canvas->enabled()) << "the menu is still loading";
    EXPECT_TRUE(engine::ActiveSelf(notice));
    EXPECT_TRUE(rt.StepUntil([&] { return Index("ON_LEVEL_LOADED") != SIZE_MAX; }, 200));
    EXPECT_FALSE(lm->m_canvas->enabled());
}

}  // namespace
