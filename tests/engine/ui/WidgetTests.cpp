#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/WebTextInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetTest : public UiFixture, public ::testing::Test {
protected:
    // A name box as the menu has one: the field on a background, its text stretched over it.
    InputField* NameField(Text*& text) {
        Image* bg = Box(canvasObject, "Name", {640, 360}, {300, 40});
        auto* field = bg->gameObject()->AddComponent<InputField>();
        GameObject* textGo = GameObject::Create("Text");
        textGo->transform()->SetParent(bg->transform(), false);
        textGo->AddComponent<RectTransform>()->Stretch();
        text = textGo->AddComponent<Text>();
        // The field writes what it holds into this component, so tests can compare the shown text
        // with the field's own.
        field->textComponent = Ref<Text>(text);
        return field;
    }
};

TEST_F(WidgetTest, SliderFollowsThePointerAndItsFillFollowsTheValue) {
    Image* track = Box(canvasObject, "Volume", {300, 100}, {200, 20});  // x 200..400
    auto* slider = track->gameObject()->AddComponent<Slider>();
    GameObject* fillGo = GameObject::Create("Fill");
    fillGo->transform()->SetParent(track->transform(), false);
    auto* fill = fillGo->AddComponent<RectTransform>();
    // Anchored to the left edge with no size of its own, the fill is as wide as anchorMax.x says:
    // 0.75 of the 200 pixel track is 150 pixels.
    fill->anchorMin = {0, 0}, fill->anchorMax = {0, 1}, fill->sizeDelta = {0, 0};
    // The fill lies over the track, so it is kept from catching the pointer in the slider's place.
    fillGo->AddComponent<Image>()->raycastTarget = false;
    slider->fillRect = Ref<RectTransform>(fill);
    std::vector<float> told;
    slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });

    input->SetMousePosition({250, 100});
    input->SetMouseButton(0, true);
    rt.Step();
    // The track starts at 200 and is 200 wide, so (250 - 200) / 200 = 0.25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "the press sets the value";
    input->SetMousePosition({350, 140});  // dragging above the bar still tracks along it
    rt.Step();
    // (350 - 200) / 200 = 0.75. The pointer is above the bar, which ends at y 110, but the drag
    // began on it.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
    // This would be (900 - 200) / 200 = 3.5, far past the right end.
    input->SetMousePosition({900, 100});
    rt.Step();
    input->SetMouseButton(0, false);
    rt.Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.f) << "clamped to the range";
    // One report for each change; letting go of the button adds none.
    EXPECT_EQ(told, (std::vector<float>{0.25f, 0.75f, 1.f}));

    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(told.size(), 3u);
    // The silent setter still moves the fill, at once and without a frame.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    slider->minValue = 0, slider->maxValue = 150, slider->wholeNumbers = true;
    // With whole numbers on, 40.4 is rounded to 40.
    slider->SetValue(40.4f);
    EXPECT_FLOAT_EQ(slider->value(), 40.f);

    slider->interactable = false;
    // The point is 0.05 along the track, so a slider that took input would fall to about 7.5 of
    // 150.
    Click({210, 100});
    EXPECT_FLOAT_EQ(slider->value(), 40.f) << "a progress bar is not dragged";
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    Image* box = Box(canvasObject, "Sound", {100, 100}, {40, 40});
    // Centred on the box, so the check mark lies right where the click lands, and the click must
    // still reach the toggle on its parent.
    Image* check = Box(box->gameObject(), "Check", {20, 20}, {30, 30});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = Ref<Graphic>(check);
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    rt.Step();
    // A new toggle starts switched on, so the first click turns it off.
    ASSERT_TRUE(toggle->isOn());
    Click({100, 100});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOnWithoutNotify(true);
    // The check mark follows the silent setter at once, without a frame.
    EXPECT_TRUE(check->enabled());
    toggle->SetIsOn(true);  // no change, no call
    // Only the click was reported: one setter is silent and the other changed nothing.
    EXPECT_EQ(told, (std::vector<bool>{false}));
}

TEST_F(WidgetTest, InputFieldEditsWithTheKeyboardOnceClicked) {
    Text* text = nullptr;
    InputField* field = NameField(text);
    field->characterLimit = 8;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    field->SetTextWithoutNotify("Ana");
    EXPECT_TRUE(changes.empty());
    // The silent setter still updates the shown text straight away.
    EXPECT_EQ(text->text, "Ana");

    // Text typed without focus is lost, not kept for later: none of it turns up after the click
    // below.
    input->TypeText("ignored");
    rt.Step();
    EXPECT_EQ(field->text(), "Ana") << "not focused yet";
    Click({640, 360});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(input->textInputActive());
    // The é takes two bytes in UTF-8, which is what the Backspace below depends on.
    input->TypeText("bé");
    rt.Step();
    EXPECT_EQ(field->text(), "Anabé");
    input->TapKey(KeyCode::Backspace);
    rt.Step();
    EXPECT_EQ(field->text(), "Anab") << "one character, not one byte";
    // "Anab" has room for four more characters, so "ella" goes in and "-Maria" is dropped.
    input->TypeText("ella-Maria");
    rt.Step();
    EXPECT_EQ(field->text(), "Anabella") << "eight characters at most";
    input->TapKey(KeyCode::Return);
    rt.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input->textInputActive());
    EXPECT_EQ(ends, (std::vector<std::string>{"Anabella"}));
    // Each frame of typing gives one report, however many characters came in, and the silent "Ana"
    // is absent.
    EXPECT_EQ(changes, (std::vector<std::string>{"Anabé", "Anab", "Anabella"}));
    EXPECT_EQ(text->text, "Anabella");

    // A click elsewhere ends the edit as well.
    Click({640, 360});
    ASSERT_TRUE(field->isFocused());
    // The field spans x 490 to 790 and y 340 to 380, so this click falls outside it.
    Click({100, 100});
    EXPECT_FALSE(field->isFocused());
    // The end is reported again even though nothing was typed this time.
    EXPECT_EQ(ends.size(), 2u);
}

// In a browser the phone's keyboard types into the page's box over the field:
// the box opens on the field's rectangle with its text, the field takes the
// box's whole text as far as it accepts it (and puts its own back), and Enter
// there or the box losing focus ends the edit and closes the box.
TEST_F(WidgetTest, InputFieldEditsThroughThePagesBoxOverIt) {
    Text* text = nullptr;
    InputField* field = NameField(text);  // 300x40 around (640, 360)
    field->characterLimit = 8;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    field->SetTextWithoutNotify("Ana");
    EXPECT_FALSE(WebTextInput::isOpen());

    Click({640, 360});
    ASSERT_TRUE(field->isFocused());
    ASSERT_TRUE(WebTextInput::isOpen());
    EXPECT_EQ(WebTextInput::box(), (WebTextInput::Box{490, 340, 300, 40}));
    EXPECT_EQ(WebTextInput::shownText(), "Ana");

    const struct {
        const char* typed;  // the box's whole text after an edit on the page
        const char* field;
        const char* box;  // what the box shows afterwards
    } edits[] = {
        {"Anab\u00e9", "Anab\u00e9", "Anab\u00e9"},
        {"Anab", "Anab", "Anab"},                    // the phone's backspace
        {"Anabella-Maria", "Anabella", "Anabella"},  // cut to eight characters, the box told
        {"Ana\tbel", "Anabel", "Anabel"},            // control characters never enter
    };
    for (const auto& e : edits) {
        WebTextInput::ReceiveText(e.typed);
        rt.Step();
        EXPECT_EQ(field->text(), e.field) << e.typed;
        EXPECT_EQ(WebTextInput::shownText(), e.box) << e.typed;
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"Anab\u00e9", "Anab", "Anabella", "Anabel"}));

    // The layout moved (the phone turned): the box follows the field.
    field->GetComponent<RectTransform>()->anchoredPosition = {400, 200};
    rt.Step();
    EXPECT_EQ(WebTextInput::box(), (WebTextInput::Box{250, 180, 300, 40}));

    WebTextInput::ReceiveEnd();  // Enter on the phone's keyboard
    rt.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(WebTextInput::isOpen());
    EXPECT_EQ(ends, (std::vector<std::string>{"Anabel"}));

    // A click elsewhere closes the box too; nothing the page says after that reaches the field.
    Click({400, 200});
    ASSERT_TRUE(WebTextInput::isOpen());
    Click({100, 100});
    EXPECT_FALSE(WebTextInput::isOpen());
    WebTextInput::ReceiveText("Zed");
    rt.Step();
    EXPECT_EQ(field->text(), "Anabel");
}

// Renaming: Ctrl+A took nothing, so a new name went after the old one ("PlayeQuinn" from "Player").
// The selection shows in its own colour, typing replaces it, Backspace clears it, an arrow drops it.
TEST_F(WidgetTest, InputFieldSelectsAllWithControlA) {
    Text* text = nullptr;
    InputField* field = NameField(text);
    text->color = Color::white();
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    // Control stays down during the step, so A is read together with it. The release is seen by a
    // later step.
    auto selectAll = [&] {
        input->PressKey(KeyCode::LeftControl);
        input->TapKey(KeyCode::A);
        rt.Step();
        input->ReleaseKey(KeyCode::LeftControl);
    };

    field->SetTextWithoutNotify("Player");
    Click({640, 360});
    ASSERT_TRUE(field->isFocused());
    input->TapKey(KeyCode::A);  // a plain A key is typing, not a selection
    rt.Step();
    EXPECT_FALSE(field->allSelected());
    selectAll();
    EXPECT_TRUE(field->allSelected());
    // The selection shows as a change of the text component's colour, so the field has to remember
    // the original one.
    EXPECT_EQ(text->color, field->selectionColor);
    input->TypeText("Quinn");
    rt.Step();
    EXPECT_EQ(field->text(), "Quinn");
    EXPECT_FALSE(field->allSelected());
    EXPECT_EQ(text->color, Color::white()) << "the text's own colour is back";

    selectAll();
    input->TapKey(KeyCode::Backspace);
    rt.Step();
    EXPECT_EQ(field->text(), "");

    // A quick chord lets go of Control before the frame is read.
    field->SetTextWithoutNotify("Ana");
    // Both keys go down and up before a single step, so Control is no longer held when the frame
    // reads A.
    input->TapKey(KeyCode::LeftControl);
    input->TapKey(KeyCode::A);
    rt.Step();
    EXPECT_TRUE(field->allSelected());
    input->TapKey(KeyCode::Home);
    rt.Step();
    EXPECT_FALSE(field->allSelected());
    // Home drops the selection and puts the caret in front of the first character.
    EXPECT_EQ(field->caretPosition(), 0);
    input->TypeText("J");
    rt.Step();
    EXPECT_EQ(field->text(), "JAna") << "after the arrow, typing inserts at the caret";

    selectAll();
    // Typing or Backspace would replace the selected text, but Return must only end the edit.
    input->TapKey(KeyCode::Return);
    rt.Step();
    EXPECT_EQ(ends.back(), "JAna") << "ending the edit keeps the text";
    EXPECT_FALSE(field->allSelected());
    // Ending the edit with everything selected must also bring back the text's own colour.
    EXPECT_EQ(text->color, Color::white());
}

}  // namespace
