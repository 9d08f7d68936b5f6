#pragma once
#include "engine/render/QualityLevel.h"

namespace engine {

// The player's graphics choice, kept with the other settings under "Graphics"
// as "auto", "low", "medium" or "high". Auto is the default.
class GraphicsSetting {
public:
    static constexpr const char* kKey = "Graphics";
    // The stored choice; a missing or unknown value reads as Auto.
    static QualityChoice Stored();
    // Stores and saves the choice.
    static void Store(QualityChoice choice);
};

}  // namespace engine
