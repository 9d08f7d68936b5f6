/*
 * Builds the widgets that make up boxed overlay screens: a dimmer, a titled box, its buttons and
 * captions, and rows with a switch, a slider or a set of choices. Each builder creates its images
 * and texts under the given parent, anchors them through art::Layout and returns the object or
 * control, so the caller adds its own listeners and starting values. Row controls hang from the
 * box's top right corner and captions from its top left, both centred on the same y, which lines
 * them up. Switches share one file-wide flag that tells a change made by code from a click.
 */
#include "content/hud/OverlayWidgets.h"

#include <cctype>

#include "content/audio/GameSounds.h"
#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/match/ToggleImage.h"

namespace content::overlay {

using namespace engine;

namespace {
const Color kBox(0.08f, 0.09f, 0.12f, 0.96f);
const Color kCaption(0.85f, 0.88f, 0.94f, 1.f);
constexpr float kRowRight = 40.f;  // right margin of a row's control
}  // namespace

// Stretched over the whole parent, so it dims only as much as the parent covers. The raycast
// target is what makes it catch clicks; create it before the box, so that the box is drawn on top.
GameObject* Backdrop(GameObject* parent, const std::string& name) {
    ui::Image* dim = art::MakeImage(parent, name, art::sprite("UISprite"), Color(0, 0, 0, 0.55f));
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;
    return dim->gameObject();
}

GameObject* Box(GameObject* parent, const std::string& name, const std::string& title, Vector2 size) {
    ui::Image* box = art::MakeImage(parent, name, art::sprite("UISprite"), kBox);
    art::Layout(box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    // The box takes clicks on its empty parts too, so they end here and not on what lies behind.
    box->raycastTarget = true;
    ui::Text* heading = art::MakeText(box->gameObject(), "Title", title, 40, Color(0.97f, 0.65f, 0.22f), true);
    // The heading spans the box's width and takes up 14 to 70 units below its top edge; content
    // placed higher than that runs into the title.
    art::Layout(heading->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {0, 56});
    engine::AddComponent<ui::Shadow>(heading->gameObject());
    return box->gameObject();
}

// `position` runs from the middle of the box's top edge to the middle of the button's top edge, so
// y is negative going down: {0, -92} leaves 92 units above the button.
ui::Button* BoxButton(GameObject* box, const std::string& name, const std::string& label, Vector2 position,
                      Vector2 size, const Color& color) {
    ui::Button* button = art::MakeButton(box, name, label, color);
    art::Layout(button->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, position, size);
    if (auto* text = button->GetComponentInChildren<ui::Text>()) text->fontSize = 26;
    return button;
}

ui::Text* RowCaption(GameObject* box, const std::string& text, float y) {
    ui::Text* caption = art::MakeText(box, text, text, 26, kCaption, false);
    // Anchored over the left 60% of the box and shortened by its 40 unit indent, so it ends
    // exactly at the 60% mark: in a box 460 wide it runs from 40 to 276. The pivot's 0.5 puts the
    // middle of the caption, not its top, at `y`.
    art::Layout(caption->gameObject(), {0, 1}, {0.6f, 1}, {0, 0.5f}, {40, -y}, {-40, 44});
    caption->alignment = ui::TextAnchor::MiddleLeft;
    return caption;
}

namespace {
bool g_settingSwitch = false;  // a switch set by code, not clicked: no click sound

// The switch's word follows its state, however it was set.
class SwitchLabel : public Component {
public:
    Ref<ui::Toggle> toggle;
    Ref<ui::Text> label;
    // Reads the state every frame and needs no listener. Running in LateUpdate, it also catches a
    // switch changed during the same frame's Update.
    void LateUpdate() override {
        if (auto* t = toggle.get())
            if (auto* l = label.get()) l->text = t->isOn() ? "ON" : "OFF";
    }
};
}  // namespace

void SetSwitch(ui::Toggle& toggle, bool on) {
    // The flag is up only for the length of SetIsOn. The click listener from RowToggle runs inside
    // that call and sees it; if listeners were called later, the sound would play.
    g_settingSwitch = true;
    toggle.SetIsOn(on);
    g_settingSwitch = false;
}

ui::Toggle* RowToggle(GameObject* box, const std::string& name, float y) {
    ui::Image* back = art::MakeImage(box, name, art::sprite("UISprite"), Color(0.2f, 0.22f, 0.27f, 1));
    // The pivot sits at the middle of the right edge, so the switch ends kRowRight units inside
    // the box and is centred on `y`, level with a RowCaption given the same `y`.
    art::Layout(back->gameObject(), {1, 1}, {1, 1}, {1, 0.5f}, {-kRowRight, -y}, {120, art::kTouchTarget});
    ui::Image* on = art::MakeImage(back->gameObject(), "On", art::sprite("UISprite"), Color(0.25f, 0.7f, 0.35f, 1));
    on->rectTransform()->Stretch(3.f);
    // The plates lie over the back image; with their raycasts off, the back, which carries the
    // Toggle, receives the click.
    on->raycastTarget = false;
    ui::Image* off = art::MakeImage(back->gameObject(), "Off", art::sprite("UISprite"), Color(0.5f, 0.22f, 0.22f, 1));
    off->rectTransform()->Stretch(3.f);
    off->raycastTarget = false;
    off->SetEnabled(false);  // switches start on
    ui::Text* word = art::MakeText(back->gameObject(), "Label", "ON", 24, Color::white(), true);
    word->rectTransform()->Stretch();
    auto* toggle = engine::AddComponent<ui::Toggle>(back->gameObject());
    toggle->targetGraphic = Ref<ui::Graphic>(back);
    toggle->graphic = Ref<ui::Graphic>(on);
    toggle->onValueChanged.AddListener([](bool) {
        if (!g_settingSwitch) PlayClick();
    });
    // The red plate shows exactly while the switch is off.
    engine::AddComponent<game::ToggleImage>(back->gameObject())->m_image = Ref<ui::Image>(off);
    // The word needs its own component because the toggle's graphic and ToggleImage only deal with
    // the two plates.
    auto* label = engine::AddComponent<SwitchLabel>(back->gameObject());
    label->toggle = Ref<ui::Toggle>(toggle);
    label->label = Ref<ui::Text>(word);
    return toggle;
}

ui::Slider* RowSlider(GameObject* box, const std::string& name, float y) {
    // A finger-high hit area around the thin bar; the value follows the bar.
    ui::Image* area = art::MakeImage(box, name, nullptr, Color(0, 0, 0, 0));
    // The area is kTouchTarget high while the track inside it is 22. The Slider sits on this
    // invisible area, and the track, fill and handle ignore raycasts so that they don't take the
    // pointer from it.
    art::Layout(area->gameObject(), {1, 1}, {1, 1}, {1, 0.5f}, {-kRowRight, -y}, {300, art::kTouchTarget});
    ui::Image* track =
        art::MakeImage(area->gameObject(), "Track", art::sprite("UISprite"), Color(0.2f, 0.22f, 0.27f, 1));
    art::Layout(track->gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 22});
    track->raycastTarget = false;
    ui::Image* fill =
        art::MakeImage(track->gameObject(), "Fill", art::sprite("UISprite"), Color(0.93f, 0.55f, 0.2f, 1));
    fill->rectTransform()->SetAnchors({0, 0}, {1, 1});
    // With no size of its own the fill matches its anchors exactly, so moving the anchors is
    // enough to change its length.
    fill->rectTransform()->sizeDelta = {0, 0};
    fill->raycastTarget = false;
    ui::Image* handle = art::MakeImage(track->gameObject(), "Handle", art::sprite("Circle"), Color::white());
    art::Layout(handle->gameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    handle->raycastTarget = false;
    auto* slider = engine::AddComponent<ui::Slider>(area->gameObject());
    slider->targetGraphic = Ref<ui::Graphic>(track);
    slider->fillRect = Ref<ui::RectTransform>(fill->rectTransform());
    slider->handleRect = Ref<ui::RectTransform>(handle->rectTransform());
    slider->minValue = 0.f;
    slider->maxValue = 1.f;
    return slider;
}

namespace {
const Color kChoice(0.2f, 0.22f, 0.27f, 1);
const Color kChosen(0.25f, 0.7f, 0.35f, 1);
constexpr float kChoiceWidth = 96.f;
constexpr float kChoiceGap = 6.f;
}  // namespace

std::vector<ui::Button*> RowChoice(GameObject* box, const std::string& name, float y,
                                   const std::vector<std::string>& choices) {
    std::vector<ui::Button*> buttons;
    const float count = static_cast<float>(choices.size());
    for (size_t i = 0; i < choices.size(); ++i) {
        std::string id = choices[i];
        // Only the object's name gets the capital; the label keeps the choice as given. The cast
        // to unsigned char is needed because toupper is undefined for negative values, and an
        // empty choice is left alone.
        if (!id.empty()) id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
        ui::Button* button = art::MakeButton(box, name + id, choices[i], kChoice);
        // Distance from the box's right edge to this button's right edge, counted from the last
        // choice backwards so the row ends at the common margin. With three choices the step is 96
        // + 6 = 102, giving 244, 142 and 40 from left to right.
        const float fromRight = kRowRight + (count - 1.f - static_cast<float>(i)) * (kChoiceWidth + kChoiceGap);
        art::Layout(button->gameObject(), {1, 1}, {1, 1}, {1, 0.5f}, {-fromRight, -y},
                    {kChoiceWidth, art::kTouchTarget});
        if (auto* text = button->GetComponentInChildren<ui::Text>()) text->fontSize = 24;
        buttons.push_back(button);
    }
    return buttons;
}

// Repaints every button, so the earlier choice is cleared without being remembered. An index past
// the end leaves none marked, and a button whose target graphic is not an Image is skipped.
void ShowChoice(const std::vector<ui::Button*>& buttons, size_t chosen) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* face = dynamic_cast<ui::Image*>(buttons[i]->targetGraphic.get()))
            face->color = i == chosen ? kChosen : kChoice;
}

}  // namespace content::overlay

namespace content::overlay {

// Each edge is anchored to one side of the frame, with zero size along it and 4 units across.
// Resizing the frame is therefore enough to fit any button; the edges follow and keep their
// thickness, half inside and half outside.
GameObject* FocusFrame(GameObject* parent) {
    GameObject* frame = art::Child(parent, "FocusFrame");
    const struct {
        const char* name;
        Vector2 min, max, size;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0, 4}},
                 {"Bottom", {0, 0}, {1, 0}, {0, 4}},
                 {"Left", {0, 0}, {0, 1}, {4, 0}},
                 {"Right", {1, 0}, {1, 1}, {4, 0}}};
    for (auto& e : edges) {
        ui::Image* edge = art::MakeImage(frame, e.name, art::sprite("Square"), Color(1.f, 0.85f, 0.3f));
        art::Layout(edge->gameObject(), e.min, e.max, {0.5f, 0.5f}, {0, 0}, e.size);
        // The frame lies over the focused button, so its edges must let clicks through.
        edge->raycastTarget = false;
    }
    engine::SetActive(frame, false);
    return frame;
}

}  // namespace content::overlay
