/*
 * Blinks the renderers with three countdowns: _eclipsTime for the whole sequence, _fadeTime for
 * the lit phase and _eclipsWaitTime for the dark one. StartDamageFlash sets the first, and Update
 * alternates the other two until it runs out. Without a visible HitPoint on the same object
 * nothing starts or advances.
 */
#include "game/combat/FlashOnDamage.h"

#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/combat/HitPoint.h"

namespace TopDownShooter {

void FlashOnDamage::Awake() { hitPoint = engine::Ref<HitPoint>(GetComponent<HitPoint>()); }

bool FlashOnDamage::Visible() const {
    HitPoint* hp = hitPoint.get();
    return hp && hp->IsVisible();
}

float FlashOnDamage::HealthFactor() const {
    HitPoint* hp = hitPoint.get();
    // A missing HitPoint or a maximum of 0 counts as full health, which also avoids dividing by
    // zero.
    float fraction = hp && hp->MaxHitPoint > 0.f ? engine::Clamp01(hp->CurrentHitPoint() / hp->MaxHitPoint) : 1.f;
    return HPCurve.Evaluate(fraction);
}

void FlashOnDamage::SetEmission(const engine::Color& color) {
    for (auto& ref : BorderRenderers)
        if (engine::Renderer* r = ref.get())
            if (engine::Material* m = r->material()) m->SetColor("_EmissionColor", color);
}

void FlashOnDamage::StartDamageFlash() {
    if (!Visible()) return;
    // A hit during a running sequence renews its total time but leaves the current phase alone.
    if (!m_effectsEnabled) StartEffect();
    // By default 2 * (0.15 + 0.15) = 0.6 seconds. The health factor shortens the phases but not
    // this total, so a factor of 0.5 fits in about four blinks.
    _eclipsTime = static_cast<float>(PingCount) * (DamageFadeDuration + DamageFadeWaitDuration);
    m_effectsEnabled = true;
    OnDamage.Invoke();
}

void FlashOnDamage::StartEffect() {
    if (!Visible()) return;
    SetEmission(m_emissionEnabledColor);
    _fadeTime = HealthFactor() * DamageFadeDuration;
}

void FlashOnDamage::Update() {
    if (!Visible()) return;  // the sequence waits, frozen, until the thing is near again
    const float dt = engine::Time::deltaTime();
    // Also runs in every visible idle frame, so emission set elsewhere on these materials does not
    // last.
    if (_eclipsTime <= 0.f) {
        SetEmission(m_emissionDisabledColor);
        m_effectsEnabled = false;
        return;
    }
    _eclipsTime -= dt;
    if (_fadeTime > 0.f) {
        _fadeTime -= dt;
        if (_fadeTime <= 0.f) {
            SetEmission(m_emissionDisabledColor);
            _eclipsWaitTime = HealthFactor() * DamageFadeWaitDuration;
        }
    } else if (_eclipsWaitTime > 0.f) {
        _eclipsWaitTime -= dt;
    } else {
        StartEffect();
    }
}

}  // namespace TopDownShooter
