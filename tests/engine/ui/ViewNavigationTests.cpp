/*
 * Checks that named messages switch a canvas between full-screen views, and that keys or a gamepad
 * move a focus among the widgets of the view being shown. The fixture puts both navigators on the
 * canvas object and links the focus navigator to the view navigator, so going back from the pad
 * ends up in the same history as a "Back" message. Visibility flips as soon as a message is sent,
 * but the fade needs frames. Tests therefore step the runtime before they look at progress or
 * expect anything to take the focus.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIFocusNavigator.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UIViewNavigator.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ViewNavigationTest : public UiFixture, public ::testing::Test {
protected:
    ViewNavigationTest() {
        nav = canvasObject->AddComponent<UIViewNavigator>();
        for (const char* name : {"Main", "Skins", "Weapons"}) {
            Image* root = Box(canvasObject, name, {640, 360}, {1280, 720});
            UIView* view = root->gameObject()->AddComponent<UIView>();
            views.push_back(view);
            nav->views.push_back(Ref<UIView>(view));
        }
        nav->routes = {{"GoToSkins", "Skins"}, {"GoToWeapons", "Weapons"}};
        nav->firstView = "Main";
        // Two buttons side by side and one below the first, on the main view.
        for (auto [name, at] :
             {std::pair{"Left", Vector2{300, 400}}, {"Right", Vector2{700, 400}}, {"Below", Vector2{300, 200}}}) {
            Image* image = Box(views[0]->gameObject(), name, at, {200, 80});
            auto* button = image->gameObject()->AddComponent<Button>();
            // The listener runs long after this loop, so it captures its own string by value. The
            // structured binding itself cannot be captured before C++20.
            std::string n = name;
            button->onClick.AddListener([this, n] { pressed.push_back(n); });
            buttons.push_back(button);
        }
        focus = canvasObject->AddComponent<UIFocusNavigator>();
        focus->viewNavigator = Ref<UIViewNavigator>(nav);
        // Indexing alone creates an empty list, so a view that has reported nothing still has an
        // entry.
        for (UIView* v : views) progress[v->viewName()];
        for (UIView* v : views)
            v->onVisibilityChanged.AddListener([this, v](float p) { progress[v->viewName()].push_back(p); });
        rt.Step();
    }
    // Press and release get a frame each, so two taps of the same key in a row count as two
    // presses and the result can be checked on return.
    void Tap(KeyCode key) {
        input->PressKey(key);
        rt.Step();
        input->ReleaseKey(key);
        rt.Step();
    }

    UIViewNavigator* nav;
    UIFocusNavigator* focus;
    // In order of creation: 0 is Main, 1 Skins, 2 Weapons. The tests rely on these indices.
    std::vector<UIView*> views;
    // 0 is Left, 1 Right, 2 Below, all on the main view.
    std::vector<Button*> buttons;
    std::vector<std::string> pressed;
    std::map<std::string, std::vector<float>> progress;
};

TEST_F(ViewNavigationTest, NamedEventsMoveBetweenViewsAndBackReturns) {
    EXPECT_TRUE(views[0]->IsVisible());
    EXPECT_FALSE(views[1]->IsVisible());
    // Drops what the views reported during setup, so the lists below hold this one transition.
    progress.clear();
    UIMessenger::Send("GoToSkins");
    EXPECT_TRUE(views[1]->IsVisible());
    EXPECT_FALSE(views[0]->IsVisible());
    rt.StepSeconds(0.4f);
    // The fade reports rising progress that ends exactly at 1; the old view falls to exactly 0.
    const auto& in = progress["Skins"];
    // A jump straight to 1 would also count as sorted; three reports or more show there were steps
    // in between.
    ASSERT_GE(in.size(), 3u);
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
    EXPECT_EQ(in.back(), 1.f);
    EXPECT_EQ(progress["Main"].back(), 0.f);
    EXPECT_FALSE(views[0]->GetComponent<CanvasGroup>()->blocksRaycasts) << "a hidden view takes no input";

    // Sent with no frame in between, so the history must not wait for a fade. It grows to Main,
    // Skins, Weapons, and the two Backs step down to Skins and then Main.
    UIMessenger::Send("GoToWeapons");
    UIMessenger::Send("Back");
    EXPECT_EQ(nav->current(), views[1]);
    UIMessenger::Send("Back");
    EXPECT_EQ(nav->current(), views[0]);
    EXPECT_FALSE(nav->Back()) << "nothing before the first view";
    EXPECT_FALSE(nav->HandleEvent("NoSuchRoute"));
}

TEST_F(ViewNavigationTest, ArrowsMoveTheFocusEnterPressesEscapeGoesBack) {
    // Lets the main view finish fading in, since its buttons are no candidates before that.
    rt.StepSeconds(0.3f);
    Tap(KeyCode::RightArrow);  // first key: the first button gets the focus
    EXPECT_EQ(focus->focused(), buttons[0]);
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(focus->focused(), buttons[1]);
    // y grows upwards here: from Right at (700, 400), Below at (300, 200) is 200 lower and 400 to
    // the left.
    Tap(KeyCode::DownArrow);  // the only button lower down, though off to the left
    EXPECT_EQ(focus->focused(), buttons[2]);
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(focus->focused(), buttons[0]) << "straight up wins over the nearer diagonal";
    Tap(KeyCode::Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"Left"});

    // A pad works the same: B goes back.
    UIMessenger::Send("GoToSkins");
    rt.StepSeconds(0.3f);
    GamepadState pad;
    pad.connected = true;
    // Both bits are set, as in the frame where a button goes down: newly pressed and also held.
    pad.held.set(static_cast<size_t>(GamepadButton::East));
    pad.pressed.set(static_cast<size_t>(GamepadButton::East));
    input->SetGamepad(0, pad);
    rt.Step();
    // Unplugged before the next frame, so the same press cannot be read twice.
    input->RemoveGamepad(0);
    rt.Step();
    EXPECT_EQ(nav->current(), views[0]);
    EXPECT_TRUE(focus->Candidates().empty()) << "the main view is still fading in: nothing takes the focus";
    rt.StepSeconds(0.3f);
    EXPECT_EQ(focus->Candidates().size(), 3u);
}

TEST_F(ViewNavigationTest, TypingHoldsTheKeysAndAHiddenScreenTakesNoFocus) {
    rt.StepSeconds(0.3f);
    InputField* fields[2];
    for (int i = 0; i < 2; ++i) {
        Image* box = Box(views[0]->gameObject(), i ? "Tag" : "Name", {700.f, 200.f - 100.f * i}, {200, 40});
        fields[i] = box->gameObject()->AddComponent<InputField>();
    }
    rt.Step();
    // Typing moves from one field to the other: the second still holds the keys.
    fields[0]->ActivateInputField();
    fields[1]->ActivateInputField();
    ASSERT_FALSE(fields[0]->isFocused());
    ASSERT_TRUE(fields[1]->isFocused());
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(focus->focused(), nullptr) << "arrows belong to the field being typed into";
    fields[1]->DeactivateInputField();
    Tap(KeyCode::RightArrow);  // swallowed: it ended the typing
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(focus->focused(), buttons[0]);

    // A hidden screen drops the focus and offers nothing; shown again, its first choice is ready.
    focus->firstFocus = Ref<Selectable>(buttons[1]);
    canvas->SetEnabled(false);
    rt.Step();
    EXPECT_EQ(focus->focused(), nullptr);
    EXPECT_TRUE(focus->Candidates().empty());
    canvas->SetEnabled(true);
    rt.Step();
    // The three buttons plus the two input fields, which can take the focus too.
    EXPECT_EQ(focus->Candidates().size(), 5u);
    // With firstFocus set no key is needed, unlike the first arrow press in the test above.
    EXPECT_EQ(focus->focused(), buttons[1]);
}

}  // namespace
