#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/render/PngWriter.h"
#include "support/ProcessId.h"

using engine::PngWriter;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A picture, a device that is full and a disk that fills up mid-file: every
// failure is reported and none leaves a cut PNG where a whole one was.
TEST(PngWriter, WritesWholePicturesAndReportsEveryFailedWrite) {
    const fs::path dir = fs::temp_directory_path() / ("png-writer-" + std::to_string(ProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const mode_t oldMask = ::umask(022);
    const int w = 64, h = 48;
    std::vector<uint8_t> noise(static_cast<size_t>(w) * h * 4);  // noise does not compress: about 12 KB
    uint32_t x = 2463534242u;
    for (uint8_t& byte : noise) x ^= x << 13, x ^= x >> 17, x ^= x << 5, byte = static_cast<uint8_t>(x);
    const fs::path file = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(PngWriter::Write(file.string(), w, h, noise, &error)) << error;
    const std::string whole = Read(file);
    ASSERT_GT(whole.size(), 4096u);
    EXPECT_EQ(whole.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(whole.substr(whole.size() - 8, 4), "IEND");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777u, 0644u) << "a picture the player asked for follows the umask";

    EXPECT_FALSE(PngWriter::Write("/dev/full", w, h, noise, &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
#ifndef __EMSCRIPTEN__  // node's runtime has no file size limit to set
    {
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cut = old;
        cut.rlim_cur = 1024;  // the disk is full after 1 KB
        ::setrlimit(RLIMIT_FSIZE, &cut);
        EXPECT_FALSE(PngWriter::Write(file.string(), w, h, noise, &error));
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
#endif
    const std::string after = Read(file);
    EXPECT_TRUE(after == whole) << "the earlier picture is still whole, not " << after.size() << " bytes of it";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary file is left";
    ::umask(oldMask);
    fs::remove_all(dir);
}

}  // namespace
