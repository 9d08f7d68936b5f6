/*
 * Holds one process-wide quality level with the settings derived from it; Set replaces both
 * together, so they agree once it returns.
 */
#include "engine/render/GraphicsQuality.h"

#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
struct CurrentQuality {
    QualityLevel level = QualityLevel::High;
    QualitySettings settings = SettingsFor(QualityLevel::High);
};
CurrentQuality& Current() {
    static CurrentQuality current;
    return current;
}
}  // namespace

QualityLevel GraphicsQuality::Current() { return engine::Current().level; }
const QualitySettings& GraphicsQuality::Settings() { return engine::Current().settings; }

void GraphicsQuality::Set(QualityLevel level) {
    CurrentQuality& current = engine::Current();
    current.level = level;
    current.settings = SettingsFor(level);
    // The drawn share is pushed to the particles, so a level changed without this call would leave
    // them at the old share.
    ParticleSystem::SetDrawnShare(current.settings.particleShare);
}

}  // namespace engine
