/*
 * Checks which texts pass as an attribution key and where the configured key is looked for. The
 * tests work in a folder of their own and clear the environment variable before and after, since
 * both are sources of the key.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/ProcessId.h"
#include "engine/platform/AttributionClient.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AttributionClientTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = "K3YF0RTESTS0NLY00000000000000042";
    // A key set in the developer's shell would win over the file and upset the lookup test, so the
    // variable is cleared first.
    void SetUp() override {
        ::unsetenv("TOPDOWN_ATTRIBUTION_KEY");
        dir = fs::temp_directory_path() / ("attribution-client-" + std::to_string(ProcessId()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        ::unsetenv("TOPDOWN_ATTRIBUTION_KEY");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AttributionClientTest, KeysAreThirtyTwoUpperCaseLettersOrDigits) {
    EXPECT_TRUE(AttributionClient::IsValidKey(kKey));
    // In order: empty, one character short, one too many, lower case, and a dash among the digits.
    for (const char* bad : {"", "K3YF0RTESTS0NLY0000000000000004", "K3YF0RTESTS0NLY000000000000000420",
                            "k3yf0rtests0nly00000000000000042", "K3YF0RTESTS0NLY00000000000000-42"})
        EXPECT_FALSE(AttributionClient::IsValidKey(bad)) << bad;
}

TEST_F(AttributionClientTest, TheKeyComesFromTheEnvironmentBeforeTheDataFolder) {
    EXPECT_FALSE(AttributionClient::ConfiguredKey(dir).has_value());
    // The blanks and the line end around the key must not become part of it.
    std::ofstream(dir / "attribution-key.txt") << "  FILEKEY0000000000000000000000001\n";
    EXPECT_EQ(AttributionClient::ConfiguredKey(dir).value_or(""), "FILEKEY0000000000000000000000001");
    ::setenv("TOPDOWN_ATTRIBUTION_KEY", kKey, 1);
    // The file is still there, so this shows which source wins.
    EXPECT_EQ(AttributionClient::ConfiguredKey(dir).value_or(""), kKey);
}

}  // namespace
