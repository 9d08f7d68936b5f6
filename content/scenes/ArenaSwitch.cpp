/*
 * Lets the player step through the arenas from a button on the main view. The current arena lives
 * in the shared match settings, not in the component: Awake fills it from the stored choice, a
 * press replaces and stores it, and the label is redrawn from it each time.
 */
#include "content/scenes/ArenaSwitch.h"

#include <cctype>
#include <string>

#include "content/arena/ArenaCatalog.h"
#include "content/arena/ArenaChoice.h"
#include "content/art/SceneArt.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {

// toupper is undefined for negative values other than EOF, so each char goes through unsigned char
// first.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void ArenaSwitch::Awake() {
    // The menu offers the player's last choice, unless this run's arena was named for it.
    if (!matchSettings().arenaFixed) matchSettings().arena = ArenaChoice::Stored();
    if (ui::Button* b = button.get()) b->interactable = !matchSettings().arenaFixed;
    Show();
}

void ArenaSwitch::Next() {
    // Checked here as well as on the button, because Next is public and can be called without a
    // press.
    if (matchSettings().arenaFixed) return;
    const std::string next = ArenaChoice::After(matchSettings().arena, ArenaCatalog::Names());
    // An empty name means there is nothing to move on to; the current arena and the stored choice
    // stay as they are.
    if (next.empty()) return;
    matchSettings().arena = next;
    ArenaChoice::Store(next);
    Show();
}

void ArenaSwitch::Show() {
    if (ui::Text* label = nameLabel.get()) label->text = Upper(matchSettings().arena);
}

void BuildArenaSwitch(GameObject* mainView) {
    // Beside the store's two ways in, above Play: a finger high, the arena's name large.
    ui::Button* button = art::MakeButton(mainView, "ArenaButton", "", Color(0.16f, 0.18f, 0.24f));
    // Starts at 516, keeping the 16 unit gap that separates the store buttons, the second of which
    // ends at 500.
    art::Layout(button->gameObject(), {0, 0}, {0, 0}, {0, 0}, {516, 126}, {220, 96});
    ui::Text* caption = art::MakeText(button->gameObject(), "Caption", "ARENA  >", 20, Color(0.6f, 0.64f, 0.72f), true);
    art::Layout(caption->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-16, 26});
    caption->alignment = ui::TextAnchor::MiddleCenter;
    caption->raycastTarget = false;
    ui::Text* name = art::MakeText(button->gameObject(), "ArenaName", "", 30, Color(0.97f, 0.65f, 0.22f), true);
    art::Layout(name->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {-16, -40});
    name->alignment = ui::TextAnchor::MiddleCenter;
    name->raycastTarget = false;

    auto* arenaSwitch = button->gameObject()->AddComponent<ArenaSwitch>();
    arenaSwitch->nameLabel = Ref<ui::Text>(name);
    arenaSwitch->button = Ref<ui::Button>(button);
    Ref<ArenaSwitch> target(arenaSwitch);
    button->onClick.AddListener([target] {
        if (ArenaSwitch* s = target.get()) s->Next();
    });
}

}  // namespace content
