/*
 * Keeps the open overlay screens in the order they were opened, newest last, so that a back press
 * closes the top one. Screens are only activated and deactivated, never destroyed here.
 */
#include "content/hud/OverlayStack.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace content {

using namespace engine;

OverlayStack* OverlayStack::Current() { return FindObjectOfType<OverlayStack>(); }

// Drops screens that were destroyed or hidden without going through Close; otherwise CloseTop
// would spend a back press on one nobody sees.
void OverlayStack::Prune() {
    std::erase_if(m_open, [](const Ref<GameObject>& r) { return !r.get() || !r.get()->activeSelf(); });
}

void OverlayStack::Open(GameObject* panel) {
    if (!panel) return;
    Close(panel);  // reopening brings it to the top of the stack
    panel->SetActive(true);
    m_open.emplace_back(panel);
}

void OverlayStack::Close(GameObject* panel) {
    std::erase_if(m_open, [panel](const Ref<GameObject>& r) { return r.get() == panel; });
    if (panel) panel->SetActive(false);
}

bool OverlayStack::CloseTop() {
    Prune();
    if (m_open.empty()) return false;
    // Prune has just run, so the last entry is alive and active.
    GameObject* top = m_open.back().get();
    m_open.pop_back();
    top->SetActive(false);
    return true;
}

void OverlayStack::CloseAll() {
    // Each successful CloseTop removes an entry, so the loop ends.
    while (CloseTop()) {
    }
}

// Being const it cannot prune, so it skips stale entries by the same test.
bool OverlayStack::anyOpen() const {
    return std::any_of(m_open.begin(), m_open.end(),
                       [](const Ref<GameObject>& r) { return r.get() && r.get()->activeSelf(); });
}

bool OverlayStack::BackPressed() {
    if (Input::GetKeyDown(KeyCode::Escape)) return true;
    for (int i = 0; i < Input::gamepadCount(); ++i)
        if (Input::GetGamepad(i).GetButtonDown(GamepadButton::Start)) return true;
    return false;
}

}  // namespace content
