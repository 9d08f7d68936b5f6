/*
 * Pulses the object's scale with a chain of tweens: each Half, once complete, starts the opposite
 * one for as long as m_playing holds.
 */
#include "engine/ui/TweenAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::ui {

void TweenAnimation::Half(bool up) {
    Ref<TweenAnimation> self(this);
    float from = up ? 1.f : peakScale, to = up ? peakScale : 1.f;
    // With a period of 0.8 the way up takes 0.4 seconds and the way back another 0.4.
    m_tween = Tween::To(
        this, from, to, period * 0.5f,
        [self](float s) {
            if (TweenAnimation* a = self.get()) a->transform()->SetLocalScale({s, s, 1.f});
        },
        Ease::InOutQuad);
    Tween::OnComplete(m_tween, [self, up] {
        if (TweenAnimation* a = self.get(); a && a->m_playing) a->Half(!up);
    });
}

void TweenAnimation::Play() {
    if (m_playing) return;
    m_playing = true;
    Half(true);
}

void TweenAnimation::Pause() {
    m_playing = false;
    Tween::Kill(m_tween);
    m_tween = {};
}

void TweenAnimation::Rewind() {
    // Pause clears m_playing, so it is remembered here to restart the pulse from rest.
    bool playing = m_playing;
    Pause();
    transform()->SetLocalScale({1.f, 1.f, 1.f});
    if (playing) Play();
}

void TweenAnimation::OnDisable() {
    Pause();
    transform()->SetLocalScale({1.f, 1.f, 1.f});
}

}  // namespace engine::ui
