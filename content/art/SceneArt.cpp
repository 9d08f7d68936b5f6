/*
 * Creates the UI widgets and mesh pieces that scene code assembles. The widget makers build on one
 * another: MakeButton calls MakeImage and MakeText, and both start from Child, so a RectTransform
 * is on the object before its graphic is added. Art is looked up by name through sprite(), which
 * registers the generated assets first. Size and place are left to the caller, usually through
 * Layout on the returned widget's object.
 */
#include "content/art/SceneArt.h"

#include "engine/render/MeshRenderer.h"

#include "content/audio/GameSounds.h"

#include "engine/core/Engine.h"
#include "engine/render/GeneratedArt.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace content::art {

using namespace engine;

// Runs on each sprite() call, so both registrations must stay repeatable.
void EnsureAssets() {
    GeneratedArt::RegisterDefaults();
    RegisterGameSounds();
}

Sprite* sprite(const std::string& name) {
    EnsureAssets();
    return AssetRegistry::Find<Sprite>(name);
}

ui::RectTransform* Layout(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                          Vector2 size) {
    // Objects from Child already carry a RectTransform; it is reused, so calling Layout again
    // simply overwrites the placement.
    auto* rt = go->GetComponent<ui::RectTransform>();
    if (!rt) rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

ui::Canvas* MakeOverlayCanvas(GameObject* go, int sortingOrder) {
    // Each component is looked up before it is added. A second call on the same object therefore
    // only changes the sorting order, and a scaler that is already there keeps its own match mode.
    auto* canvas = go->GetComponent<ui::Canvas>();
    if (!canvas) canvas = go->AddComponent<ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    if (!go->GetComponent<ui::RectTransform>()) go->AddComponent<ui::RectTransform>();
    // The whole reference screen stays visible on any shape: on a phone held
    // sideways the corners' widgets must not run into each other.
    if (!go->GetComponent<ui::CanvasScaler>())
        go->AddComponent<ui::CanvasScaler>()->screenMatchMode = ui::ScreenMatchMode::Expand;
    if (!go->GetComponent<ui::GraphicRaycaster>()) go->AddComponent<ui::GraphicRaycaster>();
    return canvas;
}

GameObject* Piece(GameObject* parent, PrimitiveType type, const std::string& name, const Vector3& position,
                  const Vector3& scale, std::shared_ptr<Material> material) {
    GameObject* piece = Primitives::CreateObject(type, name);
    piece->transform()->SetParent(parent->transform(), false);
    // The local pose goes in after the parenting, so these values are final whatever the parenting
    // did to them.
    piece->transform()->SetLocalPosition(position);
    piece->transform()->SetLocalScale(scale);
    // The renderer is used unchecked: the primitive type has to yield an object with a
    // MeshRenderer.
    piece->GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return piece;
}

// Scans in scene order, so the first of several objects with the same name wins. Gives null when
// no scene is being built or nothing matches.
GameObject* FindInBuild(const std::string& name) {
    if (Scene* scene = Runtime::Get().creationScene())
        for (GameObject* go : scene->objects())
            if (go->name() == name) return go;
    return nullptr;
}

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<ui::RectTransform>();
    return go;
}

ui::Image* MakeImage(GameObject* parent, const std::string& name, Sprite* s, const Color& color) {
    GameObject* go = Child(parent, name);
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = s;
    img->color = color;
    // A sprite with a border is drawn nine-sliced, so its corners keep their shape at any widget
    // size. A null sprite leaves a plain coloured image.
    if (s && s->border() != Vector4(0)) img->type = ui::ImageType::Sliced;
    return img;
}

ui::Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, int size, const Color& color,
                   bool bold) {
    GameObject* go = Child(parent, name);
    auto* t = go->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
    t->alignment = ui::TextAnchor::MiddleCenter;
    return t;
}

ui::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, const Color& color) {
    ui::Image* bg = MakeImage(parent, name, sprite("UISprite"), color);
    auto* button = bg->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = Ref<ui::Graphic>(bg);
    // The click sound is the first listener; callers add their own action to the same event.
    button->onClick.AddListener([] { PlayClick(); });
    ui::Text* text = MakeText(bg->gameObject(), "Label", label, 30, Color::white(), true);
    // The label fills the button, so its centred text stays centred whatever size the button is
    // given later.
    text->rectTransform()->Stretch();
    auto* shadow = text->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.35f);
    shadow->effectDistance = {1.5f, -1.5f};
    return button;
}

std::shared_ptr<Material> Lit(const Color& color, const std::string& name) { return Material::CreateLit(color, name); }

}  // namespace content::art
