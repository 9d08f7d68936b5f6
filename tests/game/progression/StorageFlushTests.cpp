#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebStorage.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/SafetyStorage.h"
#include "game/progression/StorageKeys.h"
#include "support/game/ProgressionFixture.h"

using engine::PlayerPrefs;
using engine::WebStorage;
namespace fs = std::filesystem;

namespace {

// Every writer of the data folder asks for a flush to the browser's storage
// after a write that succeeded, and only then.
class ProgressFlushTest : public game::testing::ProgressionTest {
protected:
    void SetUp() override { UseSoldierInPrivateFolder("progress-flush"); }
    // Flushes asked for while `write` runs.
    template <class F>
    static uint64_t FlushesDuring(F&& write) {
        const uint64_t before = WebStorage::flushRequests();
        write();
        return WebStorage::flushRequests() - before;
    }
    // Flushes asked for, less the settings saves made, while `write` runs.
    template <class F>
    static int64_t FlushesBeyondSaves(F&& write) {
        const uint64_t saves = PlayerPrefs::saveCount();
        const uint64_t flushes = FlushesDuring(write);
        EXPECT_GT(PlayerPrefs::saveCount(), saves) << "it saved the settings";
        return int64_t(flushes) - int64_t(PlayerPrefs::saveCount() - saves);
    }
};

TEST_F(ProgressFlushTest, EachSaveOfTheProfileFlushesOnceAndAFailedOneNot) {
    game::DatabaseManager* manager = NewManager();
    EXPECT_EQ(FlushesDuring([&] { manager->Save(); }), 1u);
    EXPECT_EQ(FlushesBeyondSaves([&] { manager->ChangePlayerName("Ace"); }), 0);
    EXPECT_EQ(FlushesBeyondSaves([&] { manager->AddExperience(game::ExperienceType::Account, 10); }), 0);
    fs::remove_all(dir);  // the folder went away under the game
    EXPECT_EQ(FlushesDuring([&] { manager->Save(); }), 0u);
}

TEST_F(ProgressFlushTest, AnUnreadableProfileKeptAsideIsFlushed) {
    PlayerPrefs::SetString("DATA", "not json at all");
    EXPECT_EQ(FlushesBeyondSaves([&] { NewManager(); }), 1) << "the copy beside the saves";
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir))
        kept = kept || entry.path().filename().string().rfind("DATA.unreadable", 0) == 0;
    EXPECT_TRUE(kept);
}

TEST_F(ProgressFlushTest, EncryptedStorageFlushesAfterACompleteSaveOnly) {
    // Test keys only (32 and 16 bytes).
    std::optional<game::StorageKeys> keys =
        game::StorageKeys::FromBase64("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=", "ZmVkY2JhOTg3NjU0MzIxMA==");
    ASSERT_TRUE(keys);
    const fs::path folder = dir / "ItemStorage";
    game::SafetyStorage storage(folder, folder / "loadout", keys);
    EXPECT_EQ(FlushesDuring([&] { EXPECT_TRUE(storage.TrySaveBytes("pistol")); }), 1u);
    // The temporary file cannot be made: the old file stays and nothing is flushed.
    fs::create_directories(storage.temporaryPath());
    EXPECT_EQ(FlushesDuring([&] { EXPECT_FALSE(storage.TrySaveBytes("rifle")); }), 0u);
    game::SafetyStorage keyless(folder, folder / "other", std::nullopt);
    EXPECT_EQ(FlushesDuring([&] { EXPECT_FALSE(keyless.TrySaveBytes("pistol")); }), 0u);
}

}  // namespace
