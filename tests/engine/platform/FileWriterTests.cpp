/*
 * Checks that files are replaced whole, with the right access, and that a failed write leaves the
 * old content in place. Each test works in its own folder, whose entries are counted to catch
 * temporary files left behind. Real operating system refusals are provoked: a full device, a
 * folder in the way, a missing parent and a file size limit. The umask and the size limit belong
 * to the whole process, so the tests put them back.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/platform/FileWriter.h"
#include "support/ProcessId.h"

using engine::FileWriter;
namespace fs = std::filesystem;

namespace {

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs that go on side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("file-writer-" + std::to_string(ProcessId()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Gives 0 when the file cannot be looked up, which matches none of the expected modes. The
    // mask drops the file type bits.
    static unsigned Mode(const fs::path& p) {
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? info.st_mode & 0777u : 0u;
    }
    // Counts files and folders directly in the test's folder, without going into them.
    size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

// Makes writes past `bytes` fail (EFBIG) for the scope: a disk that fills up
// in the middle of a file.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        // By default this signal ends the process. Ignored, it lets the write return an error that
        // can be reported.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cut = old;
        // Only the soft limit is lowered. Lowering the hard one as well could not be undone
        // without privileges.
        cut.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &cut);
    }
    // The limit is lifted before the signal's handler comes back, so the default action cannot
    // strike in between.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

TEST_F(FileWriterTest, WritesWholeFilesWithTheAccessAskedFor) {
    struct Case {
        FileWriter::Access access;
        mode_t umask;
        // UserDefault is 0666 without the umask's bits: 027 leaves 0640. OwnerOnly is 0600 even
        // when the umask is 0 and would allow more.
        unsigned mode;
    };
    // The umask as it is at each write: a player's shell may change it between runs of a tool.
    const Case cases[] = {
        {FileWriter::Access::OwnerOnly, 0, 0600u},     {FileWriter::Access::OwnerOnly, 022, 0600u},
        {FileWriter::Access::UserDefault, 022, 0644u}, {FileWriter::Access::UserDefault, 027, 0640u},
        {FileWriter::Access::UserDefault, 077, 0600u},
    };
    const mode_t oldMask = ::umask(022);
    for (const Case& c : cases) {
        ::umask(c.umask);
        const fs::path file = dir / "out.txt";
        { std::ofstream(file) << "an older and much longer text"; }
        // None of the cases expects 0604, so a writer that kept the old file's mode would be
        // noticed.
        fs::permissions(file, fs::perms(0604));
        std::string error;
        ASSERT_TRUE(FileWriter::WriteAll(file, "new", c.access, &error)) << error;
        // The older text was longer, so a write over it without cutting would leave its tail here.
        EXPECT_EQ(Read(file), "new");
#ifndef __EMSCRIPTEN__  // node's runtime keeps no umask and sets no modes: the browser has no file owners
        EXPECT_EQ(Mode(file), c.mode) << "over an existing file, umask " << std::oct << c.umask;
#endif
        EXPECT_EQ(Entries(), 1u) << "no temporary file is left";
        // Removed so that the second write makes the file anew; both ways have to end with the
        // same mode.
        fs::remove(file);
        ASSERT_TRUE(FileWriter::WriteAll(file, "fresh", c.access, &error)) << error;
#ifndef __EMSCRIPTEN__
        EXPECT_EQ(Mode(file), c.mode) << "a new file, umask " << std::oct << c.umask;
#endif
        fs::remove(file);
    }
    ::umask(oldMask);
}

TEST_F(FileWriterTest, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    const fs::path file = dir / "keep.txt";
    const std::string old(5000, 'o');
    { std::ofstream(file) << old; }
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "busy.tmp");
    struct Case {
        fs::path path;
        // Where the half-made file goes. The last case names one that is a folder, so opening it
        // for writing fails.
        fs::path temporary;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/full", {}, "No space left on device"},
        {dir / "folder", {}, "it is a folder"},
        {dir / "missing" / "x.txt", {}, "No such file or directory"},
        {file, dir / "busy.tmp", "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(
            FileWriter::WriteAll(c.path, std::string(70000, 'n'), FileWriter::Access::OwnerOnly, &error, c.temporary))
            << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
#ifndef __EMSCRIPTEN__  // node's runtime has no file size limit to set
    {
        // 4096 bytes are far fewer than the 70000 to be written, so the write breaks off midway.
        // The inner scope lifts the limit again before the checks below.
        FileSizeLimit limit(4096);
        std::string error;
        EXPECT_FALSE(FileWriter::WriteAll(file, std::string(70000, 'n'), FileWriter::Access::OwnerOnly, &error));
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    }
#endif
    // Two failed writes were aimed at this file, the one with the busy temporary and the one over
    // the size limit.
    EXPECT_EQ(Read(file), old);
    EXPECT_EQ(Entries(), 3u) << "the file and the two folders, no temporary";
}

TEST_F(FileWriterTest, APrivateFolderIsMadeForTheOwnerOnly) {
    // Neither "a" nor "data" exists yet, so the parent has to be made as well.
    const fs::path folder = dir / "a" / "data";
    ASSERT_TRUE(FileWriter::MakePrivateFolder(folder));
    EXPECT_EQ(Mode(folder), 0700u);
    { std::ofstream(dir / "file") << "x"; }
    std::string error;
    EXPECT_FALSE(FileWriter::MakePrivateFolder(dir / "file", &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

}  // namespace
