/*
 * Attaches three marks to a character or prop: a health bar, a floor ring and a name tag. The bar
 * and the tag share one helper that makes a small world-space canvas turned to the camera, while
 * the ring is a flat quad in the scene. Each mark is parented to the root and so moves with it.
 * The bar and the tag also hand references to the components that drive them.
 */
#include "content/combat/CharacterMarks.h"

#include <map>
#include <memory>
#include <string>

#include "game/camera/FaceCamera.h"
#include "content/combat/FloorMark.h"
#include "content/combat/NameTag.h"
#include "content/combat/ReadableOnScreen.h"
#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/character/PlayerController.h"
#include "game/combat/HitPoint.h"

namespace content {

using namespace engine;

namespace {

// World canvases are laid out in hundredths of a unit.
constexpr float kCanvasScale = 0.01f;

// Parenting without keeping the world pose makes height and scale relative to the root. Sizes are
// given in canvas units: under an unscaled root, 300 by 48 shows as 3 by 0.48 units.
GameObject* WorldCanvas(GameObject& root, const char* name, float height, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(root.transform(), false);
    go->transform()->SetLocalPosition({0, height, 0});
    go->transform()->SetLocalScale(Vector3(kCanvasScale));
    go->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
    go->AddComponent<ui::RectTransform>()->sizeDelta = size;
    go->AddComponent<game::FaceCamera>();
    return go;
}

}  // namespace

void AttachHealthBar(GameObject& root, TopDownShooter::HitPoint& health, const Color& fill, float height, float width) {
    art::EnsureAssets();
    // Dividing by the scale lets callers give the width in world units: the default 1.4 becomes
    // 140 canvas units, which the canvas scale brings back to 1.4.
    GameObject* canvas = WorldCanvas(root, "HealthBar", height, {width / kCanvasScale, 26});
    ui::Image* back = art::MakeImage(canvas, "Back", nullptr, Color(0.05f, 0.05f, 0.06f, 0.85f));
    back->rectTransform()->Stretch();
    back->raycastTarget = false;
    ui::Image* bar = art::MakeImage(back->gameObject(), "Fill", nullptr, fill);
    ui::RectTransform* rt = bar->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors this is an offset from the parent's size, so a 140 by 26 back gets a
    // 134 by 20 fill. The x of 3 below then leaves an equal rim left and right.
    rt->sizeDelta = {-6, -6};  // a dark rim around the fill
    rt->pivot = {0, 0.5f};     // scaling it keeps its left end in place
    rt->anchoredPosition = {3, 0};
    bar->raycastTarget = false;
    health.UICanvas = Ref<GameObject>(canvas);
    health.CurrentHitPointImage = Ref<Transform>(bar->transform());
    canvas->SetActive(false);  // shown after a hit near the player
}

void AttachFootRing(GameObject& root, const Color& color) {
    art::EnsureAssets();
    static std::map<std::string, std::shared_ptr<Material>> materials;
    // One material serves all rings of a colour. Alpha is left out of the key because each ring is
    // drawn at 0.85 whatever alpha was passed.
    const std::string key = "FootRing" + std::to_string(color.r) + std::to_string(color.g) + std::to_string(color.b);
    auto& material = materials[key];
    if (!material) {
        material = Material::CreateEffect(Color(color.r, color.g, color.b, 0.85f), false, key);
        if (Sprite* ring = art::sprite("Ring")) material->SetMainTexture(ring->texture());
        material->depthBias = 2;  // over the zone markers it may stand on
    }
    GameObject* ring = Primitives::CreateObject(PrimitiveType::Quad, "FootRing");
    ring->transform()->SetParent(root.transform(), false);
    ring->transform()->SetLocalPosition({0, 0.002f, 0});
    ring->transform()->SetLocalRotation(Euler(90, 0, 0));  // flat on the floor
    ring->transform()->SetLocalScale({1.5f, 1.5f, 1.f});
    auto* renderer = ring->GetComponent<MeshRenderer>();
    // The material is shared, so changing it through one ring would recolour every ring with the
    // same key.
    renderer->SetSharedMaterial(material);
    renderer->castShadows = false;
    ring->AddComponent<FloorMark>();
}

void AttachNameTag(GameObject& root, float height, const Color& color) {
    art::EnsureAssets();
    GameObject* canvas = WorldCanvas(root, "NameTag", height, {300, 48});
    // Grown to stay readable, it rises from its foot instead of covering the health bar under it.
    canvas->GetComponent<ui::RectTransform>()->pivot = {0.5f, 0.f};
    ui::Text* text = art::MakeText(canvas, "Name", "", 40, color, true);
    text->rectTransform()->Stretch();
    text->alignment = ui::TextAnchor::LowerCenter;
    auto* shadow = text->gameObject()->AddComponent<ui::Shadow>();
    shadow->outline = true;
    shadow->effectColor = Color(0, 0, 0, 0.8f);
    auto* tag = canvas->AddComponent<NameTag>();
    tag->m_label = Ref<ui::Text>(text);
    // Looked up once, here: the root must already have its PlayerController when the tag is
    // attached, or the reference stays null.
    tag->character = Ref<TopDownShooter::PlayerController>(root.GetComponent<TopDownShooter::PlayerController>());
    canvas->AddComponent<ReadableOnScreen>()->label = Ref<ui::Text>(text);
}

}  // namespace content
