#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene: 3D sources are attenuated and panned relative to
// the first enabled listener. `volume` scales everything; `pause` silences it.
class AudioListener : public Component {
public:
    static float volume;
    static bool pause;
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
