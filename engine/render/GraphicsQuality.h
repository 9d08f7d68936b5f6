#pragma once
#include "engine/render/QualityLevel.h"

namespace engine {

// The level the picture is drawn at now: the renderer reads its settings each
// frame and the particle systems their visual share. Runs without a window
// stay at High (nothing is drawn there, and a match plays the same at every
// level: only purely visual particles are ever cut).
class GraphicsQuality {
public:
    static QualityLevel Current();
    static const QualitySettings& Settings();
    static void Set(QualityLevel level);
};

}  // namespace engine
