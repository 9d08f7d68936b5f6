#include "game/feedback/TextFlash.h"

#include <cstdint>

#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

void TextFlash::Start() {
    // Pulses placed in one frame should not beat in step.
    Random::InitState(static_cast<uint32_t>(Random::Range(0, 2147483647)));
    if (!objToFlash) objToFlash = Ref<Renderer>(GetComponentInChildren<Renderer>());
    if (Renderer* r = objToFlash.get()) _material = r->material();
}

void TextFlash::Update() {
    if (!_material) return;
    const float peak = Random::Range(minEmisson, maxEmisson);
    // Unseen, the glow is not painted; the draw stays, the match's random numbers follow it.
    if (!Presentation::shown()) return;
    float v = PingPong(Time::time() * freqrency, peak);
    float g = LinearToGammaSpace(v);
    _material->SetColor("_EmissionColor", Color(baseColor.r * g, baseColor.g * g, baseColor.b * g, baseColor.a * g));
}

}  // namespace game
