#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// One line of the controls list: what to press and what it does.
struct ControlLine {
    std::string input;
    std::string action;
};
struct ControlSection {
    std::string title;
    std::vector<ControlLine> lines;
};

// Every control of the game: keyboard and mouse, game pad, touch.
const std::vector<ControlSection>& ControlSections();

// The help screen on `canvas`, hidden until opened: the controls in three
// columns, and Back. With the touch controls on (in a match: the ones it
// started with) it lists the touch section alone, in larger type. Returns the screen.
engine::GameObject* BuildHelpOverlay(engine::GameObject* canvas, bool inMatch);

}  // namespace content
