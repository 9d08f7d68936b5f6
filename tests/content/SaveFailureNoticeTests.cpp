#include <gtest/gtest.h>

#include "content/hud/SaveFailureNotice.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SceneManager.h"
#include "engine/ui/Text.h"
#include "support/ProcessId.h"
#include "support/TestRuntime.h"

namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

// A save that fails puts its reason on screen once: not every frame, not on
// every save that fails the same way, and a new kind of failure is told too.
// The notice outlives the scene loads of the run.
TEST(SaveFailureNoticeTest, EachKindOfFailureIsToldOnceOverEveryScene) {
    TestRuntime rt(0.1f);
    const fs::path dir = fs::temp_directory_path() / ("save-notice-" + std::to_string(ProcessId()));
    fs::remove_all(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    content::SaveFailureNotice* notice = content::SaveFailureNotice::Create();
    engine::GameObject* line = notice->plate.get();
    ASSERT_NE(line, nullptr);
    rt.Step(3);
    EXPECT_FALSE(engine::ActiveSelf(line)) << "nothing to tell while saves work";
    ASSERT_TRUE(PlayerPrefs::Save());
    rt.Step();
    EXPECT_FALSE(engine::ActiveSelf(line));

    fs::create_directory(dir / "settings.json.tmp");
    EXPECT_FALSE(PlayerPrefs::Save());
    rt.Step();
    ASSERT_TRUE(engine::ActiveSelf(line));
    EXPECT_EQ(notice->message(), "Could not save: cannot create settings.json.tmp: Is a directory")
        << "the reason, without the folder's long path";
    rt.StepSeconds(notice->showSeconds + 0.5f);
    EXPECT_FALSE(engine::ActiveSelf(line)) << "the line goes away by itself";
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(PlayerPrefs::Save());
        rt.Step();
    }
    EXPECT_FALSE(engine::ActiveSelf(line)) << "the same failure again is not told again";

    // Another kind, in another scene: the folder itself is gone.
    engine::SceneManager::SetBuildList({{"Scenes/Other", [](engine::SceneBuild&) {}}});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    rt.Step(2);
    fs::remove_all(dir);
    EXPECT_FALSE(PlayerPrefs::Save());
    rt.Step();
    EXPECT_TRUE(engine::ActiveSelf(line));
    EXPECT_EQ(notice->message(), "Could not save: cannot create settings.json.tmp: No such file or directory");
    EXPECT_EQ(engine::FindObjectOfType<content::SaveFailureNotice>(), notice);
    fs::remove_all(dir);
}

}  // namespace
