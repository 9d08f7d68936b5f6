/*
 * Maps a graphics level to its drawing costs and translates levels and player choices to and from
 * text. Both directions of the text run through QualityChoiceName, which asks FixedLevel for the
 * level behind a choice, so a level's name is spelled in one place. Nothing here keeps state.
 */
#include "engine/render/QualityLevel.h"

namespace engine {

// Starts from the struct's defaults, which are High's values, so High only breaks; the other two
// levels overwrite every field.
QualitySettings SettingsFor(QualityLevel level) {
    QualitySettings s;
    switch (level) {
        case QualityLevel::High:
            break;
        case QualityLevel::Medium:
            // A quarter of the shadow texels and one hardware-filtered tap instead of four.
            s.shadowMapSize = 1024, s.shadowTaps = 1, s.renderScale = 1.f, s.particleShare = 0.6f, s.pointLights = 6;
            break;
        case QualityLevel::Low:
            // The floor rings under the characters already mark where they stand.
            s.shadowMapSize = 0, s.shadowTaps = 0, s.renderScale = 0.6f, s.particleShare = 0.35f, s.pointLights = 4;
            break;
    }
    return s;
}

std::string_view QualityLevelName(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low:
            return "low";
        case QualityLevel::Medium:
            return "medium";
        case QualityLevel::High:
            return "high";
    }
    return "high";
}

std::string_view QualityChoiceName(QualityChoice choice) {
    if (auto level = FixedLevel(choice)) return QualityLevelName(*level);
    return "auto";
}

// Tries each choice's own name, so parsing accepts exactly what QualityChoiceName writes; case
// counts, and "High" or an empty text gives nullopt.
std::optional<QualityChoice> ParseQualityChoice(std::string_view text) {
    for (QualityChoice c : {QualityChoice::Auto, QualityChoice::Low, QualityChoice::Medium, QualityChoice::High})
        if (QualityChoiceName(c) == text) return c;
    return std::nullopt;
}

std::optional<QualityLevel> FixedLevel(QualityChoice choice) {
    switch (choice) {
        case QualityChoice::Low:
            return QualityLevel::Low;
        case QualityChoice::Medium:
            return QualityLevel::Medium;
        case QualityChoice::High:
            return QualityLevel::High;
        case QualityChoice::Auto:
            break;
    }
    return std::nullopt;
}

// Stops at the end: Low stays Low, so two steps down from Medium still give Low.
QualityLevel LowerLevel(QualityLevel level) {
    return level == QualityLevel::High ? QualityLevel::Medium : QualityLevel::Low;
}

QualityLevel HigherLevel(QualityLevel level) {
    return level == QualityLevel::Low ? QualityLevel::Medium : QualityLevel::High;
}

}  // namespace engine
