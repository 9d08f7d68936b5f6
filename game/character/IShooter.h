#pragma once
#include <optional>

namespace TopDownShooter {

// What the movement controller asks of its character's shooter: whether a
// weapon is in hand, the movement animation that weapon walks with, and the
// weapon keys of the same hand. ShooterController implements it; the
// character reaches it through PlayerController::Shooter().
class IShooter {
public:
    virtual ~IShooter() = default;
    // False with bare hands.
    virtual bool HoldsWeapon() const = 0;
    // The movement animation index of the weapon in hand; none with bare hands or an unknown weapon.
    virtual std::optional<int> MovementAnimationInHand() const = 0;
    virtual void ReloadWeapon() = 0;
    // Drops the weapon in hand for the next one carried; false when there is no other.
    virtual bool DropWeaponAndTakeNext() = 0;
};

}  // namespace TopDownShooter
