/*
 * Checks that a file is read whole within a size limit, and that each refusal is told by its
 * result and, for most, by a word in the reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "support/ProcessId.h"
#include "engine/platform/FileReader.h"

using engine::FileReader;
namespace fs = std::filesystem;

TEST(FileReaderTest, ReadsWholeFilesAndRefusesWhatIsTooBigOrNotAFile) {
    fs::path dir = fs::temp_directory_path() / ("filereader-" + std::to_string(ProcessId()));
    fs::create_directories(dir);
    { std::ofstream(dir / "ten", std::ios::binary) << std::string(10, 'a'); }
    std::string text, why;
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
    EXPECT_TRUE(FileReader::ReadAll(dir / "ten", 10, text, &why)) << why;
    EXPECT_EQ(text, std::string(10, 'a'));
    EXPECT_FALSE(FileReader::ReadAll(dir / "ten", 9, text, &why));
    EXPECT_NE(why.find("limit"), std::string::npos) << why;
    // The text still held ten letters from the read before, so an empty one shows that a refusal
    // clears it.
    EXPECT_TRUE(text.empty()) << "nothing half-read is handed on";
    // A device without an end is cut at the limit instead of read forever.
    EXPECT_FALSE(FileReader::ReadAll("/dev/zero", 1000, text, &why));
    EXPECT_NE(why.find("limit"), std::string::npos) << why;
    EXPECT_FALSE(FileReader::ReadAll(dir, 1000, text, &why));
    EXPECT_NE(why.find("folder"), std::string::npos) << why;
    EXPECT_FALSE(FileReader::ReadAll(dir / "missing", 1000, text, &why));
    fs::remove_all(dir);
}
