// The program as a player starts it, around the data folder: what a recording
// carries, what a replay leaves behind, which files the program may write, and
// what a failed write does to the exit code.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "support/ProcessId.h"

using app::testing::ProgramRun;
using app::testing::RunProgram;
namespace fs = std::filesystem;

namespace {

// Gives only the nine permission bits, without the file type. A path that cannot be examined gives
// 0, so a missing file fails a comparison with 0600 or 0644 instead of matching it.
unsigned Mode(const fs::path& p) {
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 0777u : 0u;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes two lowercase digits per byte, high half first, so the byte 0x4b becomes "4b". The loop
// variable is unsigned because a plain char above 127 could be negative and index before the
// digits.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

// The end-of-match table, from "Rank" to the blank line after it.
std::string Ranking(const std::string& output) {
    // Without a blank line after the table, the second find gives npos; npos - start still exceeds
    // what is left, so substr runs to the end of the output.
    const size_t start = output.find("Rank ");
    return start == std::string::npos ? "" : output.substr(start, output.find("\n\n", start) - start);
}

// Gives each test its own folder tree: data holds a profile with a known name, tmp stays empty so
// that anything a program run drops there shows. Tests put their outputs directly under root,
// outside the data folder.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        root = fs::temp_directory_path() / ("data-folder-" + std::to_string(ProcessId()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "tmp");
        data = root / "data";
        fs::create_directories(data);
        { std::ofstream(data / "settings.json") << R"({"ON_CHANGE_USERNAME": "Keeper"})"; }
        // Child processes inherit the umask, so a fixed 022 makes the expected modes independent
        // of the caller's shell: a file created with 0666 ends as 0644, and 0600 or 0700 can only
        // come from the program's own choice.
        oldMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask);
        fs::remove_all(root);
    }
    // The leading space lets callers append this straight after their last argument.
    std::string DataArg() const { return " --data-dir " + data.string(); }
    fs::path root, data;
    mode_t oldMask = 0;
};

const std::string kStorageKeys =
    R"({"key": "c2VjcmV0LXN0b3JhZ2Uta2V5LTAxMjM0NTY3ODlhYmM=", "iv": "c2VjcmV0LWl2LTAxMjM0NQ=="})";
const std::string kAttributionKey = "SECRETATTRIBUTIONKEY0123456789AB";

// A recording holds what a replay needs and no key, only the player reads
// it, and the replay from it plays the same match without a scratch folder.
TEST_F(DataFolderTest, ARecordingCarriesTheProfileButNoKeyAndOnlyThePlayerReadsIt) {
    { std::ofstream(data / "storage-keys.json") << kStorageKeys; }
    { std::ofstream(data / "attribution-key.txt") << kAttributionKey; }
    const fs::path recording = root / "match.rec";
    ProgramRun recorded =
        RunProgram("--headless --seed 7 --bots 3 --match-seconds 20 --record " + recording.string() + DataArg());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string text = Read(recording);
    // The third entry is the beginning that both values in kStorageKeys share, so a key copied
    // without its surrounding JSON is found too.
    for (const std::string& secret : {kStorageKeys, kAttributionKey, std::string("c2VjcmV0")}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << "a key in the recording: " << secret;
        // The header stores profile files as hex, where a search for the plain text would miss a
        // key.
        EXPECT_EQ(text.find(Hex(secret)), std::string::npos) << "a key in the recording, in hex: " << secret;
    }
    // The header is the first line of the recording; the frames follow it.
    const nlohmann::json header = nlohmann::json::parse(text.substr(0, text.find('\n')));
    ASSERT_TRUE(header.contains("profile"));
    EXPECT_EQ(header["profile"].size(), 1u) << header["profile"].dump();
    EXPECT_TRUE(header["profile"].contains("settings.json"));
    const nlohmann::json content = header.value("content", nlohmann::json::object());
    // Reading through value() with defaults turns a missing field into an empty string, which
    // fails the size check instead of throwing.
    EXPECT_EQ(content.value("database.json", std::string()).size(), 16u) << "a digest of the content";
    EXPECT_EQ(Mode(recording), 0600u);
    EXPECT_EQ(Mode(data / "settings.json"), 0600u) << "the profile the match saved";

    // Taken after the recording run, because that match saves the profile itself; the replay is
    // measured against this state, not against the text SetUp wrote.
    const std::string settingsAfterRecording = Read(data / "settings.json");
    // Not created here: the program has to make this folder, and with umask 022 a plain 0777
    // request would end as 0755, not the 0700 expected below.
    const fs::path fresh = root / "fresh";
    // A custom prefix replaces the default one, so the time limit is repeated beside TMPDIR.
    ProgramRun replayed = RunProgram("--headless --replay " + recording.string() + " --data-dir " + fresh.string(),
                                     "TMPDIR=" + (root / "tmp").string() + " timeout 60");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    // Ranking gives "" when there is no table, so without this check two runs that print none
    // would compare as equal.
    EXPECT_NE(Ranking(recorded.output), "");
    EXPECT_EQ(Ranking(replayed.output), Ranking(recorded.output));
    // The fresh folder has no settings, so this name can only have come out of the recording.
    EXPECT_NE(replayed.output.find("Player Keeper"), std::string::npos) << "the recorded profile played";
    EXPECT_TRUE(fs::is_empty(root / "tmp")) << "a replay needs no scratch folder";
    EXPECT_EQ(Mode(fresh), 0700u) << "a data folder the game makes is the player's alone";
    EXPECT_TRUE(fs::is_empty(fresh)) << "a replay writes no profile";
    EXPECT_EQ(Read(data / "settings.json"), settingsAfterRecording);
}

// Killed halfway, a replay leaves nothing in the temporary folder either.
TEST_F(DataFolderTest, AReplayKilledHalfwayLeavesNothingBehind) {
    const fs::path recording = root / "long.rec";
    // No bots: the player lives through the whole match, and its replay takes a while.
    ProgramRun recorded =
        RunProgram("--headless --seed 5 --bots 0 --match-seconds 600 --record " + recording.string() + DataArg());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // SIGKILL cannot be caught, so no cleanup code gets a chance to run; a scratch folder made at
    // the start would still be there.
    ProgramRun killed = RunProgram("--headless --replay " + recording.string() + DataArg(),
                                   "TMPDIR=" + (root / "tmp").string() + " timeout -s KILL 0.3");
    // 128 + 9 = 137. A replay that finished within 0.3 s would give its own exit code, so this
    // also proves that the kill landed while the program was running.
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL) << "killed while replaying\n" << killed.output;
    EXPECT_TRUE(fs::is_empty(root / "tmp"));
}

// Every output pointed at the data folder, however the path gets there, is
// refused before the match; the profile is untouched.
TEST_F(DataFolderTest, OutputsThatLeadIntoTheDataFolderAreRefusedBeforeTheMatch) {
    fs::create_directories(data / "sub");
    fs::create_symlink(data / "settings.json", root / "link.json");
    // The target does not exist yet; writing through this link would create new-file.json inside
    // the data folder.
    fs::create_symlink(data / "new-file.json", root / "dangling.json");
    // A hard link has no target path to resolve: the name lies outside the data folder but is the
    // same file as settings.json, so comparing paths alone cannot reveal it.
    fs::create_hard_link(data / "settings.json", root / "hard.json");
    const std::string before = Read(data / "settings.json");
    const std::string d = data.string();
    struct Case {
        std::string args, says;
    };
    // The first eight cases reach the data folder by direct paths, "..", links or an output
    // folder. The last two do not lead there, but are refused at the same early point for a
    // missing parent and for naming a folder.
    const Case cases[] = {
        {"--headless --result " + d + "/settings.json", "--result: \"" + d},
        {"--headless --record " + d + "/sub/../settings.json", "--record: "},
        {"--headless --result " + d + "/another.json", "into the data folder"},
        {"--headless --result " + (root / "link.json").string(), "into the data folder"},
        {"--headless --result " + (root / "dangling.json").string(), "into the data folder"},
        {"--headless --result " + (root / "hard.json").string(), "into the data folder"},
        {"--screenshot " + d + "/shot.png --frames 1", "--screenshot: "},
        {"--batch 1 --out " + d + "/sub", "--out: "},
        {"--headless --result " + (root / "no-such-folder" / "r.json").string(), "does not exist"},
        {"--headless --result " + root.string(), "is a folder"},
    };
    for (const Case& c : cases) {
        // Each case runs with the data folder spelled plainly and through "sub/..", 20 runs in
        // all, so the refusal cannot depend on both paths being written alike.
        for (const std::string& dataArg : {DataArg(), " --data-dir " + d + "/sub/.."}) {
            ProgramRun run = RunProgram(c.args + " --match-seconds 1" + dataArg);
            EXPECT_EQ(run.exitCode, 2) << c.args << dataArg << "\n" << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
            EXPECT_EQ(run.output.find("scene Boot loaded"), std::string::npos) << "a match started: " << c.args;
        }
    }
    EXPECT_EQ(Read(data / "settings.json"), before);
    EXPECT_FALSE(fs::exists(data / "new-file.json"));
}

// A save that fails fails the headless run, said once at the end; the
// match itself still plays to its end.
TEST_F(DataFolderTest, FailedSavesFailTheHeadlessRun) {
    // A folder sitting on the temporary name makes opening it for writing fail even for root, whom
    // permission bits would not stop.
    fs::create_directory(data / "settings.json.tmp");
    ProgramRun run = RunProgram("--headless --seed 1 --bots 2 --match-seconds 3" + DataArg());
    EXPECT_NE(run.exitCode, 0) << run.output;
    const std::string told = "topdown: Could not save: ";
    const size_t at = run.output.find(told);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Searching from the message's position ties the reason to that message, not to earlier
    // output; the next check starts one character further on to look for a second message.
    EXPECT_NE(run.output.find("settings.json.tmp: Is a directory", at), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(told, at + 1), std::string::npos) << "told once";
    EXPECT_NE(run.output.find("Simulated "), std::string::npos) << "the match was played";
    // The failure comes before the real file is replaced, so the old profile survives byte for
    // byte.
    EXPECT_EQ(Read(data / "settings.json"), R"({"ON_CHANGE_USERNAME": "Keeper"})");
}

// A picture or a result that cannot be written fails the run; a written
// one is whole, follows the umask and leaves no temporary file.
TEST_F(DataFolderTest, OutputsThatCannotBeWrittenFailTheRun) {
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen timeout 60";
    const fs::path out = root / "out";
    fs::create_directories(out);
    ProgramRun shot = RunProgram("--screenshot " + (out / "shot.png").string() + " --frames 2" + DataArg(), offscreen);
    // Only a failure that mentions OpenGL skips the test; one for another reason goes on to the
    // assertion below and fails.
    if (shot.exitCode != 0 && shot.output.find("OpenGL") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context here: " << shot.output;
    ASSERT_EQ(shot.exitCode, 0) << shot.output;
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(Read(out / "shot.png").substr(1, 3), "PNG");
    EXPECT_EQ(Mode(out / "shot.png"), 0644u);
    ProgramRun result =
        RunProgram("--headless --seed 2 --bots 1 --match-seconds 2 --result " + (out / "r.json").string() + DataArg());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Mode(out / "r.json"), 0644u);
    // Exactly shot.png and r.json; a leftover temporary file would make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), {}), 2) << "no temporary files";

    struct Case {
        std::string args, prefix, says;
    };
    // /dev/full opens normally and refuses the data with "no space left", so these cases reach
    // errors that appear on writing or flushing, not on opening.
    const Case failing[] = {
        {"--screenshot /dev/full --frames 2", offscreen, "No space left on device"},
        {"--headless --seed 2 --bots 1 --match-seconds 2 --result /dev/full", "timeout 60", "No space left on device"},
        {"--headless --seed 2 --bots 1 --match-seconds 2 --record /dev/full", "timeout 60", "recording /dev/full"},
    };
    for (const Case& c : failing) {
        ProgramRun run = RunProgram(c.args + DataArg(), c.prefix);
        EXPECT_NE(run.exitCode, 0) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

}  // namespace
