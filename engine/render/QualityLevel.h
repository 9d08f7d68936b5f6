#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How much the picture may cost. The effects stay the same at every level;
// only what they cost to draw changes: the sun's shadows, the resolution the
// 3D scene is drawn at (the UI always draws at the window's), the point
// lights, and how many of the purely visual effects' particles are drawn.
enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

// The player's choice: a fixed level, or Auto (the game measures and picks).
enum class QualityChoice { Auto = 0, Low = 1, Medium = 2, High = 3 };

struct QualitySettings {
    int shadowMapSize = 2048;   // 0: no sun shadows
    int shadowTaps = 4;         // 4: soft edge of four filtered taps; 1: one filtered tap
    float renderScale = 1.f;    // the 3D scene's resolution over the window's
    float particleShare = 1.f;  // of the visual particles drawn (never fewer of those whose collisions count)
    int pointLights = 8;        // nearest point lights that light the view
};

QualitySettings SettingsFor(QualityLevel level);

std::string_view QualityLevelName(QualityLevel level);
std::string_view QualityChoiceName(QualityChoice choice);
// "auto", "low", "medium" or "high"; nullopt for anything else.
std::optional<QualityChoice> ParseQualityChoice(std::string_view text);
// The fixed level of a choice (nullopt for Auto).
std::optional<QualityLevel> FixedLevel(QualityChoice choice);
QualityLevel LowerLevel(QualityLevel level);
QualityLevel HigherLevel(QualityLevel level);

}  // namespace engine
