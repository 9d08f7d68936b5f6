/*
 * Checks that sound and vibration obey the player's settings, and that those settings outlive the
 * program. Each fixture builds a small scene on its own TestRuntime. The sound tests move a slider
 * and a toggle, then read the level that SoundManager left on the mixer. The vibration tests raise
 * hit, death or UI events and compare the lengths that Vibrator recorded. PlayerPrefs, Vibrator
 * and GameplayManager::state are reached statically, so the fixtures prepare folders and clear
 * requests before checking anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "support/ProcessId.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GeneratedAudio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Vibrator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIMessenger.h"
#include "game/combat/HitPoint.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/feedback/PlayerVibrateManager.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrateOnEnable.h"
#include "game/feedback/VibrationManager.h"
#include "game/items/Database.h"
#include "game/match/GameplayManager.h"
#include "game/match/UIEventsToGameEvents.h"
#include "game/progression/DatabaseManager.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

namespace {

// The expected line is -80 + 80 * volume, so 0.25 gives -60. Volumes outside 0 to 1 are clamped:
// -0.5 lands on -80 and 3 on 0.
TEST(SoundManager, VolumeMapsLinearlyOntoEightyDecibels) {
    const struct {
        float volume, db;
    } table[] = {{0.f, -80.f}, {0.25f, -60.f}, {0.5f, -40.f}, {1.f, 0.f}, {-0.5f, -80.f}, {3.f, 0.f}};
    for (auto& row : table) EXPECT_FLOAT_EQ(SoundManager::VolumeToDB(row.volume), row.db) << row.volume;
}

// The settings screen's widgets and the manager that applies them to the game's mixer.
class SoundSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        // Removing leftovers first means each test starts with nothing stored.
        dir = fs::temp_directory_path() / ("sound-settings-" + std::to_string(ProcessId()));
        fs::remove_all(dir);
        PlayerPrefs::Open(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A fresh screen, as a new scene (or a new run) builds it.
    void Build() {
        slider = engine::AddComponent<ui::Slider>(engine::CreateObject("Volume"));
        toggle = engine::AddComponent<ui::Toggle>(engine::CreateObject("Sound"));
        // Awake is held back until EndDeferredAwake, so the manager already has its mixer, slider
        // and toggle when it wakes. The widgets must exist before this point because the manager
        // refers to them.
        Runtime::Get().BeginDeferredAwake();
        sound = engine::AddComponent<SoundManager>(engine::CreateObject("SoundManager"));
        sound->m_audioMixer = mixer.get();
        sound->m_slider = Ref<ui::Slider>(slider);
        sound->m_enableToggle = Ref<ui::Toggle>(toggle);
        Runtime::Get().EndDeferredAwake();
        rt.Step();
    }
    float Db() const {
        // Starts at 1, a level outside the -80 to 0 range, so a failed read cannot pass for a real
        // one.
        float db = 1.f;
        EXPECT_TRUE(mixer->GetFloat("MasterVolume", db));
        return db;
    }
    // Leaves the program and starts it again on the same data folder.
    void Restart() {
        rt.Restart();
        // A new mixer carries no level over from the last run, so whatever Db() reads after this
        // was applied from the stored settings. It has to be replaced before Build, which hands
        // the manager a plain pointer to it.
        mixer = GeneratedAudio::MainMixer();
        Build();
    }

    fs::path dir;
    TestRuntime rt;
    std::shared_ptr<AudioMixer> mixer = GeneratedAudio::MainMixer();
    // These are null until Build runs, and Restart points them at the objects of the new run.
    ui::Slider* slider = nullptr;
    ui::Toggle* toggle = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundSettingsTest, NothingStoredMeansSoundOnAtFullVolume) {
    // Starting away from 0 dB shows that the manager really sets the level rather than finding it
    // there.
    mixer->SetFloat("MasterVolume", -12.f);
    Build();
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(Db(), 0.f);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(EVENTS::ON_CHANGE_SOUND_ACTIVITY, -1), 1) << "the switch writes itself back";
}

TEST_F(SoundSettingsTest, SliderAndSwitchDriveTheMixerAndAreStoredAtOnce) {
    Build();
    // Counted after Build, so saves made while the screen starts up are not mistaken for the
    // slider's.
    const uint64_t saves = PlayerPrefs::saveCount();
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Db(), -40.f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MasterVolume"), 0.5f);
    EXPECT_GT(PlayerPrefs::saveCount(), saves) << "saved with the move, not later";
    toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(Db(), -80.f);
    EXPECT_EQ(PlayerPrefs::GetInt(EVENTS::ON_CHANGE_SOUND_ACTIVITY, -1), 0);
    // The volume still moves while the sound is off. Only the output stays silent, and switching
    // on again applies the new value: -80 + 80 * 0.75 = -20.
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(Db(), -80.f) << "switched off, any volume is silence";
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(Db(), -20.f);
}

TEST_F(SoundSettingsTest, SwitchAndVolumeComeBackAfterARestart) {
    Build();
    slider->SetValue(0.3f);
    toggle->SetIsOn(false);
    Restart();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(Db(), -80.f);
    toggle->SetIsOn(true);
    // -80 + 80 * 0.3 = -56. The check allows a small error because 0.3 has no exact float form.
    EXPECT_NEAR(Db(), -56.f, 1e-4f);
}

TEST_F(SoundSettingsTest, PausingTheMatchSilencesItAndStopsTheClockUntilResumed) {
    Build();
    // Half volume gives -40 dB, which differs from both silence and the full-volume default, so
    // the level after resuming shows that the slider's value came back.
    slider->SetValue(0.5f);
    GameObject* managers = engine::CreateObject("GameManagers");
    auto* gameplay = engine::AddComponent<GameplayManager>(managers);
    engine::AddComponent<UIEventsToGameEvents>(managers);
    gameplay->m_gameTimer = 60;
    // No spawner is in this scene, so the player's arrival is reported by hand to get the match
    // started.
    gameplay->OnSpawnPlayer(engine::CreateObject("Player"));
    rt.Step(2);
    ASSERT_EQ(GameplayManager::state, GameplayManager::State::Started);
    rt.StepSeconds(1.f);

    ui::UIMessenger::Send(EVENTS::UI_PAUSE_GAME_EVENT);  // the pause button, through the relay
    EXPECT_EQ(GameplayManager::state, GameplayManager::State::Paused);
    EXPECT_FLOAT_EQ(Db(), -80.f);
    // The clock is read once the pause is in force, and two seconds of stepping must not change
    // it.
    const float frozen = gameplay->m_timer->Value();
    rt.StepSeconds(2.f);
    EXPECT_FLOAT_EQ(gameplay->m_timer->Value(), frozen);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MasterVolume"), 0.5f) << "pausing leaves the stored volume alone";

    // The same message resumes a paused match.
    ui::UIMessenger::Send(EVENTS::UI_PAUSE_GAME_EVENT);
    EXPECT_EQ(GameplayManager::state, GameplayManager::State::Started);
    EXPECT_FLOAT_EQ(Db(), -40.f) << "the slider's volume again";
    rt.StepSeconds(1.f);
    // The timer counts down. One second has run since resuming, and the 0.9 leaves room for frame
    // steps that do not add up to exactly one second.
    EXPECT_LT(gameplay->m_timer->Value(), frozen - 0.9f);
}

// ---------------------------------------------------------------- vibration

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* managers = engine::CreateObject("Managers");
        engine::AddComponent<GameplayManager>(managers);
        vibration = engine::AddComponent<VibrationManager>(managers);
        database = engine::AddComponent<DatabaseManager>(managers);  // the shipped database
        engine::AddComponent<UIEventsToGameEvents>(managers);
        rt.Step();
        // Drops anything recorded while the managers started, so the tests see only their own
        // requests.
        Vibrator::ClearRequests();
    }
    // Builds a character whose hits and deaths are watched for vibration. The hit points come
    // first, and the watcher's fields are set while Awake is deferred, so it wakes knowing whom it
    // watches and whether that is a bot.
    TopDownShooter::HitPoint* Character(bool isBot) {
        GameObject* body = engine::CreateObject(isBot ? "Bot" : "Player");
        auto* hp = engine::AddComponent<TopDownShooter::HitPoint>(body);
        Runtime::Get().BeginDeferredAwake();
        auto* watch = engine::AddComponent<PlayerVibrateManager>(body);
        watch->m_hitPoint = Ref<TopDownShooter::HitPoint>(hp);
        watch->m_isBot = isBot;
        Runtime::Get().EndDeferredAwake();
        return hp;
    }
    TestRuntime rt;
    VibrationManager* vibration = nullptr;
    DatabaseManager* database = nullptr;
};

TEST_F(VibrationTest, HitsAndDeathsVibrateForTheDatabaseLengths) {
    // The database's own defaults, then the shipped content (which lets bot hits buzz briefly).
    auto defaults = std::make_shared<Database>();
    std::shared_ptr<Database> shipped = Database::LoadDefault();
    ASSERT_NE(shipped, nullptr);
    // The expected list is compared whole, so an empty one means no request at all, not a request
    // of length 0.
    const struct {
        std::shared_ptr<Database> db;
        bool isBot, death;
        std::vector<int64_t> expected;
    } table[] = {
        {defaults, false, false, {50}},  // the player is hit
        {defaults, false, true, {250}},  // the player dies
        {defaults, true, false, {}},     // a bot hit: length 0, no vibration
        {defaults, true, true, {150}},   // a bot dies
        {shipped, true, false, {shipped->BotHitVibrateForce}},
        {shipped, false, true, {shipped->PlayerDieVibrateForce}},
    };
    for (auto& row : table) {
        SCOPED_TRACE(std::string(row.db == defaults ? "defaults, " : "shipped, ") + (row.isBot ? "bot " : "player ") +
                     (row.death ? "death" : "hit"));
        database->Database = row.db;
        TopDownShooter::HitPoint* hp = Character(row.isBot);
        // Cleared after the character is built, so only the event below counts. Characters of
        // earlier rows are still in the scene, and the exact match also shows that they do not
        // answer for this one.
        Vibrator::ClearRequests();
        if (row.death) hp->OnDie.Invoke("Ace");
        else hp->OnHit.Invoke(12);
        EXPECT_EQ(Vibrator::requests(), row.expected);
    }
}

TEST_F(VibrationTest, ExplosionEffectsVibrateEachTimeTheyAppear) {
    GameObject* effect = engine::CreateObject("Explosion");
    engine::AddComponent<VibrateOnEnable>(effect);
    // The first 100 comes from adding the component to an active object and the second from
    // switching the object on again. Switching it off adds none.
    engine::SetActive(effect, false);
    engine::SetActive(effect, true);  // the pool hands it out again
    EXPECT_EQ(Vibrator::requests(), (std::vector<int64_t>{100, 100}));
}

TEST_F(VibrationTest, TheSwitchTogglesIsStoredEachTimeAndSilencesEveryRequest) {
    TopDownShooter::HitPoint* hp = Character(false);
    const uint64_t saves = PlayerPrefs::saveCount();
    ui::UIMessenger::Send(EVENTS::VibrationOff);
    EXPECT_FALSE(vibration->IsActive.Value());
    EXPECT_EQ(PlayerPrefs::GetInt(EVENTS::ON_CHANGE_VIBRATION_ACTIVITY, -1), 0);
    hp->OnHit.Invoke(5);
    GameObject* effect = engine::CreateObject("Explosion");
    engine::AddComponent<VibrateOnEnable>(effect);
    EXPECT_TRUE(Vibrator::requests().empty()) << "switched off";

    ui::UIMessenger::Send(EVENTS::VibrationOff);  // the name toggles; it does not mean off
    EXPECT_TRUE(vibration->IsActive.Value());
    EXPECT_EQ(PlayerPrefs::GetInt(EVENTS::ON_CHANGE_VIBRATION_ACTIVITY, -1), 1);
    // One save for each toggle. The hits and the effect in between add none.
    EXPECT_EQ(PlayerPrefs::saveCount(), saves + 2);
    hp->OnHit.Invoke(5);
    EXPECT_EQ(Vibrator::requests(), (std::vector<int64_t>{50}));
}

TEST_F(VibrationTest, AStoredOffSwitchHoldsInTheNextRun) {
    const fs::path dir = fs::temp_directory_path() / ("vibration-" + std::to_string(ProcessId()));
    fs::remove_all(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // The setting must be on disk before the restart, since the next run has only the stored value
    // to go by.
    PlayerPrefs::SetInt(EVENTS::ON_CHANGE_VIBRATION_ACTIVITY, 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    rt.Restart();
    // The fixture's own manager belongs to the run that has ended, so a new one is made to read
    // the stored switch.
    auto* manager = engine::AddComponent<VibrationManager>(engine::CreateObject("Vibration"));
    rt.Step();
    EXPECT_FALSE(manager->IsActive.Value());
    // Asks the manager directly, which shows that the switch is checked there and not only by the
    // components that call it.
    manager->Vibrate(80);
    EXPECT_TRUE(Vibrator::requests().empty());
    fs::remove_all(dir);
}

}  // namespace
