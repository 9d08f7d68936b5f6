/*
 * Keeps a display copy of the current weapon's projectile at the shooter's BulletPoint, driven by
 * events raised on the shooter's object. Init has to come before Start, which registers only if
 * the shooter is known by then. Firing removes the copy, SHOW_PROJECTILE makes a new one, and a
 * launcher reload only plays the sound. OnDestroy takes back the registrations and the copy.
 */
#include "game/combat/BulletVisibility.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/ShooterController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace TopDownShooter {

using game::EventHandler;
using game::EVENTS;

void BulletVisibility::Init(ShooterController* shooter) {
    m_shooterController = engine::Ref<ShooterController>(shooter);
}

engine::GameObject* BulletVisibility::shooterObject() const {
    ShooterController* shooter = m_shooterController.get();
    return shooter ? shooter->gameObject() : nullptr;
}

void BulletVisibility::Start() {
    if (engine::GameObject* owner = shooterObject()) {
        EventHandler::RegisterEvent(owner, EVENTS::SHOOT, this, &BulletVisibility::HideBullet);
        EventHandler::RegisterEvent(owner, EVENTS::SHOW_PROJECTILE, this, &BulletVisibility::ShowBullet);
        EventHandler::RegisterEvent(owner, EVENTS::RELOAD_LAUNCHER, this, &BulletVisibility::Reload);
        // Remembered so that OnDestroy unregisters from this same object, even if Init has set
        // another shooter since or the shooter component is gone.
        m_registeredOn = engine::Ref<engine::GameObject>(owner);
    }
    // The first projectile is shown at once, without waiting for an event.
    ShowBullet();
}

void BulletVisibility::OnDestroy() {
    if (engine::GameObject* owner = m_registeredOn.get()) {
        EventHandler::UnregisterEvent(owner, EVENTS::SHOOT, this, &BulletVisibility::HideBullet);
        EventHandler::UnregisterEvent(owner, EVENTS::SHOW_PROJECTILE, this, &BulletVisibility::ShowBullet);
        EventHandler::UnregisterEvent(owner, EVENTS::RELOAD_LAUNCHER, this, &BulletVisibility::Reload);
    }
    HideBullet();
}

void BulletVisibility::ShowBullet() {
    ShooterController* shooter = m_shooterController.get();
    FireWeaponData* data = shooter ? shooter->WeaponData.get() : nullptr;
    // Looked up on each call, so the copy matches the weapon index of that moment.
    Weapon* w = data ? data->At(shooter->CurrentDbWeaponIndex) : nullptr;
    engine::Transform* point = shooter ? shooter->BulletPoint.get() : nullptr;
    if (!w || !w->Bullet || !point) return;
    engine::GameObject* copy = engine::Instantiate(*w->Bullet, point);
    // Zero offset and identity rotation align the copy with BulletPoint, whatever placement the
    // prefab carries.
    engine::TransformOf(copy)->SetLocalPosition({0, 0, 0});
    engine::TransformOf(copy)->SetLocalRotation(engine::kIdentity);
    // Only a picture: no body and no collider.
    for (auto* body : engine::GetComponentsInChildren<engine::Rigidbody>(copy, true)) engine::DestroyImmediate(body);
    for (auto* collider : engine::GetComponentsInChildren<engine::Collider>(copy, true))
        engine::DestroyImmediate(collider);
    m_currentBullet = engine::Ref<engine::GameObject>(copy);
}

void BulletVisibility::HideBullet() {
    if (engine::GameObject* bullet = m_currentBullet.get()) engine::Destroy(bullet);
    // Clearing the reference makes a repeated call harmless, as when the weapon is destroyed after
    // its shot.
    m_currentBullet.reset();
}

void BulletVisibility::Reload() {
    if (engine::AudioSource* audio = m_audioSource.get()) audio->Play();
}

}  // namespace TopDownShooter
