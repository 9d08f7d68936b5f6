/*
 * Runs a character's weapons: the carried list with its magazines, the pocket rounds kept by
 * bullet id, and the model, flash and animation of what is in hand. A shot takes two steps: Update
 * sets _isShooting and triggers the animation, then the SHOOT event leads a later Update to call
 * Shoot, which fires and starts the fire-rate wait. CurrentDbWeaponIndex ties the state together,
 * as it finds both the weapon's record in WeaponData and its entry in the carried list; negative
 * means hands. Picking up, dropping and selecting all change it through ChangeWeapons, which also
 * abandons a running reload.
 */
#include "game/combat/ShooterController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/IBotInput.h"
#include "game/character/MovementCharacterBase.h"
#include "game/character/PlayerController.h"
#include "game/combat/BulletVisibility.h"
#include "game/combat/Damage.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/FlameThrower.h"
#include "game/combat/Muzzle.h"
#include "game/combat/ShellSpawner.h"
#include "game/combat/Weapons.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/spawning/PoolManager.h"

namespace TopDownShooter {

using engine::Log;
using game::EventHandler;

namespace {
// While the trigger stays held on an empty magazine and an empty pocket, the click repeats this often.
constexpr float kEmptyClickInterval = 0.4f;
}  // namespace

void ShooterController::Awake() {
    if (engine::Transform* hand = WeaponPosition.get()) {
        weaponRestPosition = hand->localPosition();
        weaponRestRotation = hand->localRotation();
    }
    m_poolManager = engine::Ref<game::PoolManager>(game::PoolManager::Instance());
    // The HUD follows these values by name; a bot's shooter keeps them to itself,
    // or the player would see the rounds of whichever bot fired last.
    m_isBot = GetComponent<IBotInput>() != nullptr;
    // Has to come before the ChangeWeapons call below, which already publishes the starting weapon
    // through these values.
    if (m_isBot) {
        m_playerWeaponBullets = game::DataValue<int>(std::string());
        m_playerWeaponIcon = game::DataValue<engine::Sprite*>(std::string());
        m_playerWeaponName = game::DataValue<std::string>(std::string());
        m_playerWeaponPocket = game::DataValue<int>(std::string());
    }
    if (!emptyClickSound) emptyClickSound = engine::AssetRegistry::Find<engine::AudioClip>("EmptyClick");
    // Carried first, then taken in hand, since ChangeWeapons reads the carried entry to publish
    // its rounds.
    AddNewWeapon(StartWeaponIndex);
    ChangeWeapons(StartWeaponIndex);
    EventHandler::RegisterEvent(gameObject(), game::EVENTS::SHOOT, this, &ShooterController::ShootOnNextFrame);
}

void ShooterController::OnDestroy() {
    EventHandler::UnregisterEvent(gameObject(), game::EVENTS::SHOOT, this, &ShooterController::ShootOnNextFrame);
}

Weapon* ShooterController::WeaponAt(int index) const {
    FireWeaponData* data = WeaponData.get();
    return data ? data->At(index) : nullptr;
}

// Null when any link from controller to movement to animator is missing; the callers then skip the
// animation and carry on.
engine::Animator* ShooterController::animator() const {
    TopDownShooter::PlayerController* controller = PlayerController.get();
    MovementCharacterBase* movement = controller ? controller->MovCharController.get() : nullptr;
    return movement ? movement->PlayerAnimator.get() : nullptr;
}

// The pointer leads into the WeaponsBullets list itself, so adding or dropping a weapon can
// invalidate it. Look the entry up again instead of keeping it across such a call or a co_await.
TopDownShooter::WeaponsBullets* ShooterController::EntryNamed(const std::string& name) {
    for (auto& entry : WeaponsBullets)
        if (entry.WeaponName == name) return &entry;
    return nullptr;
}

TopDownShooter::WeaponsBullets* ShooterController::EntryInHand() {
    for (auto& entry : WeaponsBullets)
        if (entry.WeaponLoadIndex == CurrentDbWeaponIndex) return &entry;
    return nullptr;
}

void ShooterController::Update() {
    if (m_shootOnNextFrame) {
        m_shootOnNextFrame = false;
        Shoot();
    }
    if (_isShooting) return;  // a started shot waits for the animation's release
    // Counts only between shots, because a pending shot returns above. The gap between two shots
    // is therefore the animation's lead-in plus FireRate: a rate of 0.5 at 0.02 per frame takes
    // about 25 updates before the next trigger is accepted.
    if (_tempFireRate > 0.f) _tempFireRate -= engine::Time::deltaTime();
    TopDownShooter::PlayerController* controller = PlayerController.get();
    bool fire = controller && controller->RightStickTouched();
    if (fire && CurrentWeaponClass != Weapon::WeaponType::Hands && _tempFireRate <= 0.f && !_reloading) {
        // Checked before _isShooting is set: an empty trigger plays no shot animation, so no
        // release would come to clear the flag.
        if (MagazineEmpty()) {
            OnEmptyTrigger();
            return;
        }
        // From here until Shoot clears it, the early return above blocks a second shot.
        _isShooting = true;
        SetAimAnimation(true);
        ShotAnimation();
    }
}

int ShooterController::RoundsInHand() {
    TopDownShooter::WeaponsBullets* entry = EntryInHand();
    return entry ? entry->WeaponCurrentBullets : 0;
}

int ShooterController::MagazineCapacityInHand() const { return GetWeaponMaxBulletCapacity(CurrentDbWeaponIndex); }

// An empty result means hands or an unknown record, which keeps "no weapon" apart from a valid
// animation index of 0.
std::optional<int> ShooterController::MovementAnimationInHand() const {
    if (CurrentDbWeaponIndex < 0) return std::nullopt;
    FireWeaponData* data = WeaponData.get();
    Weapon* weapon = data ? data->At(CurrentDbWeaponIndex) : nullptr;
    if (!weapon) return std::nullopt;
    return weapon->MovementAnimationIndex;
}

// The flame thrower burns without counting rounds; every other weapon needs one in the magazine.
bool ShooterController::MagazineEmpty() {
    if (m_flameThrower) return false;
    TopDownShooter::WeaponsBullets* entry = EntryInHand();
    // With no carried entry the answer is false: there is no count that could hold the shot back.
    return entry && entry->WeaponCurrentBullets <= 0;
}

// The trigger on an empty magazine: a click, and a reload from the pocket
// when it holds rounds, as a player would do by hand.
void ShooterController::OnEmptyTrigger() {
    ++m_emptyClicks;
    if (engine::AudioSource* audio = m_audioSource.get(); audio && emptyClickSound) audio->PlayOneShot(emptyClickSound);
    // No wait is set on this path, because _reloading keeps Update from pulling the trigger again
    // until the reload ends.
    if (SpareRoundsInHand() > 0) {
        ReloadWeapon();
        return;
    }
    Weapon* w = WeaponAt(CurrentDbWeaponIndex);
    // Without this wait the click and the message would repeat every frame while the trigger is
    // held. A FireRate of 0.1 waits 0.4, one of 1.5 waits 1.5.
    _tempFireRate = std::max(kEmptyClickInterval, w ? w->FireRate : 0.f);
    // Say where more comes from: a newcomer does not know the pick-ups yet
    // (short enough for the toast's one line on a phone).
    Tell("No rounds for the " + (w ? w->WeaponName : std::string("weapon")) + ": walk over a spinning canister");
}

void ShooterController::Tell(const std::string& message) {
    // The event is sent without a game object to narrow it down, so a bot's messages have to be
    // stopped here.
    if (!m_isBot) EventHandler::ExecuteEvent<std::string>(game::EVENTS::PLAYER_WEAPON_MESSAGE, message);
}

void ShooterController::PublishPocket() { m_playerWeaponPocket.Value(SpareRoundsInHand()); }

void ShooterController::SetAimAnimation(bool active) {
    if (engine::Animator* a = animator()) a->SetBool("Shooting", active);
}

void ShooterController::ShotAnimation() {
    if (engine::Animator* a = animator()) a->SetTrigger("Shot");
}

// Releases the shot that Update started. A flame thrower is only switched on; any other weapon
// takes a pooled bullet, gives it this shooter's id and the weapon's damage, launches it and pays
// one round. The lines after the branches run whichever was taken, even when nothing was fired,
// because Update stays blocked until _isShooting is cleared.
void ShooterController::Shoot() {
    if (FlameThrower* flame = m_flameThrower.get()) {
        flame->Activate(true);
    } else if (Weapon* w = WeaponAt(CurrentDbWeaponIndex); w && !MagazineEmpty()) {
        engine::AudioSource* audio = m_audioSource.get();
        if (w->ShootSound && audio) {
            // Play uses the source's clip, which ChangeWeapons set to this weapon's ShootSound;
            // the field is only tested here.
            audio->Stop();
            audio->Play();
        }
        engine::Transform* muzzlePoint = BulletPoint.get();
        game::PoolManager* pool = m_poolManager.get();
        const engine::Prefab* bulletTemplate = w->Bullet.get();
        // The pool is expected to list every weapon's projectile; without one the shot still counts.
        engine::GameObject* bullet = pool && bulletTemplate ? pool->GetPoolItem(bulletTemplate->name()) : nullptr;
        if (bullet && muzzlePoint) {
            // Placed before it is switched on, so a reused bullet does not appear for a moment
            // where its last flight ended.
            engine::TransformOf(bullet)->SetPositionAndRotation(muzzlePoint->position(), muzzlePoint->rotation());
            engine::SetActive(bullet, true);
            if (auto* damage = engine::GetComponentInChildren<Damage>(bullet, true)) {
                TopDownShooter::PlayerController* controller = PlayerController.get();
                // Written on every shot, since a pooled bullet may still hold the owner and damage
                // of an earlier one.
                damage->playerID = controller ? controller->ID() : std::string();
                damage->DamagePower = w->Damage;
                damage->ExplosionRadius = w->ExplosionRadius;
            }
        }
        if (Muzzle* muzzle = m_muzzle.get()) muzzle->Play();
        if (ShellSpawner* shells = m_shellSpawner.get()) shells->Activate(true);
        if (bullet && muzzlePoint)
            if (auto* body = engine::GetComponent<engine::Rigidbody>(bullet))
                body->AddForce(muzzlePoint->forward() * w->BulletSpeed, engine::ForceMode::Force);
        if (TopDownShooter::WeaponsBullets* entry = EntryInHand()) {
            entry->WeaponCurrentBullets -= 1;
            m_playerWeaponBullets.Value(entry->WeaponCurrentBullets);
        }
    }
    SetAimAnimation(false);
    _isShooting = false;
    Weapon* inHand = WeaponAt(CurrentDbWeaponIndex);
    _tempFireRate = inHand ? inHand->FireRate : 0.f;
}

void ShooterController::StarterWeapon(int weaponId) {
    AddNewWeapon(weaponId);
    ChangeWeapons(weaponId);
}

// Adds the weapon with a full magazine and, unlike AddWeaponWhitBullets, does not check
// MaxPlayerWeapons. Weapons are told apart by WeaponName, so two records sharing a name count as
// one weapon.
void ShooterController::AddNewWeapon(int weaponIndex) {
    if (weaponIndex < 0) return;
    Weapon* w = WeaponAt(weaponIndex);
    if (!w) return;
    if (!WeaponsBullets.empty() && EntryNamed(w->WeaponName)) {
        Log::Info("You already have this weapon {}", w->WeaponName);
        return;
    }
    WeaponsBullets.emplace_back(w->WeaponName, weaponIndex, w->WeaponMagazine);
}

// Returns true only when the weapon was really added. The carry limit is tested before the
// duplicate, so a full carrier gets the limit message even for a weapon already owned.
bool ShooterController::AddWeaponWhitBullets(int weaponIndex, int bulletAmount) {
    if (weaponIndex < 0) return false;
    Weapon* w = WeaponAt(weaponIndex);
    if (!w) return false;
    if (static_cast<int>(WeaponsBullets.size()) >= MaxPlayerWeapons) {
        Log::Info("Maximo number of weapons you can carry");
        Tell("You can carry only " + std::to_string(MaxPlayerWeapons) +
             " weapons: press G to drop the one in hand, then take the " + w->WeaponName);
        return false;
    }
    if (!WeaponsBullets.empty() && EntryNamed(w->WeaponName)) {
        Log::Info("You already have this weapon {}", w->WeaponName);
        Tell("You already carry the " + w->WeaponName);
        return false;
    }
    // Rounds beyond one magazine are cut off, not moved to the pocket: 50 for a magazine of 30
    // gives 30, and a negative amount gives 0.
    WeaponsBullets.emplace_back(w->WeaponName, weaponIndex, std::clamp(bulletAmount, 0, w->WeaponMagazine));
    // A pick-up goes into the hand only when the hands are empty; otherwise the current weapon
    // stays.
    if (CurrentDbWeaponIndex < 0) ChangeWeapons(weaponIndex);
    return true;
}

void ShooterController::ChangeWeapons(int weaponIndex) {
    // Asking for the weapon already in hand leaves its model and any running reload alone.
    if (weaponIndex == CurrentDbWeaponIndex) return;
    Weapon* w = WeaponAt(weaponIndex);
    if (weaponIndex >= 0 && !w) return;  // no such record: keep what is in hand
    // Selecting a weapon that is not carried yet also grants it, with a full magazine.
    if (weaponIndex >= 0 && !EntryNamed(w->WeaponName)) AddNewWeapon(weaponIndex);
    // A reload belongs to the weapon it was started on: switching abandons it.
    StopAllCoroutines();
    // Cleared by hand because a stopped coroutine never reaches its own last line, and a flag left
    // set would block the trigger. No rounds are lost, as Reloading moves them only after its
    // wait.
    _reloading = false;
    if (engine::GameObject* model = _currentWeapon.get()) engine::Destroy(model);
    _currentWeapon.reset();
    // The flash sits at the muzzle point, not on the model: it goes with its weapon.
    if (Muzzle* muzzle = m_muzzle.get()) engine::Destroy(muzzle->gameObject());
    m_muzzle.reset();
    CurrentDbWeaponIndex = weaponIndex;
    if (weaponIndex < 0) {
        SwitchAnimation(Weapon::WeaponType::Hands);
        // -1 stands for no bullet type in hand; AddBullet and RemoveBulletsFromPocket compare
        // against this id before they publish the pocket.
        CurrentBulletsId = -1;
        CurrentWeaponClass = Weapon::WeaponType::Hands;
        m_flameThrower.reset();
        // The HUD must not go on showing the weapon that left the hand.
        m_playerWeaponBullets.Value(0);
        m_playerWeaponIcon.Value(nullptr);
        m_playerWeaponName.Value("Hands");
        m_playerWeaponPocket.Value(0);
        return;
    }
    if (engine::Animator* a = animator()) {
        a->SetInteger("MovementIndex", w->MovementAnimationIndex);
        a->SetInteger("WeaponType", static_cast<int>(w->WeaponClass));
    }
    EventHandler::ExecuteEvent<Weapon*>(gameObject(), game::EVENTS::PLAYER_CHANGE_WEAPON, w);
    if (TopDownShooter::WeaponsBullets* entry = EntryInHand()) m_playerWeaponBullets.Value(entry->WeaponCurrentBullets);
    m_playerWeaponIcon.Value(w->WeaponImage);
    if (engine::AudioSource* audio = m_audioSource.get()) audio->clip = w->ShootSound;
    engine::GameObject* model = nullptr;
    if (const engine::Prefab* t = w->WeaponTemplate.get()) {
        engine::Transform* hand = WeaponPosition.get();
        model = hand ? engine::Instantiate(*t, hand->position(), hand->rotation(), hand) : engine::Instantiate(*t);
        // The model is a child of the hand, so a zero local position seats it exactly there, and
        // the rotation comes from the template.
        engine::TransformOf(model)->SetLocalPosition({0, 0, 0});
        engine::TransformOf(model)->SetLocalRotation(t->localRotation);
        _currentWeapon = engine::Ref<engine::GameObject>(model);
    }
    if (const engine::Prefab* effect = w->MuzzleEffect.get()) {
        engine::Transform* muzzlePoint = BulletPoint.get();
        engine::GameObject* flash =
            muzzlePoint ? engine::Instantiate(*effect, muzzlePoint->position(), muzzlePoint->rotation(), muzzlePoint)
                        : engine::Instantiate(*effect);
        m_muzzle = engine::Ref<Muzzle>(engine::GetComponent<Muzzle>(flash));
    }
    // Reassigned on every change, to null for other weapons, because Shoot and MagazineEmpty take
    // a set m_flameThrower to mean that no rounds are counted.
    m_flameThrower =
        engine::Ref<FlameThrower>(model ? engine::GetComponentInChildren<FlameThrower>(model, true) : nullptr);
    if (FlameThrower* flame = m_flameThrower.get()) {
        TopDownShooter::PlayerController* controller = PlayerController.get();
        flame->Init(controller ? controller->ID() : std::string(), w->Damage);
    }
    m_shellSpawner =
        engine::Ref<ShellSpawner>(model ? engine::GetComponentInChildren<ShellSpawner>(model, true) : nullptr);
    if (model)
        if (auto* visibility = engine::GetComponentInChildren<BulletVisibility>(model, true)) visibility->Init(this);
    CurrentWeaponClass = w->WeaponClass;
    CurrentBulletsId = w->BulletId;
    m_playerWeaponName.Value(w->WeaponName);
    PublishPocket();
    SwitchAnimation(w->WeaponClass);
}

// Sets the animator's type to 1 for Rifle and 0 for Hands, and throws for anything else. A new
// weapon type needs its case here before a record may use it, since ChangeWeapons calls this for
// every weapon it takes in hand.
void ShooterController::SwitchAnimation(Weapon::WeaponType weaponType) {
    if (weaponType != Weapon::WeaponType::Hands && weaponType != Weapon::WeaponType::Rifle)
        throw std::out_of_range("weaponType");
    if (engine::Animator* a = animator()) {
        a->SetInteger("WeaponType", weaponType == Weapon::WeaponType::Rifle ? 1 : 0);
        a->SetTrigger("Switch");
    }
}

// Pockets belong to a bullet id, not to a weapon, so weapons with the same BulletId draw on the
// same rounds. An unknown weapon or a missing pocket gives 0.
int ShooterController::CurrentBulletsForThisWeapon(int weaponIndex) const {
    Weapon* w = WeaponAt(weaponIndex);
    if (!w) return 0;
    for (const TypeOfBullet& pocket : BulletType)
        if (pocket.BulletId == w->BulletId) return pocket.BulletInPocket;
    return 0;
}

// Goes from index to record to name, and takes the magazine size of the record found by that name;
// 0 if any step fails.
int ShooterController::GetWeaponMaxBulletCapacity(int weaponIndex) const {
    Weapon* w = WeaponAt(weaponIndex);
    FireWeaponData* data = WeaponData.get();
    Weapon* byName = w && data ? data->GetWeaponByName(w->WeaponName) : nullptr;
    return byName ? byName->WeaponMagazine : 0;
}

// A magazine of 30 holding 12 needs 18.
int ShooterController::BulletNeededToReload() {
    TopDownShooter::WeaponsBullets* entry = EntryInHand();
    return GetWeaponMaxBulletCapacity(CurrentDbWeaponIndex) - (entry ? entry->WeaponCurrentBullets : 0);
}

void ShooterController::ReloadWeapon() {
    if (CurrentWeaponClass == Weapon::WeaponType::Hands) return;
    int spare = CurrentBulletsForThisWeapon(CurrentDbWeaponIndex);
    if (spare <= 0) {
        Log::Info("No bullets");
        return;
    }
    Weapon* w = WeaponAt(CurrentDbWeaponIndex);
    // Passes the pocket count as it stands now; the coroutine works with this number after its
    // wait.
    StartCoroutine(Reloading(w ? w->ReloadTime : 0.f, spare));
}

// Moves rounds from pocket to magazine after the wait, limited by both. With 25 of 30 loaded and 3
// in the pocket, needed is 5 and added is 3, which leaves 28 and an empty pocket. Rounds picked up
// during the wait stay in the pocket for the next reload.
engine::Routine ShooterController::Reloading(float reloadTime, int bulletsInPocket) {
    _reloading = true;
    co_await engine::WaitForSeconds{reloadTime};
    int needed = BulletNeededToReload();
    int added = bulletsInPocket > needed ? needed : bulletsInPocket;
    // Looked up after the wait, because a weapon picked up meanwhile can move the entries in
    // memory.
    TopDownShooter::WeaponsBullets* entry = EntryInHand();
    if (entry) entry->WeaponCurrentBullets += added;
    RemoveBulletsFromPocket(CurrentBulletsId, added);
    if (entry) m_playerWeaponBullets.Value(entry->WeaponCurrentBullets);
    PublishPocket();
    _reloading = false;
}

// Adds only to a pocket that already exists and returns false when the id has none. The pocket
// value is published only if the weapon in hand uses these rounds.
bool ShooterController::AddBullet(int bulletId, int bulletAmount) {
    for (TypeOfBullet& pocket : BulletType)
        if (pocket.BulletId == bulletId) {
            pocket.BulletInPocket += bulletAmount;
            if (bulletId == CurrentBulletsId) PublishPocket();
            return true;
        }
    return false;
}

void ShooterController::RemoveBulletsFromPocket(int bulletId, int bulletAmount) {
    // The count stops at 0, so taking more than the pocket holds empties it.
    for (TypeOfBullet& pocket : BulletType)
        if (pocket.BulletId == bulletId) pocket.BulletInPocket = std::max(0, pocket.BulletInPocket - bulletAmount);
    if (bulletId == CurrentBulletsId) PublishPocket();
}

void ShooterController::DropWeapon() { DropEntryInHand(-1); }

// Drops the weapon in hand only when another can replace it, so unlike DropWeapon it does not end
// in bare hands. Each refusal returns false with a message and changes nothing.
bool ShooterController::DropWeaponAndTakeNext() {
    Weapon* inHand = WeaponAt(CurrentDbWeaponIndex);
    if (!inHand || !EntryInHand()) {
        Tell("Nothing to drop");
        return false;
    }
    if (WeaponsBullets.size() < 2) {
        Tell("Nothing to drop: the " + inHand->WeaponName + " is your only weapon");
        return false;
    }
    auto it = std::find_if(WeaponsBullets.begin(), WeaponsBullets.end(),
                           [this](const auto& e) { return e.WeaponLoadIndex == CurrentDbWeaponIndex; });
    const size_t slot = static_cast<size_t>(it - WeaponsBullets.begin());
    // The next index is read before the entry is erased, while the slots still line up. It wraps
    // around: with three weapons, dropping slot 2 takes slot (2 + 1) % 3 = 0.
    DropEntryInHand(WeaponsBullets[(slot + 1) % WeaponsBullets.size()].WeaponLoadIndex);
    return true;
}

// Steps through the carried list and wraps at both ends. The second modulo is there for negative
// steps: from slot 0 of 3, a step of -1 gives (-1 + 3) % 3 = 2. With a single weapon in hand the
// result is the same slot, and ChangeWeapons returns at once.
void ShooterController::SelectNextWeapon(int step) {
    const int count = static_cast<int>(WeaponsBullets.size());
    if (count == 0) return;
    int slot = -1;
    for (int i = 0; i < count; ++i)
        if (WeaponsBullets[static_cast<size_t>(i)].WeaponLoadIndex == CurrentDbWeaponIndex) slot = i;
    // From hands the first step forward takes the first slot, back the last.
    int next = slot < 0 ? (step >= 0 ? 0 : count - 1) : ((slot + step) % count + count) % count;
    ChangeWeapons(WeaponsBullets[static_cast<size_t>(next)].WeaponLoadIndex);
}

// Leaves the weapon in hand on the ground ahead, with its rounds, and takes
// `nextWeaponIndex` in hand (-1: hands). The pick-up ignores its dropper until
// the dropper has stepped off it.
void ShooterController::DropEntryInHand(int nextWeaponIndex) {
    StopAllCoroutines();
    _reloading = false;
    if (CurrentDbWeaponIndex < 0) return;
    auto it = std::find_if(WeaponsBullets.begin(), WeaponsBullets.end(),
                           [this](const auto& e) { return e.WeaponLoadIndex == CurrentDbWeaponIndex; });
    if (it == WeaponsBullets.end()) return;
    Weapon* w = WeaponAt(CurrentDbWeaponIndex);
    // Without a drop template nothing is left on the ground, but the weapon still leaves the
    // carried list.
    if (w && w->WeaponDrop) {
        engine::Transform* own = transform();
        engine::GameObject* drop =
            engine::Instantiate(*w->WeaponDrop, own->position() + own->forward(), own->rotation());
        if (auto* pickup = engine::GetComponent<Weapons>(drop)) {
            pickup->WeaponBulletAmount = it->WeaponCurrentBullets;
            pickup->droppedBy = engine::Ref<ShooterController>(this);
        }
    }
    // Only after the pick-up has copied the rounds, since this ends the life of `it`.
    // CurrentDbWeaponIndex still names the dropped weapon until ChangeWeapons runs, so
    // nextWeaponIndex must differ from it or that call would return early.
    WeaponsBullets.erase(it);
    ChangeWeapons(nextWeaponIndex);
}

}  // namespace TopDownShooter
