/*
 * Holds the table of controls and builds the help screen from it. Two pages are filled once at
 * build time, one with every section in columns and one with the touch section in larger type.
 * They lie on top of each other in the same box, and HelpPages switches one on and the other off
 * whenever the screen is enabled. The screen is left inactive, and Back closes it through the
 * overlay stack when there is one.
 */
#include "content/hud/HelpOverlay.h"

#include "content/hud/OverlayStack.h"
#include "content/hud/OverlayWidgets.h"
#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/character/TouchControlsSetting.h"

namespace content {

using namespace engine;

const std::vector<ControlSection>& ControlSections() {
    // Built on the first call and kept for the rest of the program, so the returned reference and
    // references to its sections stay valid.
    static const std::vector<ControlSection> sections = {
        {"KEYBOARD AND MOUSE",
         {
             {"W A S D / arrows", "move"},
             {"Left mouse (hold)", "aim at the ground under the pointer"},
             {"Right mouse (hold)", "fire"},
             {"Space", "jump (again in the air: double jump)"},
             {"F", "dash"},
             {"X (hold)", "fly the jetpack"},
             {"V", "glide (slow fall)"},
             {"R", "reload"},
             {"G", "drop the weapon in hand"},
             {"1 - 9 / mouse wheel", "take a carried weapon"},
             {"E / Q", "turn the camera"},
             {"Esc", "pause and resume; close a screen"},
             {"F11", "full screen"},
             {"F5", "reload the tuning files"},
         }},
        {"GAME PAD",
         {
             {"Left stick", "move"},
             {"Right stick", "aim"},
             {"Right trigger", "fire"},
             {"A", "jump (again in the air: double jump)"},
             {"B", "dash"},
             {"Left trigger (hold)", "fly the jetpack"},
             {"Y", "glide (slow fall)"},
             {"X", "reload"},
             {"D-pad down", "drop the weapon in hand"},
             {"LB / RB", "previous / next carried weapon"},
             {"Start", "pause and resume; close a screen"},
         }},
        {"TOUCH",
         {
             {"Left stick", "move (bottom left)"},
             {"Right half", "drag to aim; holding fires"},
             {"JUMP / DASH", "jump, dash"},
             {"JET (hold)", "fly the jetpack"},
             {"GLIDE", "slow fall"},
             {"RELOAD / DROP", "reload, drop the weapon"},
             {"NEXT", "the next carried weapon"},
             {"Weapon bar", "tap a weapon to take it"},
             {"II (top)", "pause"},
         }},
    };
    return sections;
}

namespace {

const Color kHeading(0.97f, 0.75f, 0.35f);
const Color kAction(0.78f, 0.82f, 0.9f);

// Anchors and pivot are all the parent's top left corner, so x runs right and a negative y runs
// down. The callers keep a positive y and negate it here.
ui::Text* Line(GameObject* parent, const char* name, const std::string& text, int size, const Color& color, bool bold,
               Vector2 position, Vector2 size2) {
    ui::Text* t = art::MakeText(parent, name, text, size, color, bold);
    art::Layout(t->gameObject(), {0, 1}, {0, 1}, {0, 1}, position, size2);
    t->alignment = ui::TextAnchor::MiddleLeft;
    return t;
}

// Every section side by side, the input over what it does.
void BuildAllSections(GameObject* page) {
    const auto& sections = ControlSections();
    // The box is 1200 wide, so three sections get 400 each and start at 24, 424 and 824. Another
    // section narrows every column.
    const float columnWidth = 1200.f / float(sections.size());
    for (size_t c = 0; c < sections.size(); ++c) {
        const ControlSection& section = sections[c];
        const float left = 24.f + columnWidth * float(c);
        Line(page, "Section", section.title, 22, kHeading, true, {left, -84}, {columnWidth - 36, 30});
        // The longest section has 14 lines, which puts its last input at 122 + 13 * 34 = 564 with
        // the action 18 lower. That reaches the height of the Back button, but the first column
        // ends at 388 and the button begins at 480. A longer middle column would run into the
        // button.
        float y = 122.f;
        for (const ControlLine& line : section.lines) {
            Line(page, "Input", line.input, 17, Color::white(), true, {left, -y}, {columnWidth - 36, 22});
            Line(page, "Action", line.action, 16, kAction, false, {left + 12, -(y + 18)}, {columnWidth - 48, 22});
            y += 34.f;
        }
    }
}

// The touch section alone, in type that reads on a phone: the input beside what it does.
void BuildTouchSection(GameObject* page) {
    for (const ControlSection& section : ControlSections()) {
        // Matched by the exact title: if the heading in ControlSections changes, this must change
        // with it, or the touch page stays empty.
        if (section.title != "TOUCH") continue;
        Line(page, "Section", section.title, 28, kHeading, true, {60, -84}, {600, 36});
        float y = 136.f;
        for (const ControlLine& line : section.lines) {
            Line(page, "Input", line.input, 26, Color::white(), true, {60, -y}, {330, 40});
            Line(page, "Action", line.action, 24, kAction, false, {400, -y}, {760, 40});
            y += 46.f;
        }
        // Sits under the last row. Nine rows of 46 from 136 end at 550, so this line covers 558 to
        // 588, just above Back at 592. One more row would push it into the button.
        Line(page, "Others", "Keyboard, mouse and game pad: switch the touch controls off in Settings to list them.",
             20, kAction, false, {60, -(y + 8.f)}, {1100, 30});
    }
}

// Shows the touch page while the touch controls are on, else every section.
class HelpPages : public Component {
public:
    Ref<GameObject> all, touch;
    // Set by BuildHelpOverlay after the component is added. The value that counts is the one
    // present when the screen is next opened.
    bool inMatch = false;
    // Runs on each opening rather than once, so a change made in Settings while in the menu shows
    // the next time the help is opened.
    void OnEnable() override {
        // A match shows the controls it started with; the menu, the current choice.
        const bool touchOn = inMatch ? TopDownShooter::TouchControlsSetting::ForMatch()
                                     : TopDownShooter::TouchControlsSetting::Enabled();
        if (GameObject* a = all.get()) engine::SetActive(a, !touchOn);
        if (GameObject* t = touch.get()) engine::SetActive(t, touchOn);
    }
};

}  // namespace

GameObject* BuildHelpOverlay(GameObject* canvas, bool inMatch) {
    GameObject* screen = art::Child(canvas, "HelpScreen");
    engine::GetComponent<ui::RectTransform>(screen)->Stretch();
    overlay::Backdrop(screen, "Dim");
    GameObject* box = overlay::Box(screen, "HelpBox", "CONTROLS", {1200, 690});
    // Both pages fill the box, so exactly one should be active at a time.
    auto page = [box](const char* name) {
        GameObject* p = art::Child(box, name);
        engine::GetComponent<ui::RectTransform>(p)->Stretch();
        return p;
    };
    GameObject* all = page("AllControls");
    BuildAllSections(all);
    GameObject* touch = page("TouchControlsHelp");
    BuildTouchSection(touch);
    auto* pages = engine::AddComponent<HelpPages>(screen);
    pages->all = Ref<GameObject>(all);
    pages->touch = Ref<GameObject>(touch);
    pages->inMatch = inMatch;
    ui::Button* back =
        overlay::BoxButton(box, "BackButton", "Back", {0, -592}, {240, art::kTouchTarget}, Color(0.3f, 0.34f, 0.42f));
    // The listener holds a Ref and resolves it at the click, instead of keeping a raw pointer to
    // the screen.
    Ref<GameObject> screenRef(screen);
    back->onClick.AddListener([screenRef] {
        // The stack keeps track of open screens, so it does the closing when present. Hiding the
        // screen directly is the fallback for a scene without a stack.
        if (OverlayStack* stack = OverlayStack::Current()) stack->Close(screenRef.get());
        else if (GameObject* s = screenRef.get()) engine::SetActive(s, false);
    });
    engine::SetActive(screen, false);
    return screen;
}

}  // namespace content
