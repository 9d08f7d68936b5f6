#pragma once
#include "engine/render/QualityLevel.h"

namespace engine {

// The level the picture is drawn at now: the renderer reads its settings each
// frame and the particle systems the share of visual particles drawn. Runs
// without a window stay at High; a match plays the same at every level
// (every particle is still simulated, only fewer are drawn).
class GraphicsQuality {
public:
    static QualityLevel Current();
    static const QualitySettings& Settings();
    static void Set(QualityLevel level);
};

}  // namespace engine
