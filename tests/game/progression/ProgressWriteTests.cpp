#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/platform/PlayerPrefs.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/SafetyStorage.h"
#include "game/progression/StorageKeys.h"
#include "support/game/ProgressionFixture.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

unsigned Mode(const fs::path& p) {
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 0777u : 0u;
}

class ProgressWriteTest : public game::testing::ProgressionTest {
protected:
    void SetUp() override { UseSoldierInPrivateFolder("progress-write"); }
};

// A save that cannot write says so to its caller, and the profile waits in
// memory for the next save, which writes all of it.
TEST_F(ProgressWriteTest, AFailedSaveReturnsFalseAndTheNextOneWritesTheWholeProfile) {
    game::DatabaseManager* manager = NewManager();
    ASSERT_TRUE(manager->Save());
    fs::create_directory(dir / "settings.json.tmp");
    manager->AddExperience(game::ExperienceType::Bot, 40);
    EXPECT_FALSE(manager->Save());
    fs::remove(dir / "settings.json.tmp");
    ASSERT_TRUE(manager->Save());
    PlayerPrefs::UseMemoryOnly();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FLOAT_EQ(NewManager("Again")->PlayerData().GetExperience(game::ExperienceType::Bot), 40.f);
}

// Whatever the umask: the copy of an unreadable profile and the encrypted
// item storage (file and folder) are the player's alone.
TEST_F(ProgressWriteTest, WhatTheProgressWritesIsTheOwnersOnly) {
    const mode_t oldMask = ::umask(0);
    PlayerPrefs::SetString("DATA", "not json at all");
    NewManager();
    ASSERT_TRUE(fs::exists(dir / "DATA.unreadable"));
    EXPECT_EQ(Mode(dir / "DATA.unreadable"), 0600u);

    std::optional<game::StorageKeys> keys =
        game::StorageKeys::FromBase64("MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWY=", "MDEyMzQ1Njc4OWFiY2RlZg==");
    ASSERT_TRUE(keys);
    game::SafetyStorage storage(dir / "ItemStorage", dir / "ItemStorage" / "box", keys);
    ASSERT_TRUE(storage.TrySaveBytes("three items"));
    EXPECT_EQ(Mode(dir / "ItemStorage"), 0700u);
    EXPECT_EQ(Mode(dir / "ItemStorage" / "box"), 0600u);
    ::umask(oldMask);
}

}  // namespace
