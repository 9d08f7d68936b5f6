#include "content/menu/MenuHero.h"

#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/HandGrip.h"
#include "content/characters/SkinParts.h"
#include "content/combat/CombatContent.h"
#include "content/art/SceneArt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/items/Database.h"
#include "game/items/InventoryCategoryListener.h"
#include "game/items/InventoryListener.h"
#include "game/items/Inventory.h"
#include "game/items/ItemCategory.h"
#include "game/items/SkinManager.h"
#include "game/items/WeaponItem.h"
#include "game/progression/PlayerSkinManager.h"

namespace content {

using namespace engine;

namespace {

// Turns its object about the vertical axis.
class Turntable : public Component {
public:
    float degreesPerSecond = 24.f;
    void Update() override {
        transform()->SetLocalRotation(transform()->localRotation() * Euler(0, degreesPerSecond * Time::deltaTime(), 0));
    }
};

// Holds a model of the weapon equipped in the weapon slot at the hand point,
// and has the body hold it by its kind.
class MenuWeaponDisplay : public game::InventoryCategoryListener {
public:
    Ref<Transform> hand;
    Ref<Animator> animator;
    using InventoryCategoryListener::OnEquip;
    void OnEquip(game::IInventoryItem* item) override {
        if (GameObject* old = m_model.get()) Destroy(old);
        m_model.reset();
        auto* weapon = dynamic_cast<game::WeaponItem*>(item);
        if (Animator* a = animator.get()) {
            a->SetInteger("WeaponType", weapon ? 1 : 0);
            if (weapon) a->SetInteger("MovementIndex", static_cast<int>(weapon->AnimationInex));
        }
        Prefab* model = weapon ? weapon->GetWeaponTemplate() : nullptr;
        if (!model || !hand) return;
        GameObject* go = Instantiate(*model, hand.get());
        // Only the looks: the model's own behaviours (shell spawners and the like) stay off in the menu.
        for (Component* c : engine::GetComponentsInChildren<Component>(go, true))
            if (!dynamic_cast<Renderer*>(c) && !dynamic_cast<Transform*>(c) && !dynamic_cast<MeshFilter*>(c))
                c->SetEnabled(false);
        m_model = Ref<GameObject>(go);
    }

private:
    Ref<GameObject> m_model;
};

// Every equip in the menu (a skin part or a weapon) makes the character look
// itself over: the arms dip and come back as after a weapon switch.
class MenuEquipReaction : public game::InventoryListener {
public:
    Ref<Animator> animator;
    void OnEquip(game::IItemCategory*, game::IInventoryItem* item) override {
        if (Animator* a = animator.get(); a && item) a->SetTrigger("Switch");
    }
};

}  // namespace

void BuildMenuHero() {
    RegisterCombatAssets();
    Runtime::Get().BeginDeferredAwake();
    GameObject* hero = engine::CreateObject("Hero");
    engine::TransformOf(hero)->SetPosition({1.6f, 0.f, 0});
    engine::TransformOf(hero)->SetRotation(Euler(0, 200, 0));  // facing the camera, turned a little
    engine::AddComponent<Turntable>(hero);
    // The player's body breathing in its idle loop, the skin's parts on its bones.
    BuildCharacterBody(*hero, PlayerBodyLook());
    auto* animator = engine::AddComponent<Animator>(hero);
    animator->controller = AnimatedCharacterController();
    GameObject* skin = engine::CreateObject("Skin");
    engine::TransformOf(skin)->SetParent(engine::TransformOf(hero), false);
    GameObject* hand = engine::CreateObject("WeaponHand");
    engine::TransformOf(hand)->SetParent(engine::TransformOf(hero), false);
    engine::TransformOf(hand)->SetLocalPosition({0.35f, 1.15f, 0.45f});

    auto* inventory = engine::AddComponent<game::Inventory>(hero);
    auto* skins = engine::AddComponent<game::SkinManager>(hero);
    auto* weapon = engine::AddComponent<MenuWeaponDisplay>(hero);
    weapon->hand = Ref<Transform>(engine::TransformOf(hand));
    weapon->animator = Ref<Animator>(animator);
    engine::AddComponent<MenuEquipReaction>(hero)->animator = Ref<Animator>(animator);
    auto* grip = engine::AddComponent<HandGrip>(hero);  // the weapon in the right hand
    grip->hand = Ref<Transform>(engine::TransformOf(hero)->Find(bone::HandR));
    grip->offHand = Ref<Transform>(engine::TransformOf(hero)->Find(bone::HandL));
    grip->grip = Ref<Transform>(engine::TransformOf(hand));
    engine::AddComponent<game::PlayerSkinManager>(hero)->m_inventory = Ref<game::Inventory>(inventory);
    if (std::shared_ptr<game::Database> db = game::Database::LoadDefault()) {
        for (game::ItemCategory* slot : {db->HeadCategory, db->BodyCategory, db->WeaponCategory})
            if (slot) inventory->m_equipmentSlots.push_back(slot);
        weapon->m_weaponCategory = db->WeaponCategory;
        BuildSkinParts(*skin, *skins, *db);
        MountSkinParts(*hero, *skin, *db);
    }
    Runtime::Get().EndDeferredAwake();
}

}  // namespace content
