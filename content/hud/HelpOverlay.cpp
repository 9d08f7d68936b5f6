#include "content/hud/HelpOverlay.h"

#include "content/hud/OverlayStack.h"
#include "content/hud/OverlayWidgets.h"
#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

const std::vector<ControlSection>& ControlSections() {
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

GameObject* BuildHelpOverlay(GameObject* canvas) {
    GameObject* screen = art::Child(canvas, "HelpScreen");
    screen->GetComponent<ui::RectTransform>()->Stretch();
    overlay::Backdrop(screen, "Dim");
    GameObject* box = overlay::Box(screen, "HelpBox", "CONTROLS", {1200, 690});
    const auto& sections = ControlSections();
    const float columnWidth = 1200.f / float(sections.size());
    for (size_t c = 0; c < sections.size(); ++c) {
        const ControlSection& section = sections[c];
        const float left = 24.f + columnWidth * float(c);
        ui::Text* heading = art::MakeText(box, "Section", section.title, 22, Color(0.97f, 0.75f, 0.35f), true);
        art::Layout(heading->gameObject(), {0, 1}, {0, 1}, {0, 1}, {left, -84}, {columnWidth - 36, 30});
        heading->alignment = ui::TextAnchor::MiddleLeft;
        float y = 122.f;
        for (const ControlLine& line : section.lines) {
            ui::Text* key = art::MakeText(box, "Input", line.input, 17, Color::white(), true);
            art::Layout(key->gameObject(), {0, 1}, {0, 1}, {0, 1}, {left, -y}, {columnWidth - 36, 22});
            key->alignment = ui::TextAnchor::MiddleLeft;
            ui::Text* action = art::MakeText(box, "Action", line.action, 16, Color(0.78f, 0.82f, 0.9f), false);
            art::Layout(action->gameObject(), {0, 1}, {0, 1}, {0, 1}, {left + 12, -(y + 18)}, {columnWidth - 48, 22});
            action->alignment = ui::TextAnchor::MiddleLeft;
            y += 34.f;
        }
    }
    ui::Button* back =
        overlay::BoxButton(box, "BackButton", "Back", {0, -592}, {240, art::kTouchTarget}, Color(0.3f, 0.34f, 0.42f));
    Ref<GameObject> screenRef(screen);
    back->onClick.AddListener([screenRef] {
        if (OverlayStack* stack = OverlayStack::Current()) stack->Close(screenRef.get());
        else if (GameObject* s = screenRef.get()) s->SetActive(false);
    });
    screen->SetActive(false);
    return screen;
}

}  // namespace content
