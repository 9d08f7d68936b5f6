/*
 * Turns the player's choice into the level in force: the constructor applies it once, then
 * AfterFrame works it out again each frame and calls Set only when it differs from the current
 * level.
 */
#include "engine/render/GraphicsQualityControl.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/GraphicsSetting.h"

namespace engine {

// choice() reads m_forRun, so that member must stay declared before m_lastChoice.
GraphicsQualityControl::GraphicsQualityControl(std::optional<QualityChoice> forRun, double refreshHz)
    : m_forRun(forRun), m_chooser(refreshHz), m_lastChoice(choice()) {
    Log::Info("graphics: {} ({})", QualityChoiceName(choice()), forRun ? "this run's choice" : "the stored choice");
    GraphicsQuality::Set(level());
}

QualityChoice GraphicsQualityControl::choice() const { return m_forRun ? *m_forRun : GraphicsSetting::Stored(); }

QualityLevel GraphicsQualityControl::level() const { return FixedLevel(choice()).value_or(m_chooser.level()); }

void GraphicsQualityControl::AfterFrame(double now, double frameSeconds, bool inMatch, bool newMatch) {
    const QualityChoice current = choice();
    if (current == QualityChoice::Auto) {
        // Auto taken during a match measures from there, as at a match start.
        if (newMatch || (inMatch && m_lastChoice != QualityChoice::Auto)) m_chooser.BeginMatch(now);
        // Frames outside a match are not measured; the chooser keeps its level there.
        if (inMatch) m_chooser.AddFrame(now, frameSeconds);
    }
    // Updated only after the test above, which needs the previous frame's choice to notice a
    // switch to Auto.
    m_lastChoice = current;
    const QualityLevel wanted = level();
    if (wanted == GraphicsQuality::Current()) return;
    if (current == QualityChoice::Auto)
        Log::Info("graphics: auto takes {} ({:.1f} ms a frame at most)", QualityLevelName(wanted),
                  m_chooser.budgetSeconds() * 1000.0);
    GraphicsQuality::Set(wanted);
}

}  // namespace engine
