/*
 * Checks the guards on input files at three stages: reading bytes from disk under a size limit,
 * quoting a piece of text for a message, and parsing a recording made of a JSON header line
 * followed by one JSON line per frame. The tables for reading and parsing pair an input with a
 * fragment its error must contain, so a refusal for the wrong reason fails as well. Files go into
 * a temporary folder that the fixture creates before a test and removes after it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputFile.h"
#include "engine/input/InputRecording.h"
#include "support/ProcessId.h"

using engine::InputFile;
using engine::InputRecording;
namespace fs = std::filesystem;

namespace {

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed when this statement ends, before
        // a test reads the file. Binary mode keeps the byte count exact, which the size limit
        // cases rely on.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    // The process id keeps test processes that run side by side out of each other's folder, which
    // TearDown removes whole.
    fs::path dir = fs::temp_directory_path() / ("input-file-" + std::to_string(ProcessId()));
};

TEST_F(InputFileTest, OnlyPlainFilesUpToTheirLimitAreRead) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        const char* says;  // "" when read
    };
    const Case cases[] = {
        {Write("ten", std::string(10, 'a')), ""},
        {Write("eleven", std::string(11, 'a')), "is larger than 10 bytes"},
        {dir, "is a folder"},
        {dir / "absent", "cannot open it"},
#ifndef __EMSCRIPTEN__  // node's file layer has no pipes or devices of the native kind
        {dir / "pipe", "is not a plain file"},  // and the open does not wait for a writer
        {"/dev/zero", "is not a plain file"},
        {"/proc/self/mem", "cannot read it"},  // a plain file of size 0 that cannot be read
#endif
    };
    for (const Case& c : cases) {
        std::string error;
        auto bytes = InputFile::Read(c.file, 10, &error);
        // An empty "says" expects success. The search below then finds it at position 0 and
        // passes, so the wording is tested for refusals only.
        EXPECT_EQ(bytes.has_value(), *c.says == '\0') << c.file << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
        if (bytes) {
            EXPECT_EQ(*bytes, std::string(10, 'a'));
        }
    }
}

TEST_F(InputFileTest, QuotesShowOneShortPrintableLine) {
    // Dots appear only when something was cut. In the last case 59 letters and a two-byte
    // character make 61 bytes; a cut at 60 would split the character, so it goes entirely. The
    // "\x01" literal is broken in two because "\x01c" would read as one escape.
    const std::pair<std::string, std::string> cases[] = {
        {"jump", "jump"},
        {"jump\n", "jump"},
        {"jump\nplay\n", "jump..."},
        {std::string(10'000'000, 'x'), std::string(60, 'x') + "..."},
        {"a\tb\x01"
         "c",
         "a?b?c"},
        {std::string(59, 'x') + "\xc3\xa9", std::string(59, 'x') + "..."},  // not half of the é
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(InputFile::Quote(text), quoted);
}

TEST_F(InputFileTest, ARecordingIsRefusedBeforeItsHeaderIsBelieved) {
    // Left open after the count's colon, so that a case supplies the number and may add fields
    // before closing the object.
    const std::string head = R"({"format":1,"frames":)";
    struct Case {
        std::string text;
        const char* says;
    };
    // The parser's message would carry the whole unterminated string.
    const std::string unterminated = "{\"dt\":0.1,\"text\":\"" + std::string(60'000, 'x');
    std::string repeats = "[0";
    for (int i = 0; i < 64; ++i) repeats += ",0";
    // The large numbers sit past a type's range: 4294967296 is 2^32 and would wrap to 0 in 32
    // bits, while 1e39 and 1e300 are valid doubles too big for a float.
    const Case cases[] = {
        // A trillion frames in a file of three lines: refused before anything is reserved for them.
        {head + "1000000000000}\n{\"dt\":0.1}\n{\"dt\":0.1}\n", "more than the file can hold"},
        {head + "-1}\n", "\"frames\" is not a count"},
        {head + "1}\n{\"dt\":0.1}\n{\"dt\":0.1}\n", "more frames than the header's 1"},
        {head + "1}\n{\"dt\":1e300}\n", "time step out of range"},
        {head + "1}\n{\"dt\":0.1,\"mb\":1e300}\n", "mouse buttons is not a whole number"},
        {head + "1}\n{\"dt\":0.1,\"held\":[4294967296]}\n", "input index out of range"},
        {head + "1}\n{\"dt\":0.1,\"mouse\":[1e39,0]}\n", "position out of range"},
        {head + "1}\n" + unterminated + "\n", "parse error"},
        {head + "1}\n{\"dt\":0.1,\"axes\":[[\"" + std::string(70'000, 'x') + "\",1]]}\n", "longer than any frame's"},
        {head + "1}\n{\"dt\":0.1,\"repeat\":" + repeats + "]}\n", "\"repeat\" is not a short list"},
        {head + "1}\n{\"dt\":0.1,\"text\":\"" + std::string(300, 't') + "\"}\n", "text is too long"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, "rec", &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_LT(error.size(), 300u) << "a message quotes a short piece of the input";
    }
    // The program's own check of the header runs before the frames are read.
    std::string error;
    int checked = 0;
    // An empty string accepts the header. Other text refuses it and comes back in the error behind
    // the recording's name and line number.
    auto refuse = [&](const nlohmann::json& header) {
        ++checked;
        return header.value("bots", 0) > 500 ? std::string("too many bots") : std::string();
    };
    EXPECT_FALSE(InputRecording::Parse(head + "1,\"bots\":100000}\n{\"dt\":0.1}\n", "rec", &error, refuse));
    EXPECT_EQ(error, "rec:1: too many bots");
    ASSERT_TRUE(InputRecording::Parse(head + "1,\"bots\":8}\n{\"dt\":0.1}\n", "rec", &error, refuse)) << error;
    EXPECT_EQ(checked, 2);
}

}  // namespace
