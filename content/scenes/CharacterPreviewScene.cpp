/*
 * Sets up a viewing stage with two rows of characters and keeps each one acting without player
 * input. One build step registers the combat templates, makes floor, sun and camera, then calls
 * Actor for each figure. Actor assembles body, optional skin, animator, props and weapon, and ends
 * by adding an ActorLoop. That component sets the animator's lasting parameters once at Start and
 * afterwards only repeats the triggers of acts that play out and must be started again. The
 * registration has to come first, because Actor looks weapons up by name in the asset registry.
 */
#include <string>
#include <vector>

#include "content/characters/CharacterBody.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/HandGrip.h"
#include "content/characters/SkinParts.h"
#include "content/combat/CombatContent.h"
#include "content/art/SceneArt.h"
#include "content/scenes/QuitOnEscape.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/items/Database.h"
#include "game/items/WeaponItem.h"
#include "game/items/DatabaseItem.h"
#include "game/items/ItemCollection.h"
#include "game/items/SkinManager.h"

namespace content {

using namespace engine;

namespace {

// What one actor of the line-up keeps doing.
enum class Act { Idle, Run, Strafe, Backpedal, Fire, Jetpack, Glide, DoubleJump, Die };

// Drives one animator according to its act. Poses that last, such as running or gliding, are set
// once by Begin; shots, double jumps and deaths are triggered again from Update each time the
// period has run out.
class ActorLoop : public Component {
public:
    Ref<Animator> animator;
    Act act = Act::Idle;
    int weaponKind = -1;  // MovementIndex, -1 for bare hands
    float period = 0.7f;

    void Start() override { Begin(); }
    void Update() override {
        Animator* a = animator.get();
        if (!a) return;
        m_clock += Time::deltaTime();
        // The clock restarts from zero, not from the remainder, so a beat lasts the period plus
        // whatever the last frame overshot.
        if (m_clock < period) return;
        m_clock = 0.f;
        if (act == Act::Fire) a->SetTrigger("Shot");
        if (act == Act::DoubleJump) a->SetTrigger("DoubleJump");
        // The counter moves only for the Die act, because the other acts stop at the first half of
        // the condition. With the default period of 0.7 s, every fourth beat is about 2.8 s, which
        // leaves the fall time to play out and lie still.
        if (act == Act::Die && ++m_cycles % 4 == 0) {
            // The actor is put back on its feet before the trigger, so each death starts from the
            // standing pose and not from the end of the previous one.
            a->Play("Idle");
            a->SetTrigger("Die");
        }
    }

private:
    void Begin() {
        Animator* a = animator.get();
        if (!a) return;
        // Bare hands (-1) leave both weapon parameters at the controller's own defaults.
        if (weaponKind >= 0) {
            a->SetInteger("WeaponType", 1);
            a->SetInteger("MovementIndex", weaponKind);
        }
        const bool airborne = act == Act::Jetpack || act == Act::Glide || act == Act::DoubleJump;
        a->SetBool("Grounded", !airborne);
        // Firing counts as running too, and gets Y = 1 below, so the shooters are shown shooting
        // on the move.
        a->SetBool("Running", act == Act::Run || act == Act::Strafe || act == Act::Backpedal || act == Act::Fire);
        // Run and Fire give 1, Backpedal gives -1, and the rest 0. Strafe therefore has Y = 0 and
        // X = 1, a purely sideways move.
        a->SetFloat("Y", act == Act::Run || act == Act::Fire ? 1.f : act == Act::Backpedal ? -1.f : 0.f);
        a->SetFloat("X", act == Act::Strafe ? 1.f : 0.f);
        a->SetBool("Jetpack", act == Act::Jetpack);
        a->SetBool("Glide", act == Act::Glide);
        if (act == Act::Die) a->SetTrigger("Die");
        // Played after the parameters are set, so the airborne acts begin in the fall state with
        // Grounded already false.
        if (airborne) a->Play("Fall");
    }
    float m_clock = 0.f;
    int m_cycles = 0;
};

// A character standing at `at`, dressed in `skin` (null: the bare suit), with
// the weapon of `weaponId` in hand (empty: none).
GameObject* Actor(const Vector3& at, const game::Database* db, game::ItemCollection* skin, const std::string& weaponId,
                  Act act, int weaponKind, bool bot) {
    // The root carries position, facing and the behaviours; the body hangs below it as "Model",
    // which also holds the animator.
    GameObject* root = GameObject::Create("Actor");
    root->transform()->SetPosition(at);
    root->transform()->SetRotation(Euler(0, 180, 0));  // facing the camera
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(root->transform(), false);
    BuildCharacterBody(*model, bot ? BotBodyLook() : PlayerBodyLook());
    // Without a database there are no skin parts at all, and a given skin is ignored. The parts
    // are built and mounted before ActivateSkin is called, since it picks them by the ID of each
    // database item.
    if (db) {
        GameObject* parts = GameObject::Create("Skin");
        parts->transform()->SetParent(model->transform(), false);
        auto* skins = root->AddComponent<game::SkinManager>();
        skins->followInventories = false;
        BuildSkinParts(*parts, *skins, *db);
        MountSkinParts(*model, *parts, *db);
        if (skin)
            for (game::DatabaseItem* part : skin->Parts())
                if (part) skins->ActivateSkin(part->ID(), true);
    }
    auto* animator = model->AddComponent<Animator>();
    animator->controller = AnimatedCharacterController();
    if (act == Act::Jetpack) {
        // Made when the first jetpack actor is built and shared by later ones.
        static const auto pack = art::Lit(Color(0.35f, 0.37f, 0.4f), "PlayerJetpack");
        // Hung on the torso bone so that it moves with the animated body. The bone must exist by
        // now, which is why the body is built earlier.
        art::Piece(model->transform()->Find(bone::Torso)->gameObject(), PrimitiveType::Cube, "Jetpack",
                   {0, 0.32f, -0.3f}, {0.6f, 0.7f, 0.28f}, pack);
    }
    if (act == Act::Glide) {
        static const auto wing = art::Lit(Color(1.f, 0.62f, 0.2f), "PlayerGlider");
        // Unlike the jetpack, the glider hangs on the root, so the animation of the bones does not
        // tilt it.
        art::Piece(root, PrimitiveType::Cube, "Glider", {0, 2.2f, -0.15f}, {2.6f, 0.06f, 0.9f}, wing);
    }
    // The id "rifle" looks up "weapon_rifle". An id with no such template gives an actor without a
    // weapon or grip, not an error.
    if (Prefab* weapon = weaponId.empty() ? nullptr : AssetRegistry::Find<Prefab>("weapon_" + weaponId)) {
        // The weapon sits under a node of the root, not under a hand bone. HandGrip gets that node
        // together with both hand bones.
        GameObject* grip = GameObject::Create("WeaponHand");
        grip->transform()->SetParent(root->transform(), false);
        GameObject* go = Instantiate(*weapon, grip->transform());
        go->transform()->SetLocalPosition({0, 0, 0});
        // Only the looks: the weapon's own behaviours stay off on the stage.
        for (Component* c : go->GetComponentsInChildren<Component>(true))
            if (!dynamic_cast<Renderer*>(c) && !dynamic_cast<Transform*>(c) && !dynamic_cast<MeshFilter*>(c))
                c->SetEnabled(false);
        auto* hold = root->AddComponent<HandGrip>();
        hold->hand = Ref<Transform>(model->transform()->Find(bone::HandR));
        hold->offHand = Ref<Transform>(model->transform()->Find(bone::HandL));
        hold->grip = Ref<Transform>(grip->transform());
    }
    auto* loop = root->AddComponent<ActorLoop>();
    // ActorLoop reads these fields in Start, so they must be filled in before it runs.
    loop->animator = Ref<Animator>(animator);
    loop->act = act;
    loop->weaponKind = weaponKind;
    return root;
}

}  // namespace

// A stage for looking at the characters: the front row wears every skin in
// store order, idling; the back row runs, strafes, backpedals, fires each
// weapon kind, flies the jetpack, glides, somersaults and dies, over and over.
void BuildCharacterPreviewScene(SceneBuild& build) {
    build.AddStep("stage", [] {
        RegisterCombatAssets();
        GameObject::Create("Exit")->AddComponent<QuitOnEscape>();
        GameObject* floor = Primitives::CreateObject(PrimitiveType::Plane, "Floor");
        floor->transform()->SetLocalScale({4, 1, 3});
        floor->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::CreateLit(Color(0.42f, 0.4f, 0.37f)));
        GameObject* sun = GameObject::Create("Sun");
        auto* light = sun->AddComponent<Light>();
        light->type = LightType::Directional;
        sun->transform()->SetRotation(Euler(55, 150, 0));

        GameObject* eye = GameObject::Create("Camera");
        // The game's own angle from above; --closeup frames the skins' row.
        eye->transform()->SetPosition({0, 13, -13});
        eye->transform()->LookAt({0, 0.5f, -1.f});
        auto* cam = eye->AddComponent<Camera>();
        cam->backgroundColor = Color(0.08f, 0.09f, 0.12f);
        eye->SetTag("MainCamera");

        // This local keeps the database alive during the step, while Actor and kindOf only borrow
        // it. If loading fails, the front row stays empty and every weapon kind in the back is -1.
        std::shared_ptr<game::Database> db = game::Database::LoadDefault();
        std::vector<game::ItemCollection*> skins;
        if (db)
            for (game::DatabaseItem* item : db->Items())
                if (auto* s = dynamic_cast<game::ItemCollection*>(item); s && item->KindName() == std::string("skin"))
                    skins.push_back(s);
        // Skins stand 1.6 apart with index 4 at x = 0: nine of them reach from -6.4 to 6.4, and
        // further ones extend the row to the right.
        for (size_t i = 0; i < skins.size(); ++i)
            Actor({(static_cast<float>(i) - 4.f) * 1.6f, 0, -4.f}, db.get(), skins[i], "", Act::Idle, -1, false);

        const struct {
            const char* weapon;
            Act act;
            bool bot;
        } cast[] = {
            {"rifle", Act::Run, false},
            {"rifle", Act::Strafe, false},
            {"pistol", Act::Backpedal, true},
            {"pistol", Act::Fire, false},
            {"dual_pistols", Act::Fire, true},
            {"rifle", Act::Fire, false},
            {"shotgun", Act::Fire, true},
            {"machine_gun", Act::Fire, false},
            {"rocket_launcher", Act::Fire, true},
            {"flame_thrower", Act::Fire, false},
            {"", Act::Jetpack, false},
            {"", Act::Glide, false},
            {"", Act::DoubleJump, false},
            {"pistol", Act::Die, true},
        };
        // Each weapon moves the way the database says it is carried; bare hands are -1.
        const auto kindOf = [&db](const char* weapon) {
            auto* item = db ? dynamic_cast<game::WeaponItem*>(db->GetItem(weapon)) : nullptr;
            return item ? static_cast<int>(item->AnimationInex) : -1;
        };
        const int perRow = 7;
        // Seven to a row, 2.1 apart: i = 0 stands at x = -6.3 and i = 6 at 6.3, then i = 7 starts
        // again at -6.3 with z = 3. There are only two depths, so a fifteenth entry would land on
        // the place of the eighth.
        for (int i = 0; i < static_cast<int>(std::size(cast)); ++i) {
            float x = (static_cast<float>(i % perRow) - 3.f) * 2.1f;
            float z = i < perRow ? 0.f : 3.f;
            // Only the jetpack and the glider are lifted off the floor; the double jump is
            // performed at floor height.
            float y = cast[i].act == Act::Jetpack || cast[i].act == Act::Glide ? 1.2f : 0.f;
            // No database is passed, so this row wears the plain body, and the weapon kind has to
            // be worked out here beforehand.
            Actor({x, y, z}, nullptr, nullptr, cast[i].weapon, cast[i].act, kindOf(cast[i].weapon), cast[i].bot);
        }
    });
}

}  // namespace content
