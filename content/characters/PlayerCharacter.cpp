#include "content/characters/PlayerCharacter.h"

#include <memory>

#include "content/arena/Ground.h"
#include "content/audio/GameSounds.h"
#include "content/characters/CharacterAnimationDriver.h"
#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "content/arena/GlowEffect.h"
#include "content/characters/HandGrip.h"
#include "content/characters/SkinParts.h"
#include "content/combat/CharacterMarks.h"
#include "content/combat/CombatContent.h"
#include "content/combat/WeaponRecords.h"
#include "content/combat/EffectArt.h"
#include "content/hud/DamageEdgeFlash.h"
#include "content/art/SceneArt.h"
#include "content/tuning/Tuning.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "content/characters/BotCharacter.h"
#include "game/ai/AITarget.h"
#include "game/character/MovementCharacterController.h"
#include "game/character/PlayerController.h"
#include "game/character/TouchControlsSetting.h"
#include "game/combat/FireWeaponData.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/AnimationEventListener.h"
#include "game/core/Layers.h"
#include "game/items/Database.h"
#include "game/items/Inventory.h"
#include "game/items/ItemCategory.h"
#include "game/items/SkinManager.h"
#include "game/items/WeaponItem.h"
#include "game/progression/PlayerSessionDataManager.h"
#include "game/progression/PlayerSkinManager.h"
#include "game/combat/PlayerWeaponEquiper.h"

namespace content {

using namespace engine;
using namespace TopDownShooter;

namespace {

GameObject* Point(GameObject& parent, const std::string& name, const Vector3& position) {
    GameObject* point = GameObject::Create(name);
    point->transform()->SetParent(parent.transform(), false);
    point->transform()->SetLocalPosition(position);
    return point;
}

// The inventory (head, body and weapon slots of the database), its skin
// parts under `skinRoot`, the weapon equiper and the profile's dresser. They
// are added before the health component, so the dresser's Start runs first and
// the health's first announcement (the HUD bar) already carries the skin's health.
void DressFromProfile(GameObject& root, GameObject& skinRoot) {
    std::shared_ptr<game::Database> db = game::Database::LoadDefault();
    auto* inventory = root.AddComponent<game::Inventory>();
    auto* skins = root.AddComponent<game::SkinManager>();
    auto* weapons = root.AddComponent<game::PlayerWeaponEquiper>();
    root.AddComponent<game::PlayerSkinManager>()->m_inventory = Ref<game::Inventory>(inventory);
    if (!db) return;  // no content: the authored health and the first weapon
    for (game::ItemCategory* slot : {db->HeadCategory, db->BodyCategory, db->WeaponCategory})
        if (slot) inventory->m_equipmentSlots.push_back(slot);
    weapons->m_weaponCategory = db->WeaponCategory;
    BuildSkinParts(skinRoot, *skins, *db);
    MountSkinParts(*skinRoot.transform()->parent()->gameObject(), skinRoot, *db);
}

// Blue suit, dark visor facing forward, the skin's parts on head and torso, the jetpack on the back.
void BuildModel(GameObject& model, GameObject& root) {
    static const auto pack = art::Lit(Color(0.35f, 0.37f, 0.4f), "PlayerJetpack");
    static const auto nozzle = art::Lit(Color(0.95f, 0.55f, 0.15f), "PlayerNozzle");
    BuildCharacterBody(model, PlayerBodyLook());
    GameObject* skin = Point(model, "Skin", {0, 0, 0});  // the parts the equipped skin dresses
    DressFromProfile(root, *skin);
    GameObject* jetpack = Point(*model.transform()->Find(bone::Torso)->gameObject(), "Jetpack", {0, 0.32f, -0.3f});
    art::Piece(jetpack, PrimitiveType::Cube, "Tank", {0, 0, 0}, {0.6f, 0.7f, 0.28f}, pack);
    art::Piece(jetpack, PrimitiveType::Cylinder, "NozzleLeft", {-0.17f, -0.42f, 0}, {0.16f, 0.08f, 0.16f}, nozzle);
    art::Piece(jetpack, PrimitiveType::Cylinder, "NozzleRight", {0.17f, -0.42f, 0}, {0.16f, 0.08f, 0.16f}, nozzle);
}

void BuildCharacter(GameObject& root) {
    auto* mover = root.AddComponent<CharacterController>();
    mover->SetRadius(0.45f);
    mover->SetHeight(1.9f);
    mover->SetCenter({0, 0.95f, 0});
    mover->SetStepOffset(0.35f);
    mover->SetSkinWidth(0.05f);

    GameObject* model = Point(root, "Model", {0, 0, 0});
    BuildModel(*model, root);
    auto* animator = model->AddComponent<Animator>();
    animator->controller = AnimatedCharacterController();
    model->AddComponent<game::AnimationEventListener>()->m_sender = Ref<GameObject>(&root);

    static const auto wing = art::Lit(Color(1.f, 0.62f, 0.2f), "PlayerGlider");
    GameObject* glider = art::Piece(&root, PrimitiveType::Cube, "Glider", {0, 2.2f, -0.15f}, {2.6f, 0.06f, 0.9f}, wing);
    glider->SetActive(false);
    GameObject* feet = Point(root, "LowZone", {0, 0.05f, 0});

    auto* input = root.AddComponent<PlayerController>();
    input->GroundLayer = GroundLayerMask();
    // The match's one answer: every character applies it to the HUD sticks when it is created.
    input->UseVirtualJoyStick = TouchControlsSetting::ForMatch();

    auto* shooter = root.AddComponent<ShooterController>();
    shooter->PlayerController = Ref<PlayerController>(input);
    EquipPlayerShooter(root, *shooter);

    auto* health = root.AddComponent<HitPoint>();
    // Health and death bonus come from the current skin (PlayerSkinManager).
    health->ExperienceType = game::ExperienceType::Bot;  // hurting the player earns the bots character experience
    health->PlayerAnimator = Ref<Animator>(animator);
    health->PopUpTemplate = Ref<Prefab>(AssetRegistry::Find<Prefab>("popup_damage"));
    health->PopSuperUpTemplate = Ref<Prefab>(AssetRegistry::Find<Prefab>("popup_kill"));
    AttachFootRing(root, kPlayerSideColor);
    AttachHealthBar(root, *health, kPlayerSideColor, 2.35f);

    auto* move = root.AddComponent<MovementCharacterController>();
    move->PlayerAnimator = Ref<Animator>(animator);
    move->PlayerController = Ref<PlayerController>(input);
    // The figures come from the tuning (content/tuning/characters.json), read whenever a player is built.
    const TuningData::Player& figures = Tuning::Current().player;
    move->RunningShootSpeed = figures.aimingSpeedFactor;
    move->JumpHeight = figures.jumpHeight;
    move->DashForce = figures.dashForce;
    move->DashColdown = figures.dashCooldown;
    move->Gravity = -figures.gravity;
    move->MaxDownYVelocity = figures.maxFallSpeed;
    move->SlowFallSpeed = figures.slowFallSpeed;
    move->SlowFallForwardSpeed = figures.slowFallForwardSpeed;
    move->JetPackMaxFuelCapacity = figures.jetpackMaxFuel;
    move->JetPackFuel = figures.jetpackFuel;
    move->JetPackForce = figures.jetpackForce;
    move->FuelConsumeSpeed = figures.fuelPerSecond;
    move->DragForce = figures.drag;
    move->LowZonePosition = Ref<Transform>(feet->transform());
    move->SlowFallObject = Ref<GameObject>(glider);
    // Soft dust along the floor for a take-off and a dash.
    move->JumpEffect = Ref<Prefab>(SoftPuffEffect("fx_jump_puff", Color(0.88f, 0.86f, 0.8f, 0.55f), 1.f));
    move->DashEffect = Ref<Prefab>(SoftPuffEffect("fx_dash_puff", Color(0.8f, 0.88f, 1.f, 0.5f), 1.4f));

    input->MovCharController = Ref<MovementCharacterBase>(move);
    input->ShooterController = Ref<ShooterController>(shooter);
    auto* poses = root.AddComponent<CharacterAnimationDriver>();
    poses->animator = Ref<Animator>(animator);
    poses->movement = Ref<MovementCharacterController>(move);
    poses->shooter = Ref<ShooterController>(shooter);
    poses->health = Ref<HitPoint>(health);

    // The bots find the player through its marker; the session manager carries
    // the player's gains into the profile and its health to the HUD.
    auto* target = root.AddComponent<game::AITarget>();
    target->IsPlayer = true;
    target->Team = kPlayerTeam;
    root.AddComponent<game::PlayerSessionDataManager>();
    AddCharacterFeedback(root, *health, /*isBot=*/false);
    root.AddComponent<DamageSource>();  // where hits come from, for the screen-edge flash
    AttachJetpackFlame(root, *move, *input);
}

}  // namespace

void EquipPlayerShooter(GameObject& root, ShooterController& shooter) {
    RegisterCombatAssets();
    auto* data = root.AddComponent<FireWeaponData>();
    FillWeaponData(*data);
    shooter.WeaponData = Ref<FireWeaponData>(data);
    FillPockets(shooter, Tuning::Current().player.lightRounds, Tuning::Current().player.heavyRounds);
    // The database's default weapon until the profile's is equipped.
    std::shared_ptr<game::Database> db = game::Database::LoadDefault();
    auto* defaultWeapon = db ? dynamic_cast<game::WeaponItem*>(db->DefaultWeapon) : nullptr;
    shooter.StartWeaponIndex = defaultWeapon ? defaultWeapon->Index : 0;
    shooter.BulletPoint = Ref<Transform>(Point(root, "BulletPoint", {0.3f, 1.25f, 0.9f})->transform());
    shooter.WeaponPosition = Ref<Transform>(Point(root, "WeaponHand", {0.3f, 1.2f, 0.45f})->transform());
    // A jointed body holds the weapon in its right hand, firing from the muzzle.
    if (Transform* hand = root.transform()->Find(std::string("Model/") + bone::HandR)) {
        auto* grip = root.AddComponent<HandGrip>();
        grip->hand = Ref<Transform>(hand);
        grip->offHand = Ref<Transform>(root.transform()->Find(std::string("Model/") + bone::HandL));
        grip->grip = shooter.WeaponPosition;
    }
    auto* audio = root.AddComponent<AudioSource>();
    audio->playOnAwake = false;
    audio->spatialBlend = 1.f;
    shooter.m_audioSource = Ref<AudioSource>(audio);
}

const Prefab& PlayerCharacterPrefab() {
    static const std::shared_ptr<Prefab> prefab = [] {
        auto p = std::make_shared<Prefab>("Player", BuildCharacter);
        p->tag = "Player";
        p->layer = game::Layers::Player;
        return p;
    }();
    return *prefab;
}

}  // namespace content
