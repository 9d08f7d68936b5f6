/*
 * Subscribes the virtual Hit to the FlashOnDamage on the same object in Awake and removes it in
 * OnDestroy, so a subclass overriding either must call the base version.
 */
#include "game/combat/FlashOnDamageListener.h"

#include "game/combat/FlashOnDamage.h"

namespace TopDownShooter {

void FlashOnDamageListener::Awake() {
    m_flashOnDamage = engine::Ref<FlashOnDamage>(GetComponent<FlashOnDamage>());
    if (FlashOnDamage* flash = m_flashOnDamage.get()) flash->OnDamage.Add(this, &FlashOnDamageListener::Hit);
}

void FlashOnDamageListener::OnDestroy() {
    if (FlashOnDamage* flash = m_flashOnDamage.get()) flash->OnDamage.Remove(this, &FlashOnDamageListener::Hit);
}

}  // namespace TopDownShooter
