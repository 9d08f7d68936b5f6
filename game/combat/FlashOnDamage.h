#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/Notification.h"

namespace engine {
class Renderer;
}

namespace TopDownShooter {

class HitPoint;

// Makes a hit thing near the player blink: its renderers' emission goes on
// and off a few times, faster or slower with the health left (HPCurve).
class FlashOnDamage : public engine::Component {
public:
    Notification<> OnDamage;  // every accepted flash start; the hit listeners subscribe

    engine::AnimationCurve HPCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::Color m_emissionDisabledColor{0, 0, 0, 1};
    engine::Color m_emissionEnabledColor{1, 1, 1, 1};
    int PingCount = 2;
    float DamageFadeDuration = 0.15f;
    float DamageFadeWaitDuration = 0.15f;
    float DamageBorderPulseAmount = 4.f;  // kept for authored content; the blink does not use it
    std::vector<engine::Ref<engine::Renderer>> BorderRenderers;

    void Awake() override;
    void Update() override;
    void StartDamageFlash();

    bool effectsEnabled() const { return m_effectsEnabled; }

private:
    float HealthFactor() const;
    bool Visible() const;
    void StartEffect();
    void SetEmission(const engine::Color& color);

    engine::Ref<HitPoint> hitPoint;
    float _fadeTime = 0.f;
    float _eclipsTime = 0.f;
    float _eclipsWaitTime = 0.f;
    bool m_effectsEnabled = false;
};

}  // namespace TopDownShooter
