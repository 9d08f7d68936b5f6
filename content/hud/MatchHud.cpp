/*
 * Assembles the in-match HUD: timer, player panel, minimap, weapon panel, account bar and the
 * widgets built elsewhere. Most values are not pushed from here: each widget gets a component that
 * listens for an event by name or type, so this code only creates, places and connects them.
 * Everything is built between BeginDeferredAwake and EndDeferredAwake, so the components wake with
 * their settings already in place. The timer and the last-standing banner have canvases of their
 * own, and the rest share one.
 */
#include "content/hud/MatchHud.h"

#include "content/audio/GameSounds.h"
#include "content/hud/FuelGauge.h"
#include "content/hud/LastStandingBanner.h"
#include "content/hud/WeaponBar.h"
#include "content/hud/ExperienceBar.h"
#include "content/hud/DamageEdgeFlash.h"
#include "content/hud/HealthFigure.h"
#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Minimap.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DataValueBinder.h"
#include "game/core/EVENTS.h"
#include "game/match/CurrentScore.h"
#include "game/match/ExperienceSlider.h"
#include "game/match/PlayerScore.h"
#include "game/spawning/MinimapPlayerListener.h"

namespace content {

using namespace engine;
using game::DataValueBinder;
using game::EVENTS;

namespace {

const Color kPlate(0.05f, 0.06f, 0.08f, 0.65f);
const Color kCaption(0.75f, 0.8f, 0.88f, 1.f);

// The one anchor also serves as pivot, so a plate hangs from its own matching corner or edge:
// {0.5, 1} with position {0, -16} is centred, 16 below the top. It ignores the pointer, so clicks
// pass through.
ui::Image* Plate(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    ui::Image* plate = art::MakeImage(parent, name, art::sprite("UISprite"), kPlate);
    art::Layout(plate->gameObject(), anchor, anchor, anchor, position, size);
    plate->raycastTarget = false;
    return plate;
}

// A label that shows a value by its event name.
ui::Text* BoundText(GameObject* parent, const char* name, DataValueBinder::Type type, const char* eventName,
                    const char* initial, int size) {
    // The initial text stays on screen until the bound event first delivers a value.
    ui::Text* text = art::MakeText(parent, name, initial, size, Color::white(), true);
    text->gameObject()->AddComponent<ui::Shadow>();
    auto* binder = text->gameObject()->AddComponent<DataValueBinder>();
    binder->m_type = type;
    binder->m_eventName = eventName;
    // Minutes and seconds only, which matches the form of the timer's initial "05:00".
    if (type == DataValueBinder::Type::Time) {
        binder->m_timeShowH = false, binder->m_timeShowM = true, binder->m_timeShowS = true,
        binder->m_timeShowF = false;
    }
    return text;
}

// The text doubles as the object's name. The anchors are fractions of the parent, and with no
// extra size the label fills exactly that area, so it scales with the panel.
ui::Text* Caption(GameObject* parent, const char* text, Vector2 anchorMin, Vector2 anchorMax) {
    ui::Text* caption = art::MakeText(parent, text, text, 19, kCaption, false);
    auto* rt = caption->rectTransform();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->sizeDelta = {0, 0};
    caption->alignment = ui::TextAnchor::MiddleLeft;
    return caption;
}

// On a canvas of its own over the letterbox (sort order 25), so the clock stays
// in sight while the bars are closed after the player's death.
constexpr int kTimerSortOrder = 26;

void BuildTimer() {
    GameObject* canvas = GameObject::Create("MatchTimer");
    // Above the main HUD canvas (11) and the last-standing banner (22) as well as the letterbox.
    art::MakeOverlayCanvas(canvas, kTimerSortOrder);
    ui::Image* plate = Plate(canvas, "TimerPlate", {0.5f, 1}, {0, -16}, {180, 64});
    ui::Text* time =
        BoundText(plate->gameObject(), "Timer", DataValueBinder::Type::Time, EVENTS::GAMEPLAY_TIMER, "05:00", 40);
    time->rectTransform()->Stretch();
}

// Score, health and this match's experience, top left.
void BuildPlayerPanel(GameObject* canvas) {
    ui::Image* plate = Plate(canvas, "PlayerPanel", {0, 1}, {16, -16}, {280, 150});
    GameObject* panel = plate->gameObject();
    plate->rectTransform()->pivot = {0, 1};

    // The big number is the player's own score; the arena-wide "GAMEPLAY_SCORE" (bots' bonuses too) is not shown.
    Caption(panel, "YOUR SCORE", {0.06f, 0.72f}, {0.5f, 0.95f});
    ui::Text* score = art::MakeText(panel, "Score", "0", 30, Color::white(), true);
    score->gameObject()->AddComponent<ui::Shadow>();
    score->gameObject()->AddComponent<game::PlayerScore>()->m_label = Ref<ui::Text>(score);
    score->rectTransform()->SetAnchors({0.4f, 0.7f}, {0.95f, 0.97f});
    score->rectTransform()->sizeDelta = {0, 0};
    score->alignment = ui::TextAnchor::MiddleRight;

    // The health bar: a slider the player cannot drag, named and with the figure on it.
    Caption(panel, "HEALTH", {0.06f, 0.47f}, {0.34f, 0.67f});
    ui::Image* track = art::MakeImage(panel, "HealthBar", art::sprite("UISprite"), Color(0.2f, 0.05f, 0.05f, 0.9f));
    track->rectTransform()->SetAnchors({0.34f, 0.48f}, {0.95f, 0.66f});
    track->rectTransform()->sizeDelta = {0, 0};
    track->raycastTarget = false;
    ui::Image* fill =
        art::MakeImage(track->gameObject(), "Fill", art::sprite("UISprite"), Color(0.3f, 0.85f, 0.35f, 1));
    fill->rectTransform()->SetAnchors({0, 0}, {1, 1});
    fill->rectTransform()->sizeDelta = {0, 0};
    fill->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<ui::Slider>();
    slider->interactable = false;
    slider->fillRect = Ref<ui::RectTransform>(fill->rectTransform());
    // Full until the first health announcement, and set without notifying, so building the HUD
    // does not look like a change of health.
    slider->maxValue = 1.f;
    slider->SetValueWithoutNotify(1.f);
    // The bar and the figure listen to the same event separately: the binder moves the slider
    // while HealthFigure writes the numbers. The figure stays empty until the first announcement.
    auto* hp = track->gameObject()->AddComponent<DataValueBinder>();
    hp->m_type = DataValueBinder::Type::Slider;
    hp->m_eventName = EVENTS::ON_CHANGE_PLAYER_HP_SLIDER;
    ui::Text* figure = art::MakeText(track->gameObject(), "HealthFigure", "", 17, Color::white(), true);
    figure->rectTransform()->Stretch();
    figure->gameObject()->AddComponent<ui::Shadow>();
    track->gameObject()->AddComponent<HealthFigure>()->label = Ref<ui::Text>(figure);

    struct Row {
        const char* caption;
        const char* name;
        game::ExperienceType type;
        float top;
    };
    // Each row is 0.18 of the panel high, measured down from its top: 0.42 to 0.24 and 0.22 to
    // 0.04. On the 150-high panel that is 27 per row with a gap of 3. The type decides which kind
    // of experience the row's CurrentScore shows.
    for (const Row& row : {Row{"OBJECTS", "ObjectExp", game::ExperienceType::Object, 0.42f},
                           Row{"BOTS", "BotExp", game::ExperienceType::Bot, 0.22f}}) {
        Caption(panel, row.caption, {0.06f, row.top - 0.18f}, {0.5f, row.top});
        ui::Text* value = art::MakeText(panel, row.name, "0", 22, Color::white(), true);
        value->rectTransform()->SetAnchors({0.5f, row.top - 0.18f}, {0.95f, row.top});
        value->rectTransform()->sizeDelta = {0, 0};
        value->alignment = ui::TextAnchor::MiddleRight;
        auto* current = value->gameObject()->AddComponent<game::CurrentScore>();
        current->m_label = Ref<ui::Text>(value);
        current->m_type = row.type;
    }
}

// The minimap and, under it, the weapon in hand; top right.
void BuildMapAndWeapon(GameObject* canvas) {
    ui::Image* frame = Plate(canvas, "MinimapFrame", {1, 1}, {-16, -16}, {180, 180});
    frame->rectTransform()->pivot = {1, 1};
    ui::Image* mapBack =
        art::MakeImage(frame->gameObject(), "Minimap", art::sprite("UISprite"), Color(0.14f, 0.2f, 0.16f, 0.8f));
    // Inset by 6 on each side, so the frame shows as a border around a 168 by 168 map.
    mapBack->rectTransform()->Stretch(6.f);
    mapBack->raycastTarget = false;
    mapBack->gameObject()->AddComponent<ui::RectMask2D>();  // walls reaching past the edge are cut there
    auto* map = mapBack->gameObject()->AddComponent<ui::Minimap>();
    map->worldRadius = 30.f;
    mapBack->gameObject()->AddComponent<game::MinimapPlayerListener>();
    // Pinned to the middle of the map as its child; nothing here moves it.
    ui::Image* me =
        art::MakeImage(mapBack->gameObject(), "PlayerMark", art::sprite("Circle"), Color(0.3f, 0.7f, 1.f, 1));
    art::Layout(me->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {12, 12});
    me->raycastTarget = false;

    // Placed by hand under the minimap: 16 margin + 180 frame + 10 gap = 206. A change to the
    // frame's height must be carried over here.
    ui::Image* weapon = Plate(canvas, "WeaponPanel", {1, 1}, {-16, -206}, {180, 100});
    weapon->rectTransform()->pivot = {1, 1};
    // An empty slot until the shooter announces the weapon in hand.
    ui::Image* icon = art::MakeImage(weapon->gameObject(), "WeaponIcon", art::sprite("Ring"), Color::white());
    art::Layout(icon->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {56, 56});
    // Keeps a long or tall weapon picture in proportion inside the 56 by 56 square.
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    auto* iconBinder = icon->gameObject()->AddComponent<DataValueBinder>();
    iconBinder->m_type = DataValueBinder::Type::Sprite;
    iconBinder->m_eventName = EVENTS::PLAYER_WEAPON_ICON;
    ui::Text* bullets = BoundText(weapon->gameObject(), "Bullets", DataValueBinder::Type::Integer,
                                  EVENTS::PLAYER_WEAPON_BULLETS, "-", 30);
    bullets->rectTransform()->SetAnchors({0.4f, 0.26f}, {0.95f, 0.74f});
    bullets->rectTransform()->sizeDelta = {0, 0};
    bullets->alignment = ui::TextAnchor::MiddleRight;
    AddWeaponInHandLabels(weapon->gameObject());
}

// The account's level and experience under the player panel, following every gain.
void BuildAccountBar(GameObject* canvas) {
    // Also placed by hand, under the player panel: 16 margin + 150 height + 8 gap = 174.
    ui::Image* plate = Plate(canvas, "AccountPanel", {0, 1}, {16, -174}, {280, 64});
    plate->rectTransform()->pivot = {0, 1};
    game::ExperienceSlider* bar = MakeExperienceBar(plate->gameObject(), "AccountExpHud", "ACCOUNT",
                                                    game::ExperienceType::Account, false, Color(0.97f, 0.65f, 0.22f));
    // Replaces the bar's default 360 width with the plate's width less 24, so 256. The track
    // inside stretches with it and becomes 256 - 54 = 202 wide.
    art::Layout(bar->gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-24, 48});
}

}  // namespace

void BuildMatchHud() {
    // Comes first because the builders below ask for sprites by name.
    art::EnsureAssets();
    // Settings go in before the widgets wake, as in a template.
    Runtime::Get().BeginDeferredAwake();
    GameObject* canvas = GameObject::Create("MatchHud");
    art::MakeOverlayCanvas(canvas, 11);
    BuildDamageEdgeFlash(canvas);  // first: under every other widget
    BuildTimer();
    BuildPlayerPanel(canvas);
    BuildMapAndWeapon(canvas);
    BuildWeaponBar(canvas);
    BuildAccountBar(canvas);
    BuildFuelGauge(canvas);
    // Takes no canvas: it makes its own at a higher sort order, so its button lies over the touch
    // controls.
    BuildLastStandingBanner();
    BuildMatchSounds(art::FindInBuild("Main Camera"));
    // Must be reached for every Begin above: the components wake here, with event names, types and
    // labels set. An early return in between would leave waking deferred. A new widget that needs
    // its fields in Awake belongs before this line.
    Runtime::Get().EndDeferredAwake();
}

}  // namespace content
