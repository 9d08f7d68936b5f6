#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Tween.h"

namespace engine::ui {

// A looping attention pulse on its object: the scale grows to `peakScale`
// and back every `period` seconds while playing. Rewind returns to the rest
// scale; Pause holds still at rest.
class TweenAnimation : public Component {
public:
    float peakScale = 1.08f;
    float period = 0.8f;

    bool isPlaying() const { return m_playing; }
    void Play();
    void Pause();
    void Rewind();

    void OnDisable() override;

private:
    void Half(bool up);
    bool m_playing = false;
    Tween::Handle m_tween;
};

}  // namespace engine::ui
