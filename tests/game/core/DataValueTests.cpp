/*
 * Checks values that announce their assignments as events and, in the PP variants, also keep them
 * in PlayerPrefs. A test registers a Heard listener or a reader under the value's event name,
 * constructs or assigns the value, then compares what was heard with what is stored. Whether the
 * listener is registered before or after construction matters, because a constructor given a
 * starting value announces too.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "game/core/DataValue.h"
#include "game/core/EventHandler.h"
#include "game/core/PPBoolDataValue.h"
#include "game/core/PPFloatDataValue.h"
#include "game/core/PPIntDataValue.h"
#include "game/core/PPStringDataValue.h"
#include "support/TestRuntime.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

template <class T>
struct Heard {
    std::vector<T> values;
    void On(T v) { values.push_back(v); }
};

class DataValueTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each gets its own runtime.
    TestRuntime rt;
};

TEST_F(DataValueTest, AnnouncesEveryAssignmentEvenUnchanged) {
    Heard<int> heard;
    EventHandler::RegisterEvent("SCORE", &heard, &Heard<int>::On);
    DataValue<int> silent("SCORE");
    EXPECT_TRUE(heard.values.empty()) << "the name-only constructor is silent";
    // This constructor announces 5 and the assignment below announces it again, hence two entries
    // for a value that never changed.
    DataValue<int> score(5, "SCORE");
    score.Value(5);
    EXPECT_EQ(heard.values, (std::vector<int>{5, 5}));
    EXPECT_EQ(score.Value(), 5);
}

TEST_F(DataValueTest, ValueMadeBeforeItsListenersStillReachesThem) {
    // The value resolves its name when it is made, before anyone listens,
    // and keeps announcing to whoever registers later, also after a reset.
    DataValue<int> score("LATE_SCORE");
    Heard<int> first, second;
    EventHandler::RegisterEvent("LATE_SCORE", &first, &Heard<int>::On);
    score.Value(1);
    // The reset drops the first listener, so 2 is heard by nobody and the second listener starts
    // with 3.
    EventHandler::ResetForTests();
    score.Value(2);
    EventHandler::RegisterEvent("LATE_SCORE", &second, &Heard<int>::On);
    score.Value(3);
    EXPECT_EQ(first.values, (std::vector<int>{1}));
    EXPECT_EQ(second.values, (std::vector<int>{3}));
}

TEST_F(DataValueTest, FloatAnnouncementDoesNotReachIntHandlers) {
    Heard<int> ints;
    Heard<float> floats;
    EventHandler::RegisterEvent("T", &ints, &Heard<int>::On);
    EventHandler::RegisterEvent("T", &floats, &Heard<float>::On);
    // The starting 0 is announced as a float as well, so it heads the expected list.
    DataValue<float> timer(0.f, "T");
    timer.Value(2.5f);
    EXPECT_TRUE(ints.values.empty());
    EXPECT_EQ(floats.values, (std::vector<float>{0.f, 2.5f}));
}

TEST_F(DataValueTest, BlankNameStoresSilently) {
    Heard<int> heard;
    EventHandler::RegisterEvent(" ", &heard, &Heard<int>::On);
    DataValue<int> v(3, "  ");
    v.Value(4);
    EXPECT_EQ(v.Value(), 4);
    EXPECT_TRUE(heard.values.empty());
}

TEST_F(DataValueTest, PersistedValuesOnFirstRunAnnounceWriteAndSave) {
    Heard<std::string> names;
    EventHandler::RegisterEvent("ON_CHANGE_USERNAME", &names, &Heard<std::string>::On);
    // Taken before construction, since the check is for growth in the count and not for an exact
    // number of saves.
    uint64_t saves = PlayerPrefs::saveCount();
    // Nothing is stored under this key yet, so the default "Player" is adopted, announced, written
    // and saved by construction alone.
    PPStringDataValue name("ON_CHANGE_USERNAME", "Player", "ON_CHANGE_USERNAME");
    EXPECT_EQ(names.values, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(PlayerPrefs::GetString("ON_CHANGE_USERNAME"), "Player");
    EXPECT_GT(PlayerPrefs::saveCount(), saves);
    EXPECT_EQ(name.GetKey(), "ON_CHANGE_USERNAME");

    // With no default given, the value starts at 0 and the key is still created.
    PPFloatDataValue slider("m_lastAnimatedValueBotSlider", "m_lastAnimatedValueBotSlider");
    EXPECT_EQ(slider.Value(), 0.f);
    EXPECT_TRUE(PlayerPrefs::HasKey("m_lastAnimatedValueBotSlider"));
    PPIntDataValue count("COUNT", "COUNT", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("COUNT"), 3);
}

TEST_F(DataValueTest, StoredBoolReadsTrueOnlyForOne) {
    struct Case {
        int stored;
        bool expected;
        int rewritten;
    };
    // The default is true in each case, yet a stored 0, 2 or -1 gives false: a stored number wins
    // over the default. Construction also writes the result back, so 2 and -1 become 0 in the
    // store.
    for (Case c : {Case{1, true, 1}, Case{0, false, 0}, Case{2, false, 0}, Case{-1, false, 0}}) {
        PlayerPrefs::SetInt("ON_CHANGE_SOUND_ACTIVITY", c.stored);
        PPBoolDataValue sound("ON_CHANGE_SOUND_ACTIVITY", "ON_CHANGE_SOUND_ACTIVITY", true);
        EXPECT_EQ(sound.Value(), c.expected) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("ON_CHANGE_SOUND_ACTIVITY"), c.rewritten) << c.stored;
    }
}

TEST_F(DataValueTest, HandlersRunBeforeTheStoreChanges) {
    struct Reader {
        std::vector<int> seen;
        void On(bool) { seen.push_back(PlayerPrefs::GetInt("ON_CHANGE_SOUND_ACTIVITY", -1)); }
    } reader;
    PPBoolDataValue sound("ON_CHANGE_SOUND_ACTIVITY", "ON_CHANGE_SOUND_ACTIVITY", true);
    // Registered after construction so that the announcement of the starting value is not
    // recorded, leaving one entry for the change to false.
    EventHandler::RegisterEvent("ON_CHANGE_SOUND_ACTIVITY", &reader, &Reader::On);
    // The handler reads 1, stored by the constructor, because the announcement comes before the
    // write of 0. A handler that needs the new value must take it from its argument.
    sound.Value(false);
    EXPECT_EQ(reader.seen, (std::vector<int>{1})) << "the handler still finds the old stored value";
    EXPECT_EQ(PlayerPrefs::GetInt("ON_CHANGE_SOUND_ACTIVITY"), 0);
}

}  // namespace
