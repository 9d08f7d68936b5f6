/*
 * Builds a complete experience bar as a small tree of UI objects and hands back the
 * ExperienceSlider that drives it. The widgets are made first, then the slider component on the
 * root receives references to the level text, the track's slider and the experience text. Its
 * fields are assigned after AddComponent, so a caller that needs them set before Awake must defer
 * waking, as BuildMatchHud does.
 */
#include "content/hud/ExperienceBar.h"

#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/match/ExperienceSlider.h"

namespace content {

using namespace engine;

game::ExperienceSlider* MakeExperienceBar(GameObject* parent, const std::string& name, const std::string& caption,
                                          game::ExperienceType type, bool isMenu, const Color& fillColor) {
    GameObject* root = art::Child(parent, name);
    // A default size only. The caller lays the root out again through the returned component's
    // object, and the stretched children follow.
    art::Layout(root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {360, 48});

    ui::Image* badge = art::MakeImage(root, "LevelBadge", art::sprite("Circle"), fillColor);
    art::Layout(badge->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 44});
    badge->raycastTarget = false;
    ui::Text* level = art::MakeText(badge->gameObject(), "Level", "1", 22, Color(0.08f, 0.08f, 0.1f), true);
    level->rectTransform()->Stretch();

    ui::Text* title = art::MakeText(root, "Caption", caption, 18, Color(0.78f, 0.82f, 0.9f), true);
    art::Layout(title->gameObject(), {0, 1}, {1, 1}, {0, 1}, {54, 2}, {-54, 20});
    title->alignment = ui::TextAnchor::MiddleLeft;

    ui::Image* track = art::MakeImage(root, "Track", art::sprite("UISprite"), Color(0.1f, 0.11f, 0.15f, 0.9f));
    // Stretched across the root with 54 taken off the width and the left edge moved in by 54, so
    // it clears the 44-wide badge: a 360-wide root gives a track from 54 to 360.
    art::Layout(track->gameObject(), {0, 0}, {1, 0}, {0, 0}, {54, 4}, {-54, 22});
    track->raycastTarget = false;
    ui::Image* fill = art::MakeImage(track->gameObject(), "Fill", art::sprite("UISprite"), fillColor);
    fill->rectTransform()->Stretch();
    fill->raycastTarget = false;
    auto* slider = engine::AddComponent<ui::Slider>(track->gameObject());
    // Display only: the player must not be able to drag the experience.
    slider->interactable = false;
    slider->fillRect = Ref<ui::RectTransform>(fill->rectTransform());
    ui::Text* exp = art::MakeText(track->gameObject(), "Exp", "0/0", 18, Color::white(), true);
    exp->rectTransform()->Stretch();
    engine::AddComponent<ui::Shadow>(exp->gameObject());

    auto* bar = engine::AddComponent<game::ExperienceSlider>(root);
    bar->m_slider = Ref<ui::Slider>(slider);
    bar->m_type = type;
    bar->m_isMenu = isMenu;
    bar->m_levelLabel = Ref<ui::Text>(level);
    bar->m_currentExpLabel = Ref<ui::Text>(exp);
    return bar;
}

}  // namespace content
