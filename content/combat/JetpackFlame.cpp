/*
 * Checks controls and fuel late in each frame and switches flames and lamp together, but only when
 * the answer changes, so burning particle systems aren't told to play again every frame.
 */
#include "content/combat/JetpackFlame.h"

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"

namespace content {

void JetpackFlame::Start() { Set(false); }

void JetpackFlame::LateUpdate() {
    auto* move = movement.get();
    auto* input = controller.get();
    // A missing character or input counts as not flying, which puts the flames out.
    bool flying =
        move && input && move->CanControl && move->Jetpack && move->JetPackFuel > 0.f && input->GetJetPackValue();
    if (flying != m_burning) Set(flying);
}

void JetpackFlame::Set(bool burning) {
    m_burning = burning;
    for (auto& ref : flames) {
        engine::ParticleSystem* ps = ref.get();
        if (!ps) continue;
        if (burning) ps->Play();
        else ps->Stop();
    }
    if (engine::Light* light = m_light.get()) light->SetEnabled(burning);
}

}  // namespace content
