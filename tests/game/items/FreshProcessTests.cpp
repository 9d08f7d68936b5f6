/*
 * Checks that process-wide state of the engine and the game does not leak from one test into the
 * next. A table pairs each such state with a function that changes it and one that tells whether
 * it is back at its starting value. The test runs the change under one TestRuntime, lets that
 * runtime end, builds another and asks again, so the reset may happen at the end of the first or
 * at the start of the second. A new process-wide state needs a row here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

#include "support/ProcessId.h"
#include "engine/audio/AudioMixer.h"
#include "engine/camera/CameraInput.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "support/TestRuntime.h"

using namespace engine;
using game::EventHandler;
namespace fs = std::filesystem;

namespace {

int heard = 0;  // what handlers and listeners left by an earlier test would still count

struct ProcessWideState {
    const char* name;
    std::function<void()> dirty;
    // Must return false straight after dirty and true under the next runtime. It may change things
    // itself, as the rows that execute an event or send a message do.
    std::function<bool()> fresh;
};

// Each state as one test leaves it, and as the next test must find it.
const ProcessWideState kStates[] = {
    {"bus handler",
     [] {
         EventHandler::RegisterEvent(
             "FRESH_EVENT", game::EventListener::Function<>(&heard, "counter", std::function<void()>([] { ++heard; })));
     },
     [] { return EventHandler::GlobalHandlerCount("FRESH_EVENT") == 0; }},
    {"bus trace listener",  // the store tests left one pointing into a finished fixture
     [] { EventHandler::SetTraceListener([](const std::string&, bool) { ++heard; }); },
     [] {
         // Compared by difference, since heard keeps counting over the rows and is not set back. A
         // listener still in place raises it here.
         const int before = heard;
         EventHandler::ExecuteEvent("FRESH_EVENT");
         return heard == before;
     }},
    {"UI messenger",
     [] {
         ui::UIMessenger::AddListener([](const std::string&, GameObject*) { ++heard; });
         ui::UIMessenger::Send("FreshEvent");
     },
     [] {
         // Read before the Send below, so that the probe's own message cannot count as history.
         const bool noHistory = ui::UIMessenger::history().empty();
         const int before = heard;
         ui::UIMessenger::Send("FreshEvent");
         return noHistory && heard == before;
     }},
    {"stored settings",
     [] {
         const fs::path dir = fs::temp_directory_path() / ("fresh-process-" + std::to_string(ProcessId()));
         PlayerPrefs::Open(dir);
         PlayerPrefs::SetInt("FreshKey", 1);
         fs::remove_all(dir);
     },
     [] { return !PlayerPrefs::HasKey("FreshKey") && PlayerPrefs::folder().empty(); }},
    {"named asset", [] { AssetRegistry::Register<int>("FreshAsset", std::make_shared<int>(1)); },
     [] { return AssetRegistry::Find<int>("FreshAsset") == nullptr; }},
    {"shipped database",
     [] {
         if (auto db = game::Database::LoadDefault()) db->DefaultPlayerName = "Changed by a test";
     },
     [] {
         // A database that fails to load counts as not fresh, so it fails the test's second check
         // instead of passing unnoticed. The row also relies on LoadDefault giving the changed
         // object back within one runtime.
         auto db = game::Database::LoadDefault();
         return db && db->DefaultPlayerName != "Changed by a test";
     }},
    {"default mixer", [] { AudioMixer::SetDefault(std::make_shared<AudioMixer>("Left over")); },
     [] { return AudioMixer::defaultMixer() == nullptr; }},
    {"scene build list",
     [] {
         SceneManager::SetBuildList({{"Scenes/Left", nullptr}});
     },
     [] { return SceneManager::sceneCountInBuildSettings() == 0; }},
    {"vibration requests", [] { Vibrator::Vibrate(40); }, [] { return Vibrator::requests().empty(); }},
    {"screen size", [] { Screen::SetSize(320, 200); }, [] { return Screen::width() == Screen::kDefaultWidth; }},
    {"camera axis reader", [] { CameraInput::SetAxisReader([](const std::string&) { return 1.f; }); },
     [] { return !CameraInput::HasCustomReader(); }},
    {"quit request", [] { Application::Quit(); }, [] { return !Application::quitRequested(); }},
    {"input backend", [] { Input::SetBackend(std::make_shared<ScriptedInputBackend>()); },
     [] { return Input::backend() == nullptr; }},
    {"random generator", [] { Random::InitState(99); }, [] { return Random::seed() == 1234u; }},
};

TEST(FreshProcess, WhatATestLeavesBehindIsGoneInTheNext) {
    for (const ProcessWideState& state : kStates) {
        SCOPED_TRACE(state.name);
        {
            // The inner scope ends this runtime before the next one is built. A row whose change
            // has no effect stops the whole test, since its later pass would prove nothing.
            TestRuntime earlier;
            state.dirty();
            ASSERT_FALSE(state.fresh()) << "the row does not change its state";
        }
        TestRuntime next;
        EXPECT_TRUE(state.fresh());
    }
}

}  // namespace
