#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace content {

// F5 in the window reads the tuning folder again: the props, pick-ups, bots
// and players built from then on take the new figures (those standing keep theirs). A folder with
// a problem is refused with its first problem on screen; the old figures stay.
class TuningReloadKey : public engine::Component {
public:
    static constexpr const char* kReloaded = "Tuning reloaded: what spawns from now on takes the new figures";
    static constexpr const char* kRefusedPrefix = "Tuning not reloaded: ";
    std::filesystem::path folder;
    engine::Ref<engine::GameObject> plate;  // shown while the line is up
    engine::Ref<engine::ui::Text> label;
    float showSeconds = 6.f;

    void Update() override;
    // What F5 does; true when the new figures were taken.
    bool ReloadNow();
    bool showing() const { return m_timeLeft > 0.f; }
    const std::string& message() const;

    // The key and its line, on an overlay canvas of its own that survives scene loads.
    static TuningReloadKey* Create(const std::filesystem::path& folder);

private:
    void Show(const std::string& line);
    float m_timeLeft = 0.f;
};

}  // namespace content
