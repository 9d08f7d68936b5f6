/*
 * Polls the keyboard every frame and asks the application to quit on Escape.
 */
#include "content/scenes/QuitOnEscape.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace content {

void QuitOnEscape::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

}  // namespace content
