// The automatic graphics level, fed frame times by a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/QualityChooser.h"

using namespace engine;

namespace {

// Frames of a fixed length, on a clock the test owns.
struct FakeFrames {
    QualityChooser& chooser;
    double now = 0;
    void Play(double seconds, double frameMs) {
        const double frame = frameMs / 1000.0;
        for (double end = now + seconds; now < end;) {
            now += frame;
            chooser.AddFrame(now, frame);
        }
    }
    void NewMatch() { chooser.BeginMatch(now); }
};

}  // namespace

// The first seconds of a match pick the level from the frames against the
// display's interval: far over skips medium, a little over takes medium.
TEST(QualityChooser, TheFirstSecondsOfAMatchPickTheLevel) {
    struct Case {
        double hz, frameMs;
        QualityLevel picked;
    } cases[] = {
        {60, 10, QualityLevel::High}, {60, 16, QualityLevel::High},    {60, 22, QualityLevel::Medium},
        {60, 50, QualityLevel::Low},  {144, 10, QualityLevel::Medium}, {0, 22, QualityLevel::Medium},
    };
    for (const Case& c : cases) {
        QualityChooser chooser(c.hz);
        FakeFrames frames{chooser};
        frames.NewMatch();
        frames.Play(0.9, c.frameMs);
        EXPECT_EQ(chooser.level(), QualityLevel::High) << "nothing is judged while the match settles";
        frames.Play(4.5, c.frameMs);
        EXPECT_EQ(chooser.level(), c.picked) << c.hz << " Hz, " << c.frameMs << " ms";
    }
    // An unknown refresh rate counts as 60 Hz.
    EXPECT_DOUBLE_EQ(QualityChooser(0).budgetSeconds(), 1.0 / 60.0);
}

// Within a match the level only steps down, and only once frames have stayed
// over the budget for a few seconds: a short hitch, or frames that cross it
// back and forth, change nothing.
TEST(QualityChooser, StepsDownOnlyAfterFramesStayOverTheBudget) {
    QualityChooser chooser(60);
    FakeFrames frames{chooser};
    frames.NewMatch();
    frames.Play(5, 12);
    ASSERT_EQ(chooser.level(), QualityLevel::High);
    frames.Play(2, 40);  // a two-second fight
    frames.Play(1, 12);
    frames.Play(2, 40);
    EXPECT_EQ(chooser.level(), QualityLevel::High) << "over for two seconds at a time is not staying over";
    for (int i = 0; i < 10; ++i) frames.Play(0.5, i % 2 ? 12 : 40);
    EXPECT_EQ(chooser.level(), QualityLevel::High) << "alternating spans never stay over";
    frames.Play(3.6, 30);
    EXPECT_EQ(chooser.level(), QualityLevel::Medium) << "over for three seconds steps one level down";
    frames.Play(20, 6);
    EXPECT_EQ(chooser.level(), QualityLevel::Medium) << "never back up within a match";
    frames.Play(4.7, 30);
    EXPECT_EQ(chooser.level(), QualityLevel::Low);
    frames.Play(10, 60);
    EXPECT_EQ(chooser.level(), QualityLevel::Low) << "nothing under low";
}

// Between matches a match well under the budget steps up one level, but
// never back to a level that was once too slow: the chooser settles instead
// of flipping back and forth.
TEST(QualityChooser, StepsUpAtTheNextMatchWithHysteresis) {
    QualityChooser chooser(60, QualityLevel::Low);
    FakeFrames frames{chooser};
    frames.NewMatch();
    frames.Play(30, 6);  // low runs very fast here
    frames.NewMatch();
    EXPECT_EQ(chooser.level(), QualityLevel::Medium) << "well under: one level up at the next match";
    frames.Play(30, 12);  // medium fits, but not well under
    frames.NewMatch();
    EXPECT_EQ(chooser.level(), QualityLevel::Medium) << "under the budget but not by enough";
    frames.Play(30, 6);
    frames.NewMatch();
    ASSERT_EQ(chooser.level(), QualityLevel::High);
    frames.Play(4.5, 25);  // high is too slow: measured, down within the match
    EXPECT_EQ(chooser.level(), QualityLevel::Medium);
    frames.Play(25, 6);  // and medium runs well under
    for (int match = 0; match < 5; ++match) {
        frames.NewMatch();
        frames.Play(30, 6);
        EXPECT_EQ(chooser.level(), QualityLevel::Medium) << "high was too slow once: match " << match;
    }
    // A match cut short before it was measured changes nothing either way.
    QualityChooser brief(60, QualityLevel::Low);
    FakeFrames briefFrames{brief};
    briefFrames.NewMatch();
    briefFrames.Play(2, 6);
    briefFrames.NewMatch();
    EXPECT_EQ(brief.level(), QualityLevel::Low);
}
