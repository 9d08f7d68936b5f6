/*
 * Builds a humanoid from simple primitives and fits skin parts onto it. Joints are bare, unscaled
 * objects nested from the pelvis outwards, and the visible pieces hang beneath them, so turning a
 * joint carries the limb along and no piece's scale distorts what lies further out. Materials are
 * cached for the whole run and shared between bodies. Skin parts go onto the head and torso bones,
 * so the body has to be built before they are mounted.
 */
#include "content/characters/CharacterBody.h"

#include <map>
#include <vector>
#include <string>

#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/items/Database.h"
#include "game/items/DatabaseItem.h"
#include "game/items/ItemType.h"

namespace content {

using namespace engine;

namespace {
// The position is relative to the parent bone, so heights add up: the head lies at 0.95 + 0.08 +
// 0.62 = 1.65 above the model's origin.
GameObject* Bone(GameObject* parent, const char* name, const Vector3& at) {
    GameObject* bone = GameObject::Create(name);
    bone->transform()->SetParent(parent->transform(), false);
    bone->transform()->SetLocalPosition(at);
    return bone;
}

std::shared_ptr<Material> Paint(const Vector3& c, const std::string& name) {
    return art::Lit(Color(c.x, c.y, c.z), name);
}
}  // namespace

void BuildCharacterBody(GameObject& model, const BodyLook& look) {
    const std::string prefix = look.materialPrefix;
    // One material per colour and look, shared by every body of that look.
    static std::map<std::string, std::shared_ptr<Material>> cache;
    // The key is prefix plus part, such as BotBodySuit, and the colour is used only when the entry
    // is first made. Two looks with different colours therefore need different prefixes, or the
    // second would get the first one's paint.
    auto paint = [&](const char* part, const Vector3& c) {
        auto& m = cache[prefix + part];
        if (!m) m = Paint(c, prefix + part);
        return m;
    };
    auto suit = paint("Suit", look.suit), trim = paint("Trim", look.trim), visor = paint("Visor", look.visor);

    GameObject* pelvis = Bone(&model, "Pelvis", {0, 0.95f, 0});
    art::Piece(pelvis, PrimitiveType::Cube, "Hips", {0, 0, 0}, {0.46f, 0.22f, 0.28f}, trim);
    GameObject* torso = Bone(pelvis, "Torso", {0, 0.08f, 0});
    art::Piece(torso, PrimitiveType::Cube, "Chest", {0, 0.3f, 0}, {0.56f, 0.5f, 0.32f}, suit);
    art::Piece(torso, PrimitiveType::Cube, "Belly", {0, 0.06f, 0}, {0.44f, 0.16f, 0.26f}, suit);
    GameObject* head = Bone(torso, "Head", {0, 0.62f, 0});
    art::Piece(head, PrimitiveType::Cylinder, "Neck", {0, -0.04f, 0}, {0.14f, 0.05f, 0.14f}, trim);
    art::Piece(head, PrimitiveType::Sphere, "Skull", {0, 0.12f, 0}, {0.36f, 0.38f, 0.36f}, suit);
    art::Piece(head, PrimitiveType::Cube, "Visor", {0, 0.14f, 0.15f}, {0.28f, 0.1f, 0.1f}, visor);
    // Both sides share one set of numbers: the sign of side mirrors the x offset, putting the left
    // arm at -0.36 and the right at 0.36.
    for (int side : {-1, 1}) {
        const bool left = side < 0;
        GameObject* arm = Bone(torso, left ? "ArmL" : "ArmR", {0.36f * side, 0.5f, 0});
        art::Piece(arm, PrimitiveType::Sphere, "Shoulder", {0, 0, 0}, {0.18f, 0.18f, 0.18f}, suit);
        art::Piece(arm, PrimitiveType::Cube, "UpperArm", {0, -0.26f, 0}, {0.13f, 0.5f, 0.14f}, suit);
        GameObject* hand = Bone(arm, left ? "HandL" : "HandR", {0, -0.56f, 0});
        art::Piece(hand, PrimitiveType::Sphere, "Fist", {0, 0, 0}, {0.14f, 0.14f, 0.14f}, trim);
        GameObject* leg = Bone(pelvis, left ? "LegL" : "LegR", {0.13f * side, -0.06f, 0});
        art::Piece(leg, PrimitiveType::Cube, "Thigh", {0, -0.4f, 0}, {0.17f, 0.78f, 0.2f}, suit);
        // Puts the foot at 0.95 - 0.06 - 0.84 = 0.05, half the boot's height of 0.1, so the sole
        // rests at zero. A change to leg or pelvis has to keep this sum.
        GameObject* foot = Bone(leg, left ? "FootL" : "FootR", {0, -0.84f, 0.04f});
        art::Piece(foot, PrimitiveType::Cube, "Boot", {0, 0, 0.05f}, {0.19f, 0.1f, 0.32f}, trim);
    }
}

BodyLook PlayerBodyLook() { return {{0.2f, 0.45f, 0.9f}, {0.16f, 0.2f, 0.3f}, {0.08f, 0.09f, 0.12f}, "PlayerBody"}; }
BodyLook BotBodyLook() { return {{0.85f, 0.2f, 0.18f}, {0.3f, 0.12f, 0.1f}, {0.95f, 0.85f, 0.2f}, "BotBody"}; }

void MountSkinParts(GameObject& model, GameObject& skinRoot, const game::Database& database) {
    Transform* head = model.transform()->Find(bone::Head);
    Transform* torso = model.transform()->Find(bone::Torso);
    // Without both bones nothing is moved.
    if (!head || !torso) return;
    // A copy of the list, because SetParent below changes the children while the loop is running.
    std::vector<Transform*> parts = skinRoot.transform()->children();
    for (Transform* part : parts)
        for (game::DatabaseItem* item : database.Items())
            if (item->ID() == part->gameObject()->name()) {
                // An item without a type, or with any type other than head, goes onto the torso.
                bool onHead = item->GetItemType() && item->GetItemType()->ID() == "head";
                // Keeps the part's place in the world, so its local position afterwards is the
                // offset from the bone, which the head case then scales.
                part->SetParent(onHead ? head : torso, true);
                // The parts are cut for a broad capsule: drawn in around the bone to fit the slimmer body.
                if (onHead) {
                    // The capsule's head sat lower and broader: shrink about the neck, lift onto the skull.
                    part->SetLocalScale(Vector3(0.55f));
                    // A part 0.4 above the head bone ends up at 0.4 * 0.55 + 0.15 = 0.37.
                    part->SetLocalPosition(part->localPosition() * 0.55f + Vector3(0, 0.15f, 0));
                } else {
                    // Replaces the part's scale, narrowing width and depth but not height; its
                    // offset from the torso stays.
                    part->SetLocalScale({0.64f, 1.f, 0.72f});
                }
                // The first item with a matching ID decides; children that match none stay where
                // they are.
                break;
            }
}

}  // namespace content
