/*
 * Flashes the border renderers of a body when an object carrying a Damage component collides with
 * it. The contact refills a countdown; Update turns the time left into a colour and an outline
 * width, and once it runs out puts back the shared material that Awake took from the first
 * renderer.
 */
#include "game/combat/DummyDamage.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "game/combat/Damage.h"

namespace TopDownShooter {

void DummyDamage::Awake() {
    if (BorderRenderers.empty()) return;
    if (engine::Renderer* first = BorderRenderers.front().get())
        if (!first->sharedMaterials.empty()) _borderBaseMaterial = first->sharedMaterials.front();
}

void DummyDamage::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other && engine::GetComponent<Damage>(other)) StartDamageFlash();
}

void DummyDamage::Update() {
    if (_fadeTime <= 0.f) return;
    _fadeTime -= engine::Time::deltaTime();
    // With the default 0.15 s, 0.075 s left gives t = 0.5: halfway from black to DamageColor,
    // outline 2 of 4. The clamp holds the last frame at 0 when the countdown overshoots.
    float t = engine::Clamp01(_fadeTime / DamageFadeDuration);
    for (auto& ref : BorderRenderers)
        if (engine::Renderer* r = ref.get())
            if (engine::Material* m = r->material()) {
                m->SetColor("_Color", engine::Lerp(engine::Color::black(), DamageColor, t));
                m->SetFloat("_OutlineWidth", t * DamageBorderPulseAmount);
            }
    if (_fadeTime > 0.f) return;
    // The flash is over: the renderers go back to the shared material.
    for (auto& ref : BorderRenderers)
        if (engine::Renderer* r = ref.get()) r->SetSharedMaterial(_borderBaseMaterial);
}

}  // namespace TopDownShooter
