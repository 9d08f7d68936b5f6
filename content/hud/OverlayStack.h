#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace content {

// The screens open over a scene (settings, help), newest last: Escape or a
// pad's Start closes the newest first.
class OverlayStack : public engine::Component {
public:
    // The stack of the loaded scenes, or nullptr.
    static OverlayStack* Current();

    void Open(engine::GameObject* panel);
    void Close(engine::GameObject* panel);
    // Closes the newest open screen; false when none was open.
    bool CloseTop();
    void CloseAll();
    bool anyOpen() const;

    // Escape, or Start on any connected pad, went down this frame.
    static bool BackPressed();

private:
    void Prune();
    std::vector<engine::Ref<engine::GameObject>> m_open;
};

}  // namespace content
