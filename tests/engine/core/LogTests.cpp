// The log's levels and formatting as a capture (and so every test that reads log lines) sees them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

TEST(Log, EveryLevelReachesTheCaptureFormattedAndWithItsOwnLevel) {
    Log::SetConsoleLevel(LogLevel::Off);  // the console is quiet; the capture still sees every line
    LogCapture capture;
    Log::Debug("bots {} of {}", 3, 8);
    Log::Info("score {:.1f}", 12.26);
    Log::Warning("missing {}", std::string("skin"));
    Log::Error(std::string("plain {} text"));  // a plain line is not a format
    Log::Write(LogLevel::Off, "never shown");
    const std::vector<LogLine> lines = capture.lines();
    struct Expected {
        LogLevel level;
        const char* text;
    };
    const Expected want[] = {{LogLevel::Debug, "bots 3 of 8"},
                             {LogLevel::Info, "score 12.3"},
                             {LogLevel::Warning, "missing skin"},
                             {LogLevel::Error, "plain {} text"}};
    ASSERT_EQ(lines.size(), std::size(want));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, want[i].level) << i;
        EXPECT_EQ(lines[i].text, want[i].text) << i;
    }
    EXPECT_TRUE(Log::ShouldLog(LogLevel::Debug));
    EXPECT_FALSE(Log::ShouldLog(LogLevel::Off));
}
