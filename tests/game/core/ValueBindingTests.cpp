/*
 * Builds widgets, binders and listeners on a test runtime, sends them values and checks what they
 * show. Values travel two ways: straight through ExecuteEvent, or through a DataValue that
 * announces itself under an event name. Either way the event name and the argument's type decide
 * which binder answers, so binders sharing a name hear the same event until their objects are
 * destroyed. A binder's settings are written while awakening is held back, and it must exist
 * before a value is announced, since nothing is replayed for latecomers. The time pattern, tag
 * stripping and tween are checked by themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BoolDataListener.h"
#include "game/core/DataListenerButton.h"
#include "game/core/DataValue.h"
#include "game/core/DataValueBinder.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/PPBoolDataValue.h"
#include "game/core/RichTextLabel.h"
#include "game/core/TimeSpan.h"
#include "game/core/TimeSpanDataListener.h"
#include "game/core/Utility.h"
#include "support/TestRuntime.h"

using namespace game;
using namespace engine;
using Type = DataValueBinder::Type;

namespace {

class ValueBindingTest : public ::testing::Test {
protected:
    // A binder on an object that holds the widget `W` (none for void).
    template <class W = void>
    DataValueBinder* Binder(Type type, const std::string& eventName, W** widget = nullptr, bool h = false,
                            bool m = true, bool s = true, bool f = false) {
        // Authored settings come before creation, as a template builds them.
        rt.runtime().BeginDeferredAwake();
        // AddComponent returns before the fields below are filled in, so awakening is held back
        // until EndDeferredAwake; otherwise the binder could wake with its default type and event
        // name.
        GameObject* go = GameObject::Create("Widget");
        // For void this branch is dropped at compile time, which leaves an object with no widget
        // at all. The missing-widget warnings are tested with such objects.
        if constexpr (!std::is_void_v<W>) {
            W* w = go->AddComponent<W>();
            if (widget) *widget = w;
        }
        auto* binder = go->AddComponent<DataValueBinder>();
        binder->m_type = type;
        binder->m_eventName = eventName;
        // The defaults show minutes and seconds only, so a Time binder made without these
        // arguments turns 125 into "02:05".
        binder->m_timeShowH = h, binder->m_timeShowM = m, binder->m_timeShowS = s, binder->m_timeShowF = f;
        rt.runtime().EndDeferredAwake();
        return binder;
    }
    // The test framework makes a new fixture for each test, so each one starts with its own
    // runtime.
    TestRuntime rt;
};

TEST(TimePatternTest, SwitchesBuildThePatternAndTheClockText) {
    struct Case {
        bool h, m, s, f;
        const char* pattern;
        float seconds;
        const char* text;
    };
    // A separator stands only between units that are neighbours in the order h, m, s, f: hours
    // with seconds give "hhss", without a colon. In C++ source "\\:" is one backslash and a colon.
    for (const Case& c : {
             // A unit that is switched off is dropped, not folded into the next: 3725 s is 1 h 2
             // min 5 s and shows "0105". Seconds are cut, not rounded, so 299.9 stays "04:59".
             // Milliseconds are rounded: the float nearest 3600.042 lies slightly below it, and
             // cutting would give 041.
             Case{false, true, true, false, "mm\\:ss", 300.f, "05:00"},
             Case{true, false, true, false, "hhss", 3725.f, "0105"},
             Case{true, true, true, true, "hh\\:mm\\:ss\\:fff", 65.5f, "00:01:05:500"},
             Case{false, false, true, true, "ss\\:fff", 7.25f, "07:250"},
             Case{true, false, false, true, "hhfff", 3600.042f, "01042"},
             Case{false, true, false, true, "mmfff", 61.5f, "01500"},
             Case{false, false, false, false, "", 12.f, ""},
             Case{false, true, true, false, "mm\\:ss", -0.016f, "00:00"},  // the timer's last frame
             Case{false, true, true, false, "mm\\:ss", 299.9f, "04:59"},
         }) {
        SCOPED_TRACE(c.pattern);
        std::string pattern = DataValueBinder::TimePattern(c.h, c.m, c.s, c.f);
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).ToString(pattern), c.text);
    }
    // Hours wrap at a day; literals and unpadded units.
    EXPECT_EQ(TimeSpan::FromSeconds(90000.0).ToString("hh\\:mm"), "01:00");
    // 65 s is 1 minute and 5 seconds. The quoted part is copied with its spaces, and a single m or
    // s prints no leading zero, unlike mm and ss.
    EXPECT_EQ(TimeSpan::FromSeconds(65.0).ToString("m' min 's"), "1 min 5");
}

TEST_F(ValueBindingTest, BinderCallbacksShowEachTypeOnlyForItsOwnArgumentType) {
    ui::Text* label = nullptr;
    auto* intBinder = Binder<ui::Text>(Type::Integer, "SCORE", &label);
    // Constructing the value already announces it, so the label shows 7 without any assignment.
    DataValue<int> score(7, "SCORE");
    EXPECT_EQ(label->text, "7");
    // Handlers are matched by exact argument type; a conversion to int would have changed the
    // label to 2.
    EventHandler::ExecuteEvent("SCORE", 2.5f);  // a float never reaches an int binder
    EXPECT_EQ(label->text, "7");

    struct Case {
        Type type;
        // Each case carries its own call because the static type of the argument is what is
        // tested; storing the values in one common type would lose it.
        std::function<void()> announce;
        const char* text;
    };
    for (const Case& c : {
             // 9000000000 is above 2147483647, the largest 32-bit int, so it shows that a Long
             // binder keeps the full width.
             Case{Type::Long, [] { EventHandler::ExecuteEvent("V", int64_t{9000000000}); }, "9000000000"},
             Case{Type::Integer, [] { EventHandler::ExecuteEvent("V", -3); }, "-3"},
             Case{Type::Float, [] { EventHandler::ExecuteEvent("V", 0.5f); }, "0.5"},
             Case{Type::Float, [] { EventHandler::ExecuteEvent("V", 300.f); }, "300"},
             Case{Type::Double, [] { EventHandler::ExecuteEvent("V", 0.1); }, "0.1"},
             Case{Type::String, [] { EventHandler::ExecuteEvent("V", std::string("Rookie")); }, "Rookie"},
             Case{Type::Time, [] { EventHandler::ExecuteEvent("V", 125.f); }, "02:05"},
         }) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ui::Text* text = nullptr;
        DataValueBinder* binder = Binder<ui::Text>(c.type, "V", &text);
        // A marker text tells "not written" apart from "written as empty".
        text->text = "untouched";
        EventHandler::ExecuteEvent("V", true);  // no binder takes a bool
        EXPECT_EQ(text->text, "untouched");
        c.announce();
        EXPECT_EQ(text->text, c.text);
        // Every case listens to "V", so this binder has to go before the next case announces. No
        // frame is stepped in the loop, so the object is destroyed at once and the count below can
        // be zero.
        DestroyImmediate(binder->gameObject());
    }
    EXPECT_EQ(EventHandler::GlobalHandlerCount("V"), 0u) << "destroyed binders let go of their listeners";
    (void)intBinder;
}

TEST_F(ValueBindingTest, SliderAndSpriteBindersAndTheirMissingWidgetWarnings) {
    ui::Slider* slider = nullptr;
    Binder<ui::Slider>(Type::Slider, "HP", &slider);
    slider->SetValue(0.5f);
    // The three numbers are minimum, maximum and current value, as the expectations below show.
    DataValue<MinMaxStruct> hp(MinMaxStruct{0.f, 150.f, 40.f}, "HP");
    EXPECT_FLOAT_EQ(slider->minValue, 0.f);
    EXPECT_FLOAT_EQ(slider->maxValue, 150.f);
    EXPECT_FLOAT_EQ(slider->value(), 40.f) << "the range is set before the value, so 40 is not clamped to 1";

    auto texture = std::make_shared<Texture2D>(4, 4);
    std::shared_ptr<Sprite> icon = Sprite::Create(texture, "icon");
    ui::Image* image = nullptr;
    Binder<ui::Image>(Type::Sprite, "ICON", &image);
    SpriteRenderer* renderer = nullptr;
    // Three binders now listen to "ICON": one with an Image, one with a SpriteRenderer and one
    // with neither. A single event must set the first two and make the third log its warning.
    Binder<SpriteRenderer>(Type::Sprite, "ICON", &renderer);
    Binder<>(Type::Sprite, "ICON");
    Binder<>(Type::Integer, "SCORE");
    // The event carries a plain pointer; the shared pointer above keeps the sprite alive while the
    // widgets are compared with it.
    EventHandler::ExecuteEvent<Sprite*>("ICON", icon.get());
    EXPECT_EQ(image->sprite, icon.get());
    EXPECT_EQ(renderer->sprite, icon.get());
    EXPECT_TRUE(rt.log().Contains("Widget: No sprite componen for binding!"));
    EventHandler::ExecuteEvent("SCORE", 1);
    EXPECT_TRUE(rt.log().Contains("Widget: No Text Componen for binding!"));

    // A type outside the known values registers no listener, even though the object has a label to
    // write to.
    auto* unknown = Binder<ui::Text>(static_cast<Type>(42), "SCORE");
    EXPECT_FALSE(unknown->hasListener());
}

TEST_F(ValueBindingTest, TextGoesToThePlainLabelAndElseToTheRichOne) {
    enum Widget { Plain, Rich };
    struct Case {
        const char* name;
        std::vector<Widget> widgets;  // in the order they are added
        const char* plainText;        // expected; nullptr when there is no such label
        const char* richShown;
    };
    for (const Case& c : {
             Case{"plain only", {Plain}, "<b>Rookie</b>", nullptr},
             Case{"rich only", {Rich}, nullptr, "Rookie"},
             Case{"rich added first", {Rich, Plain}, "<b>Rookie</b>", ""},
             Case{"plain added first", {Plain, Rich}, "<b>Rookie</b>", ""},
             Case{"neither", {}, nullptr, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        rt.log().Clear();
        // The object is built by hand here because the Binder helper adds at most one widget, and
        // these cases vary both the number and the order.
        rt.runtime().BeginDeferredAwake();
        GameObject* go = GameObject::Create("Name");
        ui::Text* plain = nullptr;
        RichTextLabel* rich = nullptr;
        for (Widget w : c.widgets) {
            if (w == Plain) plain = go->AddComponent<ui::Text>();
            else rich = go->AddComponent<RichTextLabel>();
        }
        auto* binder = go->AddComponent<DataValueBinder>();
        binder->m_type = Type::String;
        binder->m_eventName = "NAME";
        rt.runtime().EndDeferredAwake();

        EventHandler::ExecuteEvent("NAME", std::string("<b>Rookie</b>"));
        if (plain) {
            EXPECT_EQ(plain->text, c.plainText);
        }
        if (rich) {
            // With a plain label present the rich one gets nothing, whichever was added first.
            // Alone, it shows the text without tags while richText() still returns the markup.
            EXPECT_EQ(rich->text, c.richShown);
            EXPECT_EQ(rich->richText(), c.plainText ? "" : "<b>Rookie</b>") << "the markup is kept as written";
        }
        EXPECT_EQ(rt.log().Contains("Name: No Text Componen for binding!"), c.widgets.empty());
        // Without this, the next case's "NAME" event would reach this binder too.
        DestroyImmediate(go);
    }
}

TEST(RichTextLabelTest, StyleTagsAreTakenOutOfWhatIsShown) {
    // Opening and closing tags are judged separately: in "<color>x</color>" the opening lacks a
    // value and stays as text, while the closing is still removed, leaving "<color>x".
    for (auto [markup, shown] : std::initializer_list<std::pair<const char*, const char*>>{
             {"<b>Hawk</b> wins", "Hawk wins"},
             {"<color=#ff8800>Blaze</color>: <i>12</i>", "Blaze: 12"},
             {"<size=30>5</size> kills", "5 kills"},
             {"3 < 5 > 2", "3 < 5 > 2"},        // a '<' that opens no tag is text
             {"<color>x</color>", "<color>x"},  // colour needs a value to open
             {"<b=1>x</b=1>", "<b=1>x</b=1>"},  // bold and closings take none
             {"a <b", "a <b"},                  // never closed
             {"<bold>x", "<bold>x"},            // not a style tag
         }) {
        EXPECT_EQ(RichTextLabel::StripTags(markup), shown) << markup;
    }
}

TEST_F(ValueBindingTest, BinderLearnsOnlyValuesAssignedAfterItWasMade) {
    // The timer announces 300 before any binder exists, so the label stays empty until the next
    // assignment; 299 s is then 4 minutes and 59 seconds.
    DataValue<float> timer(300.f, EVENTS::GAMEPLAY_TIMER);
    ui::Text* label = nullptr;
    Binder<ui::Text>(Type::Time, EVENTS::GAMEPLAY_TIMER, &label);
    EXPECT_EQ(label->text, "");
    timer.Value(299.f);
    EXPECT_EQ(label->text, "04:59");
}

TEST_F(ValueBindingTest, BoolListenerAndButtonFollowTheSoundSwitch) {
    std::vector<std::optional<std::string>> seen;
    // The callback receives an optional string: "1" for true and no value for false.
    auto listener = BoolDataListener::CreateBool("B", [&](const std::optional<std::string>& t) { seen.push_back(t); });
    EventHandler::ExecuteEvent("B", true);
    EventHandler::ExecuteEvent("B", false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::optional<std::string>("1"));
    EXPECT_EQ(seen[1], std::nullopt);
    listener->Dispose();
    // A second Dispose must do no harm, and the event after it must add nothing to the list.
    listener->Dispose();
    EventHandler::ExecuteEvent("B", true);
    EXPECT_EQ(seen.size(), 2u);

    rt.runtime().BeginDeferredAwake();
    GameObject* go = GameObject::Create("SoundButton");
    auto* graphic = go->AddComponent<ui::Image>();
    auto* button = go->AddComponent<DataListenerButton>();
    button->m_eventName = EVENTS::ON_CHANGE_SOUND_ACTIVITY;
    button->m_graphic = Ref<ui::Graphic>(graphic);
    button->m_activeColor = Color::green();
    button->m_deactiveColor = Color::red();
    rt.runtime().EndDeferredAwake();
    // The button is already awake when the switch is made, and the starting value true is enough
    // for green, with no assignment yet.
    PPBoolDataValue sound(EVENTS::ON_CHANGE_SOUND_ACTIVITY, EVENTS::ON_CHANGE_SOUND_ACTIVITY, true);
    EXPECT_EQ(graphic->color, Color::green());
    sound.Value(false);
    EXPECT_EQ(graphic->color, Color::red());
    sound.Value(true);
    EXPECT_EQ(graphic->color, Color::green());
}

TEST(TweenTest, StepsLinearlyBelowTheEndAndNeverForNoDuration) {
    TestRuntime rt(0.25f);
    GameObject* go = GameObject::Create("Tweener");
    auto* owner = go->AddComponent<Component>();
    std::vector<float> seen;
    rt.Step();  // the first frame's delta is 0.25 from here on
    owner->StartCoroutine(Utility::Tween(0.f, 1.f, 1.f, [&](float v) { seen.push_back(v); }));
    // Six frames are more than the tween needs. At 0.25 s a frame it reports 0, 0.25, 0.5 and
    // 0.75, then ends without reporting 1, so a caller that needs the exact end value must set it
    // itself. Quarters are exact in binary, so comparing floats for equality works.
    rt.Step(6);
    EXPECT_EQ(seen, (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f}));
    std::vector<float> none;
    // With no duration the callback does not run at all, not even for the start value, and the
    // routine still ends, as the count of running routines shows.
    owner->StartCoroutine(Utility::Tween(0.f, 1.f, 0.f, [&](float v) { none.push_back(v); }));
    rt.Step(3);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(rt.runtime().runningRoutineCount(), 0u);
}

}  // namespace
