/*
 * Checks when PlayerPrefs asks WebStorage for a flush, and that the web page and the C++ code name
 * the same data folder. WebStorage keeps a running count of requests, so most checks read it
 * before an action and compare the difference afterwards. The fixture gives each test a folder
 * path of its own, absent at the start and removed at the end. The last test reads the page's
 * script as plain text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

#include "support/ProcessId.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebStorage.h"
#include "support/TestRuntime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// In a browser a write reaches IndexedDB only through WebStorage::Flush, so
// each settings write that changed the data folder asks for exactly one, and
// nothing else does.
class SettingsFlushTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart. Removing the folder first clears what an interrupted run with the same id may
        // have left.
        dir = fs::temp_directory_path() / ("flush-" + std::to_string(ProcessId()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    TestRuntime rt;
};

TEST_F(SettingsFlushTest, EachSaveThatWroteTheFolderFlushesItOnceAndNoOtherDoes) {
    const struct {
        const char* what;
        // Brings PlayerPrefs and the folder into the state to test; saved is then the result Save
        // must give and flushes the rise in the request count.
        std::function<void(const fs::path&)> prepare;
        bool saved;
        uint64_t flushes;
    } cases[] = {
        {"a save to the folder", [](const fs::path& d) { PlayerPrefs::Open(d); }, true, 1},
        {"the folder gone before the save",
         [](const fs::path& d) {
             // Open comes first so that PlayerPrefs already works on the folder when it
             // disappears.
             PlayerPrefs::Open(d);
             fs::remove_all(d);
         },
         false, 0},
        {"the file cannot be replaced (a folder holds its name)",
         [](const fs::path& d) {
             PlayerPrefs::Open(d);
             // A file cannot be renamed over a directory, and the inner x also keeps that
             // directory from being empty.
             fs::create_directories(d / "settings.json" / "x");
         },
         false, 0},
        {"settings kept in memory only", [](const fs::path&) { PlayerPrefs::UseMemoryOnly(); }, true, 0},
        {"playing without saving",
         [](const fs::path& d) {
             PlayerPrefs::Open(d);
             // Save still answers true here, as it does with memory-only settings, so a true
             // result does not by itself mean that a flush was requested.
             PlayerPrefs::StopSaving();
         },
         true, 0},
    };
    for (const auto& c : cases) {
        // Without this, the directory standing in for settings.json in the third case would still
        // be there for the later ones.
        fs::remove_all(dir);
        c.prepare(dir);
        const uint64_t before = WebStorage::flushRequests();
        PlayerPrefs::SetString("ON_CHANGE_USERNAME", "Ace");
        EXPECT_EQ(PlayerPrefs::Save(), c.saved) << c.what;
        EXPECT_EQ(WebStorage::flushRequests() - before, c.flushes) << c.what;
    }
}

TEST_F(SettingsFlushTest, OpeningFlushesOnlyWhenItHadToTidyTheFolder) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // This is the count itself and not a difference, so it relies on the count being zero when the
    // test begins.
    EXPECT_EQ(WebStorage::flushRequests(), 0u) << "a new folder: nothing changed on the device yet";
    { std::ofstream(dir / "settings.json") << "{ not json"; }
    // The stream above has a block of its own so that its text is written and the file closed
    // before Open reads it.
    uint64_t before = WebStorage::flushRequests();
    EXPECT_FALSE(PlayerPrefs::Open(dir));
    EXPECT_EQ(WebStorage::flushRequests() - before, 1u) << "the unreadable file was moved aside";
    { std::ofstream(dir / "settings.json.tmp") << "{}"; }
    before = WebStorage::flushRequests();
    // Open succeeds this time because the unreadable settings.json is no longer in its place; only
    // the leftover temporary file needs tidying.
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(WebStorage::flushRequests() - before, 1u) << "the cut-short save was removed";
}

TEST(WebStorage, ThePagesStorageScriptMountsTheFolderTheBrowserBuildSavesIn) {
    // Tests run from the source tree: web/storage.js names its mount point once.
    std::ifstream in("web/storage.js");
    ASSERT_TRUE(in) << "web/storage.js not found from " << fs::current_path();
    std::string script((std::istreambuf_iterator<char>(in)), {});
    // The search is for literal text, so the script's spacing and single quotes matter:
    // reformatting that declaration fails the test even if the folder stays the same.
    EXPECT_NE(script.find(std::string("var FOLDER = '") + WebStorage::kDataFolder + "';"), std::string::npos);
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(DefaultDataFolder(), fs::path(WebStorage::kDataFolder)) << "the browser saves in the mounted folder";
#else
    EXPECT_NE(DefaultDataFolder(), fs::path(WebStorage::kDataFolder)) << "natively the desktop's folder";
#endif
}

}  // namespace
