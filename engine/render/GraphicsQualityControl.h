#pragma once
#include <optional>

#include "engine/render/QualityChooser.h"
#include "engine/render/QualityLevel.h"

namespace engine {

// Keeps the picture at the level the player chose: the run's choice (the
// command line's) when there is one, else the stored one, which Settings may
// change at any time. On auto a QualityChooser picks, fed once per frame.
class GraphicsQualityControl {
public:
    GraphicsQualityControl(std::optional<QualityChoice> forRun, double refreshHz);

    // Once per frame, after it: the clock's time stamp (seconds), how long
    // the frame took, and whether a match is being played (a new match is
    // one whose scene started since the last frame).
    void AfterFrame(double now, double frameSeconds, bool inMatch, bool newMatch);

    QualityChoice choice() const;
    QualityLevel level() const;

private:
    std::optional<QualityChoice> m_forRun;
    QualityChooser m_chooser;
    QualityChoice m_lastChoice;
};

}  // namespace engine
