#pragma once
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace content {

// A line over every screen of the window when saving the settings and the
// profile fails ("Could not save: No space left on device"): shown once per
// kind of failure (its reason), not every frame nor every failed save. The
// game keeps what it could not write in memory and the next save tries again.
class SaveFailureNotice : public engine::Component {
public:
    static constexpr const char* kPrefix = "Could not save: ";
    engine::Ref<engine::GameObject> plate;  // shown while the line is up
    engine::Ref<engine::ui::Text> label;
    float showSeconds = 6.f;

    void Awake() override;
    void Update() override;
    bool showing() const { return m_timeLeft > 0.f; }
    const std::string& message() const;

    // A notice on an overlay canvas of its own that survives scene loads.
    static SaveFailureNotice* Create();

private:
    std::set<std::string> m_shown;  // reasons already shown
    float m_timeLeft = 0.f;
};

}  // namespace content
