/*
 * Assembles a complete bot on an empty root object and offers it as a shared prefab. BuildBot
 * works from the physical body outwards: collider and navigation agent, animated model, targeting
 * and brain, skins, input and shooter, health, then the markers seen by the player. Later parts
 * hold references to earlier ones, so the order of the steps matters. Speeds, distances, timings,
 * ammunition and health come from the tuning data, while the body's dimensions are fixed here.
 */
#include "content/audio/GameSounds.h"
#include "content/characters/BotCharacter.h"

#include <memory>

#include "content/characters/PlayerCharacter.h"
#include "content/characters/CharacterAnimationDriver.h"
#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/SkinParts.h"
#include "content/combat/CharacterMarks.h"
#include "content/combat/CombatContent.h"
#include "content/combat/WeaponRecords.h"
#include "content/tuning/Tuning.h"
#include "content/art/SceneArt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/MinimapMarker.h"
#include "game/ai/AICharacter.h"
#include "game/ai/AIController.h"
#include "game/ai/AITarget.h"
#include "game/character/PlayerController.h"
#include "game/character/TouchControlsSetting.h"
#include "game/combat/FlashOnDamage.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/AnimationEventListener.h"
#include "game/core/Layers.h"
#include "game/items/Database.h"
#include "game/items/SkinManager.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;

namespace {

// Idle and action times per battle type, in the order of game::BattleType.
void AuthorDurations(game::AIBattleDuration& d, const TuningData::Bot& figures) {
    // Cleared first, so the tuned entries replace any defaults and do not sit beside them as
    // duplicates.
    d.idleDurations.clear();
    d.actionDurations.clear();
    for (int i = 0; i < 3; ++i) {
        // The loop index serves as both the battle type and the position in the tuning arrays, so
        // both must keep the same order and cover 0 to 2.
        const auto type = static_cast<game::BattleType>(i);
        d.idleDurations.push_back({type, {figures.idleSeconds[i].shortest, figures.idleSeconds[i].longest}});
        d.actionDurations.push_back({type, {figures.actionSeconds[i].shortest, figures.actionSeconds[i].longest}});
    }
}

// Runs whenever a bot is built, so changed tuning figures reach the next bot without a new prefab.
void BuildBot(GameObject& root) {
    root.SetLayer(game::Layers::Bots);  // flames reach them
    auto* collider = root.AddComponent<CapsuleCollider>();
    collider->SetRadius(0.45f);
    collider->SetHeight(1.9f);
    // Half the height: 0.95 - 1.9 / 2 = 0 puts the capsule's bottom at the root's origin, level
    // with the feet.
    collider->SetCenter({0, 0.95f, 0});

    // The figures come from the tuning (content/tuning/characters.json), read whenever a bot is built,
    // after the effects they name are registered.
    RegisterCombatAssets();
    const TuningData::Bot& figures = Tuning::Current().bot;
    auto* agent = root.AddComponent<NavMeshAgent>();
    agent->SetSpeed(figures.speed);
    agent->SetAcceleration(figures.acceleration);
    agent->SetAngularSpeed(figures.turnDegreesPerSecond);
    agent->SetStoppingDistance(figures.stoppingDistance);
    // Same radius as the capsule; keep the two equal so that paths leave room for the collider.
    agent->SetRadius(0.45f);

    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(root.transform(), false);
    BuildCharacterBody(*model, BotBodyLook());
    auto* animator = model->AddComponent<Animator>();
    animator->controller = AnimatedCharacterController();
    // The animator sits on the model while the gameplay components sit on the root, so the
    // listener is given the root.
    model->AddComponent<game::AnimationEventListener>()->m_sender = Ref<GameObject>(&root);

    auto* target = root.AddComponent<game::AITarget>();
    target->Agent = Ref<NavMeshAgent>(agent);
    target->Team = kBotTeam;
    // The bots' own team is not listed, so bots do not count one another as enemies.
    target->Enemies = {kPlayerTeam, kObstacleTeam};
    target->MinDistanceToTarget = figures.closestToTarget;
    target->MaxDistanceToTarget = figures.farthestFromTarget;
    target->FollowPlayerDist = figures.followPlayerDistance;

    auto* brain = root.AddComponent<AIController>();
    brain->PlayerAnimator = Ref<Animator>(animator);
    brain->m_walkRadius = figures.walkRadius;
    AuthorDurations(brain->m_durations, figures);

    // The roster dresses the bot through its skin manager; it does not follow
    // the player's equipment events.
    auto* skins = root.AddComponent<game::SkinManager>();
    skins->followInventories = false;
    // Without a database the bot simply keeps its bare body.
    if (std::shared_ptr<game::Database> db = game::Database::LoadDefault()) {
        // The parts must exist before they can be moved to the bones. They are built directly
        // under the model, which is why it is passed below as both body and skin root.
        BuildSkinParts(*model, *skins, *db);
        MountSkinParts(*model, *model, *db);
    }
    auto* character = root.AddComponent<game::AICharacter>();
    // Captures a reference that is checked on use, not a raw pointer, so a call after the skin
    // manager is gone does nothing.
    character->skinActivator = [manager = Ref<game::SkinManager>(skins)](const std::string& id, bool active) {
        if (auto* m = manager.get()) m->ActivateSkin(id, active);
    };
    auto* input = root.AddComponent<PlayerController>();
    // The brain takes the place of a movement controller, which lets bots share the player's input
    // component.
    input->MovCharController = Ref<MovementCharacterBase>(brain);
    // The same value as the player's: a bot applies it to the HUD sticks when it spawns (it never reads them).
    input->UseVirtualJoyStick = TouchControlsSetting::ForMatch();

    auto* shooter = root.AddComponent<ShooterController>();
    shooter->PlayerController = Ref<PlayerController>(input);
    // Equipping comes first, so the start weapon and the ammunition set below have the last word.
    EquipPlayerShooter(root, *shooter);
    // Bots carry a pistol or the dual pistols and never run dry: the pockets are deep.
    shooter->StartWeaponIndex = Random::Range(0, 2);
    FillPockets(*shooter, figures.lightRounds, figures.heavyRounds);
    // Input and shooter refer to each other; this closes the loop, which had to wait until the
    // shooter existed.
    input->ShooterController = Ref<ShooterController>(shooter);

    auto* health = root.AddComponent<HitPoint>();
    health->MaxHitPoint = figures.health;
    health->ExperienceType = game::ExperienceType::Bot;
    health->PlayerAnimator = Ref<Animator>(animator);
    // The driver's movement reference stays empty, so it skips jetpack, glide and double jump and
    // handles only reloads and hits.
    auto* poses = root.AddComponent<CharacterAnimationDriver>();
    poses->animator = Ref<Animator>(animator);
    poses->shooter = Ref<ShooterController>(shooter);
    poses->health = Ref<HitPoint>(health);
    health->DestroyTargetObject = Ref<GameObject>(&root);
    // Effects are looked up by name, which is why the combat assets are registered at the top. The
    // name in the tuning has to match a registered prefab.
    health->DeathEffectTemplate = Ref<Prefab>(AssetRegistry::Find<Prefab>(figures.deathEffect));
    health->PopUpTemplate = Ref<Prefab>(AssetRegistry::Find<Prefab>("popup_damage"));
    health->PopSuperUpTemplate = Ref<Prefab>(AssetRegistry::Find<Prefab>("popup_kill"));
    health->PopUpTextColor = kDamageDealtColor;
    health->PopSuperUpTextColor = kDamageDealtColor;
    auto* flash = root.AddComponent<FlashOnDamage>();
    // The lookup is unchecked: the body builder must keep a piece named Chest with a MeshRenderer
    // under the torso bone, here Pelvis/Torso/Chest.
    flash->BorderRenderers = {Ref<Renderer>(
        model->transform()->Find(std::string(bone::Torso) + "/Chest")->gameObject()->GetComponent<MeshRenderer>())};
    health->FlashOnDamage = Ref<FlashOnDamage>(flash);
    // Read at a glance from above: the side's ring on the floor, the health bar and the name over the head.
    AttachFootRing(root, kBotSideColor);
    // The body is 1.9 tall, so the bar floats 0.45 above the head and the name another 0.4 above
    // the bar, at 2.75.
    AttachHealthBar(root, *health, kBotSideColor, 2.35f);
    AttachNameTag(root, 2.75f, Color(1.f, 0.85f, 0.8f, 1.f));

    GameObject* markerObject = GameObject::Create("MinimapMarker");
    markerObject->transform()->SetParent(root.transform(), false);
    auto* marker = markerObject->AddComponent<ui::MinimapMarker>();
    marker->color = Color(0.95f, 0.25f, 0.2f);
    // Comes last because it looks up the shooter on the root and adjusts its gun sound.
    AddCharacterFeedback(root, *health, /*isBot=*/true);
}

}  // namespace

// The prefab is made on the first call and shared from then on, so the returned reference stays
// valid for the rest of the run.
const Prefab& BotCharacterPrefab() {
    static const std::shared_ptr<Prefab> prefab = [] {
        RegisterCombatAssets();
        return std::make_shared<Prefab>("Bot", BuildBot);
    }();
    return *prefab;
}

}  // namespace content
