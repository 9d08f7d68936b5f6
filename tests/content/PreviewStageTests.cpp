/*
 * Loads each preview stage by name in its own TestRuntime, checks that the stage became the active
 * scene, then taps Escape through a scripted input backend and expects the application to have
 * been asked to quit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/Scenes.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/SceneManager.h"
#include "support/TestRuntime.h"

namespace {

// The preview stages have no menu to go back to: Escape closes the program.
TEST(PreviewStages, EscapeClosesEach) {
    for (const char* stage : {"EffectsPreview", "CharacterPreview"}) {
        SCOPED_TRACE(stage);
        TestRuntime rt;
        auto input = std::make_shared<engine::ScriptedInputBackend>();
        engine::Input::SetBackend(input);
        content::RegisterScenes();
        engine::SceneManager::LoadScene(stage);
        rt.Step(10);
        ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), stage);
        // Without this check, a quit request made before the tap would let the last expectation
        // pass.
        EXPECT_FALSE(engine::Application::quitRequested());
        input->TapKey(engine::KeyCode::Escape);
        rt.Step(2);
        EXPECT_TRUE(engine::Application::quitRequested());
    }
}

}  // namespace
