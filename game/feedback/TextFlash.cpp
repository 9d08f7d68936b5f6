#include "game/feedback/TextFlash.h"

#include <cstdint>

#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

void TextFlash::Start() {
    // Pulses placed in one frame should not beat in step. The match's own stream is never touched.
    RandomStream& looks = Random::Cosmetic();
    looks.InitState(static_cast<uint32_t>(looks.Range(0, 2147483647)));
    if (!objToFlash) objToFlash = Ref<Renderer>(GetComponentInChildren<Renderer>());
    if (Renderer* r = objToFlash.get()) _material = r->material();
}

void TextFlash::Update() {
    if (!_material) return;
    const float peak = Random::Cosmetic().Range(minEmisson, maxEmisson);
    float v = PingPong(Time::time() * freqrency, peak);
    float g = LinearToGammaSpace(v);
    _material->SetColor("_EmissionColor", Color(baseColor.r * g, baseColor.g * g, baseColor.b * g, baseColor.a * g));
}

}  // namespace game
