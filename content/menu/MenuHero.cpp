#include "content/menu/MenuHero.h"

#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/HandGrip.h"
#include "content/characters/SkinParts.h"
#include "content/combat/CombatContent.h"
#include "content/art/SceneArt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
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
        for (Component* c : go->GetComponentsInChildren<Component>(true))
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
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({1.6f, 0.f, 0});
    hero->transform()->SetRotation(Euler(0, 200, 0));  // facing the camera, turned a little
    hero->AddComponent<Turntable>();
    // The player's body breathing in its idle loop, the skin's parts on its bones.
    BuildCharacterBody(*hero, PlayerBodyLook());
    auto* animator = hero->AddComponent<Animator>();
    animator->controller = AnimatedCharacterController();
    GameObject* skin = GameObject::Create("Skin");
    skin->transform()->SetParent(hero->transform(), false);
    GameObject* hand = GameObject::Create("WeaponHand");
    hand->transform()->SetParent(hero->transform(), false);
    hand->transform()->SetLocalPosition({0.35f, 1.15f, 0.45f});

    auto* inventory = hero->AddComponent<game::Inventory>();
    auto* skins = hero->AddComponent<game::SkinManager>();
    auto* weapon = hero->AddComponent<MenuWeaponDisplay>();
    weapon->hand = Ref<Transform>(hand->transform());
    weapon->animator = Ref<Animator>(animator);
    hero->AddComponent<MenuEquipReaction>()->animator = Ref<Animator>(animator);
    auto* grip = hero->AddComponent<HandGrip>();  // the weapon in the right hand
    grip->hand = Ref<Transform>(hero->transform()->Find(bone::HandR));
    grip->offHand = Ref<Transform>(hero->transform()->Find(bone::HandL));
    grip->grip = Ref<Transform>(hand->transform());
    hero->AddComponent<game::PlayerSkinManager>()->m_inventory = Ref<game::Inventory>(inventory);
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
