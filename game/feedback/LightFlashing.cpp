/*
 * Flickers a light and lets a glow follow it. Start looks up the light and the glow's material,
 * then either schedules random jumps or leaves the drifting to Update. Update also turns the
 * light's current intensity into the alpha of the glow's tint on each frame, whichever mode set
 * it.
 */
#include "game/feedback/LightFlashing.h"

#include "engine/core/GameObjectCalls.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kRepeat = "OneLightChange";
constexpr const char* kTint = "_TintColor";
}  // namespace

// With min 0.5 and max 5, an intensity of 2.75 gives 2.25 / 4.5 * 0.5 + 0.5 = 0.75. Equal bounds
// return 1 early, since the division would be by zero.
float LightFlashing::GlowAlpha(float intensity, float min, float max) {
    if (max == min) return 1.f;
    return (intensity - min) / (max - min) * 0.5f + 0.5f;
}

void LightFlashing::Start() {
    mLight = Ref<Light>(GetComponent<Light>());
    if (GameObject* glow = mGlow.get())
        if (Renderer* r = engine::GetComponent<Renderer>(glow)) mMaterial = r->material();
    if (!useSmooth && mLight) {
        if (mMaterial) mColor = mMaterial->GetColor(kTint);
        StartRepeating();
    }
    // From here on OnEnable may restart the repetition; before this, Start does the scheduling
    // itself.
    m_started = true;
}

void LightFlashing::StartRepeating() {
    InvokeRepeating(kRepeat, time, time, [this] { OneLightChange(); });
}

void LightFlashing::OnEnable() {
    // Coming back after a disable: the repeated change picks up again.
    if (m_started && !useSmooth && mLight) StartRepeating();
}

void LightFlashing::OnDisable() { CancelInvoke(kRepeat); }

void LightFlashing::OneLightChange() {
    if (Light* light = mLight.get()) light->intensity = Random::Cosmetic().Range(min, max);
}

void LightFlashing::Update() {
    Light* light = mLight.get();
    if (useSmooth && light)
        light->intensity = Lerp(light->intensity, Random::Cosmetic().Range(min, max), Time::deltaTime() * smoothTime);
    if (mMaterial && light) {
        Color c = mColor;
        c.a = GlowAlpha(light->intensity, min, max);
        mMaterial->SetColor(kTint, c);
    }
}

}  // namespace game
