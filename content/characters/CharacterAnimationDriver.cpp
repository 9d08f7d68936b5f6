/*
 * Feeds the animator from two directions: hits arrive as events, while fuel, glide, double jump
 * and reload are polled in Update and partly compared with the previous frame.
 */
#include "content/characters/CharacterAnimationDriver.h"

#include "engine/anim/Animator.h"
#include "game/character/MovementCharacterController.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"

namespace content {

void CharacterAnimationDriver::Start() {
    if (auto* hp = health.get()) {
        hp->OnHit.Add(this, &CharacterAnimationDriver::OnHit);
        m_listening = true;
    }
    if (auto* move = movement.get()) {
        // First samples, so the first Update has real values to compare with.
        m_lastFuel = move->JetPackFuel;
        m_doubleJumpWasAvailable = move->doubleJumpAvailable();
    }
}

void CharacterAnimationDriver::OnDestroy() {
    // Unsubscribes only if Start got as far as subscribing.
    if (auto* hp = health.get(); hp && m_listening) hp->OnHit.Remove(this, &CharacterAnimationDriver::OnHit);
    m_listening = false;
}

void CharacterAnimationDriver::OnHit(int) {
    if (auto* a = animator.get()) a->SetTrigger("Hit");
}

void CharacterAnimationDriver::Update() {
    engine::Animator* a = animator.get();
    if (!a) return;
    if (auto* move = movement.get()) {
        // Thrust burns fuel every frame it fires; refuelling only adds.
        a->SetBool("Jetpack", move->JetPackFuel < m_lastFuel);
        m_lastFuel = move->JetPackFuel;
        a->SetBool("Glide", move->isGliding());
        bool available = move->doubleJumpAvailable();
        // Losing the double jump while off the ground means it was just used; the change is seen
        // once, so the trigger fires once.
        if (m_doubleJumpWasAvailable && !available && !a->GetBool("Grounded")) a->SetTrigger("DoubleJump");
        m_doubleJumpWasAvailable = available;
    }
    if (auto* gun = shooter.get()) a->SetBool("Reloading", gun->PlayerIsReloading());
}

}  // namespace content
