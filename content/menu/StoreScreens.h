#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The menu's views on `canvas`: the main view (name, the three experience
// bars, the current skin and weapon, the way to each store screen, Play) and
// the skins and weapons screens (class tabs, a grid of cards, Back). A
// navigator moves between them on "GoToSkins", "GoToWeapons" and "Back";
// the arrows or the d-pad move the focus, Enter or A presses, Escape or B goes back.
void BuildStoreScreens(engine::GameObject* canvas);

}  // namespace content
