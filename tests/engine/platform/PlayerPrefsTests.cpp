/*
 * Checks the settings store: how values travel between memory and settings.json, and what happens
 * when the file is damaged or cannot be written. PlayerPrefs is used through static calls, so its
 * values outlive a single Open, and tests open the folder again to see what really reached the
 * disk. Saves go through settings.json.tmp, and a folder planted under that name is how the tests
 * make one fail. Damaged files are planted before Open and looked for afterwards under a .corrupt
 * name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "support/ProcessId.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TestRuntime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-" + std::to_string(ProcessId()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed but not made again: Open has to be able to make it, and tests that
        // plant a file first create it themselves.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
    TestRuntime rt;
};

TEST_F(PlayerPrefsTest, RoundTripThroughTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("ON_CHANGE_SOUND_ACTIVITY", 1);
    PlayerPrefs::SetFloat("MasterVolume", 0.25f);
    // Quotes have to be escaped in the file, and the ë takes more than one byte; both must come
    // back unchanged.
    PlayerPrefs::SetString("ON_CHANGE_USERNAME", "Zoë \"the\" Ace");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Drops the values held in memory, so that what is read after the next Open can only come from
    // the file.
    PlayerPrefs::UseMemoryOnly();
    EXPECT_FALSE(PlayerPrefs::HasKey("MasterVolume"));
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // The defaults passed here and below differ from the stored values, so a lost key cannot look
    // like a good read.
    EXPECT_EQ(PlayerPrefs::GetInt("ON_CHANGE_SOUND_ACTIVITY", 0), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MasterVolume", 1.f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("ON_CHANGE_USERNAME"), "Zoë \"the\" Ace");
    // Typed reads: a key of another type, or a missing one, gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("ON_CHANGE_USERNAME", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("nothing", "dflt"), "dflt");
    PlayerPrefs::DeleteKey("MasterVolume");
    EXPECT_FALSE(PlayerPrefs::HasKey("MasterVolume"));
}

TEST_F(PlayerPrefsTest, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetString("DATA", std::string(100000, 'x'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("DATA", "short");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    // The first save was about 100000 characters long; anything left of it would show as a run of
    // x.
    EXPECT_EQ(Read(dir / "settings.json").find("xxxx"), std::string::npos);
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetString("k", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The whole file is compared, not just the one value, so a partly written or reformatted file
    // would be noticed too.
    std::string before = Read(dir / "settings.json");
    // A directory where the temporary file should go makes the write fail.
    fs::create_directory(dir / "settings.json.tmp");
    PlayerPrefs::SetString("k", "new");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Read(dir / "settings.json"), before);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAsideNotOverwritten) {
    fs::create_directories(dir);
    // The second round finds the name .corrupt already taken and has to choose .corrupt.1. It also
    // plants the broken text over the good file that the first round saved.
    for (int round = 0; round < 2; ++round) {
        { std::ofstream(dir / "settings.json") << "{ \"DATA\": broken"; }
        // Made anew in each round, so the count of one warning is for this Open alone.
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(dir));
        EXPECT_FALSE(PlayerPrefs::HasKey("DATA")) << "starts from defaults";
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        PlayerPrefs::SetInt("fresh", 1);
        // Saving works again right away, because the damaged file has been moved out of the way.
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    EXPECT_EQ(Read(dir / "settings.json.corrupt"), "{ \"DATA\": broken");
    EXPECT_EQ(Read(dir / "settings.json.corrupt.1"), "{ \"DATA\": broken") << "an earlier copy is never overwritten";
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

// Every kind of file that cannot be read is moved aside byte for byte and the
// game starts from defaults (a settings file must never lock the player out).
TEST_F(PlayerPrefsTest, UnreadableFilesOfEveryKindAreMovedAside) {
    struct Case {
        const char* what;
        std::string text;
    };
    // A parser that calls itself for each level could run out of stack on this, so the depth has
    // to be refused before it gets that far.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Starts as an object, so looking at the outermost kind alone would not refuse it.
    const std::string deepInObject = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Well-formed JSON of a little over 9 MiB, so its size is the one thing to object to.
    const std::string huge = "{\"DATA\":\"" + std::string(9u << 20, 'x') + "\"}";
    const Case cases[] = {
        {"nested 100000 deep", deep},
        {"nested 100000 deep inside the object", deepInObject},
        {"a list, not an object", "[1,2]"},
        {"larger than the limit", huge},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case so that the copy gets the plain name .corrupt and not a numbered
        // one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        { std::ofstream(dir / "settings.json", std::ios::binary) << c.text; }
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(dir));
        EXPECT_FALSE(PlayerPrefs::HasKey("DATA"));
        EXPECT_EQ(Read(dir / "settings.json.corrupt"), c.text);
        PlayerPrefs::SetInt("fresh", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        ASSERT_TRUE(PlayerPrefs::Open(dir)) << "the next start reads the new file";
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, NestingWithinTheLimitAndBracketsInTextStillRead) {
    fs::create_directories(dir);
    { std::ofstream(dir / "settings.json") << "{\"DATA\":\"" << std::string(500, '[') << "\",\"n\":[[[[1]]]]}"; }
    // The 500 brackets are inside a string and open nothing; the real nesting is the object and
    // four lists. A depth check that counted brackets in text would refuse this file.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetString("DATA"), std::string(500, '['));
}

TEST_F(PlayerPrefsTest, TemporaryFileLeftByAKilledSaveIsCleanedAtTheNextStart) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetString("k", "whole");
    ASSERT_TRUE(PlayerPrefs::Save());
    { std::ofstream(dir / "settings.json.tmp") << "{\"k\": \"half-writ"; }
    // Open takes the values from the finished file and deletes the half-written one, whose content
    // is never used.
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "whole");
}

TEST_F(PlayerPrefsTest, WritableCheckRefusesFilesAndPlacesThatCannotHoldSettings) {
    fs::create_directories(dir);
    { std::ofstream(dir / "a-file") << "x"; }
    std::string why;
    // The check makes the missing folders, parents included, and leaves them there empty.
    EXPECT_TRUE(PlayerPrefs::CheckWritable(dir / "new" / "folder", &why)) << why;
    EXPECT_TRUE(fs::is_empty(dir / "new" / "folder")) << "the probe leaves nothing behind";
    EXPECT_FALSE(PlayerPrefs::CheckWritable(dir / "a-file", &why));
    EXPECT_FALSE(why.empty());
    // The kernel lets nobody make a folder in /proc, so this fails even for root, whom ordinary
    // permissions would not stop.
    EXPECT_FALSE(PlayerPrefs::CheckWritable("/proc/topdown-settings", &why));
    // A path that goes through a file cannot be made into a folder.
    EXPECT_FALSE(PlayerPrefs::CheckWritable(dir / "a-file" / "below", &why));
}

TEST_F(PlayerPrefsTest, StopSavingKeepsWhatWasReadAndNeverWrites) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetString("k", "old");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string before = Read(dir / "settings.json");
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Comes after Open, so the stored values are loaded and only later writes are held back.
    PlayerPrefs::StopSaving();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "old");
    PlayerPrefs::SetString("k", "new");
    // Reports success although nothing is written, so callers do not take the stopped state for a
    // failed save.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Read(dir / "settings.json"), before);
}

TEST_F(PlayerPrefsTest, ValueTextShowsAValueOfAnyKind) {
    fs::create_directories(dir);
    { std::ofstream(dir / "settings.json") << R"({"DATA":{"m_items":[1]},"n":5})"; }
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // An object comes back as compact JSON text, a number as its digits, and a missing key as an
    // empty text.
    EXPECT_EQ(PlayerPrefs::GetValueText("DATA"), R"({"m_items":[1]})");
    EXPECT_EQ(PlayerPrefs::GetValueText("n"), "5");
    EXPECT_EQ(PlayerPrefs::GetValueText("missing"), "");
}

// Bytes that are not UTF-8 (a damaged disk, a foreign editor) pass the JSON
// parser but would make every later save throw: they read as replacement
// characters and the rest of the file is kept.
TEST_F(PlayerPrefsTest, BytesThatAreNotUtf8ReadAsReplacementsAndSaveAgain) {
    fs::create_directories(dir);
    {
        std::ofstream(dir / "settings.json", std::ios::binary)
            << "{\"na\xde=me\": \"Zo\xc3\", \"k\": 3, \"ok\": \"\xc3\xa9\"}";
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    // Keys are mended like values. Each stray byte becomes U+FFFD, the bytes EF BF BD, and the
    // character after it is kept.
    EXPECT_EQ(PlayerPrefs::GetString("na\xEF\xBF\xBD=me"), "Zo\xEF\xBF\xBD");
    EXPECT_EQ(PlayerPrefs::GetString("ok"), "\xc3\xa9") << "well-formed text is untouched";
    // Bad bytes can also come in through a setter, without passing the file reader, and the save
    // has to cope with them too.
    PlayerPrefs::SetString("typed", std::string("\xff\xfe", 2));
    EXPECT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
}

// A failed save says why, keeps every value in memory, and the next save
// that can write writes them all.
TEST_F(PlayerPrefsTest, AFailedSaveSaysWhyAndTheNextOneWritesWhatWasKept) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    fs::create_directory(dir / "settings.json.tmp");
    PlayerPrefs::SetString("k", "kept");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    // Both attempts count, though they failed for the same reason and no value changed between
    // them.
    EXPECT_EQ(PlayerPrefs::failedSaveCount(), 2u);
    EXPECT_NE(PlayerPrefs::saveError().find("settings.json.tmp: Is a directory"), std::string::npos)
        << PlayerPrefs::saveError();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "kept");
    fs::remove(dir / "settings.json.tmp");
    // No value is set again after the failures, so this save has to write what was still waiting;
    // its success also clears the error text.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::saveError(), "");
    EXPECT_NE(Read(dir / "settings.json").find("kept"), std::string::npos);
}

// The settings hold the profile: nobody but the player reads them, whatever the umask.
TEST_F(PlayerPrefsTest, TheFolderTheGameMakesAndTheSettingsAreTheOwnersOnly) {
    // With a umask of 0 the system takes nothing away from the requested modes, so 0700 and 0600
    // must be asked for by the code itself. The umask belongs to the process and is put back at
    // the end.
    const mode_t oldMask = ::umask(0);
    auto mode = [](const fs::path& p) {
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 0777u : 0u;
    };
    ASSERT_TRUE(PlayerPrefs::CheckWritable(dir));
    EXPECT_EQ(mode(dir), 0700u);
    // Both CheckWritable and Open can be the one that makes the folder, so it is removed to try
    // the second way.
    fs::remove_all(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(mode(dir), 0700u);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(mode(dir / "settings.json"), 0600u);
    fs::permissions(dir / "settings.json", fs::perms(0644));
    // Saves without a changed value, and the file still has to end up with the narrow mode.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(mode(dir / "settings.json"), 0600u) << "a file left readable by an older save is closed again";
    ::umask(oldMask);
}

// A replay plays from the recorded settings and never writes a file.
TEST_F(PlayerPrefsTest, RecordedSettingsPlayFromMemory) {
    ASSERT_TRUE(PlayerPrefs::OpenInMemory(R"({"ON_CHANGE_USERNAME": "Rec", "MasterVolume": 0.5})"));
    EXPECT_EQ(PlayerPrefs::GetString("ON_CHANGE_USERNAME"), "Rec");
    // An empty path stands for settings without a place on disk; Save then succeeds with nothing
    // to write.
    EXPECT_EQ(PlayerPrefs::folder(), fs::path());
    EXPECT_TRUE(PlayerPrefs::Save());
    std::string why;
    // Valid JSON, but a list has no keys to read settings from, so it is refused like broken text.
    EXPECT_FALSE(PlayerPrefs::OpenInMemory("[1, 2]", &why));
    EXPECT_FALSE(PlayerPrefs::OpenInMemory("{broken", &why));
    EXPECT_NE(why, "");
    EXPECT_FALSE(PlayerPrefs::HasKey("ON_CHANGE_USERNAME")) << "damaged text leaves nothing of the last one";
}

}  // namespace
