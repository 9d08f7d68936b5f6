/*
 * Assembles the menu's main view and its two store screens out of UI objects, then hands them to a
 * navigator on the canvas. The skins and weapons screens come from one builder, where a flag picks
 * the experience kind, the card layout and the wording. Buttons don't switch views themselves:
 * they send named events, and the navigator's routes tie those names to view names. The store
 * screens are built before the main view, which keeps references to both, and all of it happens
 * between the deferred-awake calls because components are added before their fields are filled in.
 */
#include "content/menu/StoreScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "content/hud/ExperienceBar.h"
#include "content/hud/OverlayWidgets.h"
#include "content/menu/FreePointsHint.h"
#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridView.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/ui/UIFocusNavigator.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UIViewNavigator.h"
#include "game/character/TouchControlsSetting.h"
#include "game/core/DataValueBinder.h"
#include "game/core/EVENTS.h"
#include "game/items/Database.h"
#include "game/items/ExperienceTable.h"
#include "game/items/IEquipable.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/match/ExperienceSlider.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipableFilterButton.h"
#include "game/progression/EquipableItemBackground.h"
#include "game/progression/EquipableItemView.h"
#include "game/progression/EquipableView.h"
#include "game/progression/ItemSpriteSetter.h"
#include "game/progression/PlayerNameInput.h"
#include "game/progression/StoreManager.h"

namespace content {

using namespace engine;

namespace {

// Slightly transparent, so a little of what is drawn behind the panel shows through.
const Color kPanel(0.06f, 0.07f, 0.1f, 0.88f);
const Color kAccent(0.97f, 0.65f, 0.22f);
const Color kMuted(0.6f, 0.64f, 0.72f);

// "Free points: 2" for one kind of stat point and what they can open, kept up to date.
class FreePointsLabel : public Component {
public:
    // BuildScreen sets the public fields right after adding the component; until the label is set,
    // LateUpdate does nothing.
    game::ExperienceType type = game::ExperienceType::None;
    game::ItemType* itemType = nullptr;
    std::string levelName;  // whose level opens the items: "weapon level", "skin level"
    Ref<ui::Text> label;
    // Recomputes the whole line at each call instead of listening for changes, so spent points,
    // new levels and unlocks show up without any event being wired here.
    void LateUpdate() override {
        game::DatabaseManager* manager = game::DatabaseManager::Find(m_manager);
        if (!manager || !label) return;
        game::PlayerData& profile = manager->PlayerData();
        int free = profile.GetFreeStats(type);
        // Level stays 0 and the locked list stays empty when the manager has no database; the free
        // points still come from the profile.
        int level = 0;
        std::vector<int> locked;
        if (manager->Database) {
            if (const game::ExperienceTable* table = manager->Database->GetExperienceTable(type))
                level = table->GetLevel(profile.GetExperience(type));
            // Collects the level of each item of this type that is not unlocked, keeping
            // duplicates: with items of level 2, 3 and 3 and the first one unlocked, the list is
            // 3, 3.
            for (game::IEquipable* item : manager->Database->FilterItems<game::IEquipable>(itemType))
                if (!profile.IsUnlocked(item->ID())) locked.push_back(item->Level());
        }
        label.get()->text = FreePointsHint(levelName, free, level, locked);
        // Accent colour draws the eye while there is at least one point to spend; at zero the line
        // fades to grey.
        label.get()->color = free > 0 ? kAccent : kMuted;
    }

private:
    Ref<game::DatabaseManager> m_manager;
};

// Text with its pivot fixed at the centre, so the position names the middle of the box, not its
// left edge. The store heading at x 360 and 320 wide therefore runs from 200 to 520, clear of the
// Back button, which ends at 184.
ui::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, const Color& color,
                Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size2, ui::TextAnchor align) {
    ui::Text* t = art::MakeText(parent, name, text, size, color, true);
    art::Layout(t->gameObject(), anchorMin, anchorMax, {0.5f, 0.5f}, position, size2);
    t->alignment = align;
    return t;
}

// A card: background, icon, name, level, the stat rows, the lock face and the attention pulse.
void BuildCard(GameObject& root, bool weapon) {
    // The size must agree with the grid's itemSize in BuildScreen, as the rows below are placed by
    // hand for a card 196 wide and 200 high.
    art::Layout(&root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {196, 200});
    // One image serves three users: it is the card's backdrop, the button's target graphic and the
    // image given to EquipableItemBackground.
    auto* bg = root.AddComponent<ui::Image>();
    bg->sprite = art::sprite("UISprite");
    bg->type = ui::ImageType::Sliced;
    auto* button = root.AddComponent<ui::Button>();
    button->targetGraphic = Ref<ui::Graphic>(bg);
    auto* background = root.AddComponent<game::EquipableItemBackground>();
    background->m_backgroundImage = Ref<ui::Image>(bg);
    auto* card = root.AddComponent<game::EquipableItemView>();
    card->m_equipButton = Ref<ui::Button>(button);
    // Weapons go by Object experience and skins by Bot experience. BuildScreen makes the same
    // choice for its free points line, and the two have to agree or the card and the counter would
    // refer to different points.
    card->m_experienceType = weapon ? game::ExperienceType::Object : game::ExperienceType::Bot;
    card->m_tweenAnimation = Ref<ui::TweenAnimation>(root.AddComponent<ui::TweenAnimation>());
    root.AddComponent<ui::ListViewItem>();

    // Sprite, name and level start out empty; the card component gets references to them so that
    // they can be filled in for the item shown.
    ui::Image* icon = art::MakeImage(&root, "Icon", nullptr, Color::white());
    art::Layout(icon->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {84, 84});
    icon->preserveAspect = true;
    // Decoration opts out of raycasts, here and below, so the pointer hits the card's background,
    // which belongs to the button.
    icon->raycastTarget = false;
    card->m_icon = Ref<ui::Image>(icon);
    ui::Text* name = Label(&root, "Name", "", 22, Color::white(), {0, 1}, {1, 1}, {0, -108}, {-16, 26},
                           ui::TextAnchor::MiddleCenter);
    card->m_nameLabel = Ref<ui::Text>(name);
    ui::Text* level = Label(&root, "LevelTag", "", 17, Color(1.f, 1.f, 1.f, 0.85f), {1, 1}, {1, 1}, {-30, -14},
                            {56, 22}, ui::TextAnchor::MiddleRight);
    card->m_levelLabel = Ref<ui::Text>(level);

    // A weapon has two stat rows, DMG and RATE; a skin has just HP, so the loop stops before the
    // second caption.
    const char* captions[2] = {weapon ? "DMG" : "HP", "RATE"};
    for (int i = 0; i < (weapon ? 2 : 1); ++i) {
        // Height of the row's middle above the card's bottom edge: 46 for the first row, 20 for
        // the second.
        float y = 46.f - 26.f * i;
        // Light like the value beside it: the grey caption vanished on the orange of the equipped card.
        Label(&root, std::string("Caption") + std::to_string(i), captions[i], 16, Color(1.f, 1.f, 1.f, 0.8f), {0, 0},
              {0, 0}, {34, y}, {50, 20}, ui::TextAnchor::MiddleLeft);
        ui::Image* track =
            art::MakeImage(&root, "Bar" + std::to_string(i), art::sprite("UISprite"), Color(0.08f, 0.09f, 0.12f, 1));
        // The pivot is on the left edge, so the bar runs from 60 to 140. The caption ends at 59
        // and the value box runs from 140 to 192, which leaves no room to widen one part without
        // moving another.
        art::Layout(track->gameObject(), {0, 0}, {0, 0}, {0, 0.5f}, {60, y}, {80, 10});
        track->raycastTarget = false;
        ui::Image* fill = art::MakeImage(track->gameObject(), "Fill", art::sprite("UISprite"), kAccent);
        fill->rectTransform()->Stretch();
        fill->raycastTarget = false;
        auto* slider = track->gameObject()->AddComponent<ui::Slider>();
        // The slider is used as a gauge: it displays a stat and must not be dragged by the player.
        slider->interactable = false;
        slider->fillRect = Ref<ui::RectTransform>(fill->rectTransform());
        ui::Text* value = Label(&root, "Stat" + std::to_string(i), "?", 18, Color::white(), {1, 0}, {1, 0}, {-30, y},
                                {52, 22}, ui::TextAnchor::MiddleRight);
        // Pushed in row order, so entry 0 is DMG or HP and entry 1, on weapon cards, is RATE. Each
        // entry pairs the number with its bar.
        card->m_dataLabels.push_back({Ref<ui::Text>(value), Ref<ui::Slider>(slider)});
    }

    // Locked: a shade over the icon with a padlock and a question mark.
    GameObject* lock = art::Child(&root, "Lock");
    // Same rectangle as the icon, and added after it, so the lock face covers the picture exactly
    // and is drawn on top.
    art::Layout(lock, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {84, 84});
    ui::Image* shade = art::MakeImage(lock, "Shade", art::sprite("UISprite"), Color(0, 0, 0, 0.55f));
    shade->rectTransform()->Stretch();
    shade->raycastTarget = false;
    // The ring spans -5 to 29 around the centre and the body -27 to 7. The body is added later and
    // hides the ring's lower 12 units, which makes the ring read as a shackle.
    ui::Image* shackle = art::MakeImage(lock, "Shackle", art::sprite("Ring"), Color(0.85f, 0.85f, 0.9f));
    art::Layout(shackle->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {34, 34});
    shackle->raycastTarget = false;
    ui::Image* body = art::MakeImage(lock, "Padlock", art::sprite("UISprite"), Color(0.85f, 0.85f, 0.9f));
    art::Layout(body->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {46, 34});
    body->raycastTarget = false;
    Label(body->gameObject(), "Mark", "?", 26, Color(0.1f, 0.1f, 0.12f), {0, 0}, {1, 1}, {0, 0}, {0, 0},
          ui::TextAnchor::MiddleCenter);
    // The whole lock face hangs under one object, so it can be shown or hidden in one go.
    card->m_lockPanel = Ref<GameObject>(lock);
}

// Both prefabs are made once, on the first call, and held by static pointers, so the raw pointer
// handed to a grid stays valid until the program shuts down. They share one template name and
// differ in the build function alone.
const Prefab* CardPrefab(bool weapon) {
    static const std::shared_ptr<Prefab> skinCard =
        std::make_shared<Prefab>(game::EquipableView::kCardTemplate, [](GameObject& go) { BuildCard(go, false); });
    static const std::shared_ptr<Prefab> weaponCard =
        std::make_shared<Prefab>(game::EquipableView::kCardTemplate, [](GameObject& go) { BuildCard(go, true); });
    return weapon ? weaponCard.get() : skinCard.get();
}

// The single anchor serves as both minimum and maximum, so the button keeps the given size
// whatever the size of its parent. The font size is applied afterwards to the text found inside
// the button.
ui::Button* MenuButton(GameObject* parent, const std::string& name, const std::string& label, const Color& color,
                       Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size, int fontSize = 26) {
    ui::Button* button = art::MakeButton(parent, name, label, color);
    art::Layout(button->gameObject(), anchor, anchor, pivot, position, size);
    if (auto* text = button->GetComponentInChildren<ui::Text>()) text->fontSize = fontSize;
    return button;
}

// Makes a view that fills the canvas. The object's name matters: the navigator's routes and first
// view in BuildStoreScreens use the same strings.
ui::UIView* View(GameObject* canvas, const std::string& name) {
    GameObject* go = art::Child(canvas, name);
    go->GetComponent<ui::RectTransform>()->Stretch();
    auto* view = go->AddComponent<ui::UIView>();
    view->transitionSeconds = 0.2f;
    return view;
}

// A store screen: heading, free points, class tabs, the grid and Back.
game::EquipableView* BuildScreen(ui::UIView* view, const std::string& heading, game::ItemType* type, bool weapon) {
    GameObject* root = view->gameObject();
    ui::Image* panel = art::MakeImage(root, "Panel", art::sprite("UISprite"), kPanel);
    // Anchored to the left edge and stretched vertically: x runs from 40 to 740, and the height is
    // the parent's less 60, so 660 on a 720 unit canvas with 30 free above and below.
    art::Layout(panel->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {700, -60});
    GameObject* p = panel->gameObject();
    // Back, then the heading beside it; the free points, the tabs and the grid under them. Everything
    // tapped is a finger high (art::kTouchTarget).
    Label(p, "Heading", heading, 40, kAccent, {0, 1}, {0, 1}, {360, -58}, {320, 50}, ui::TextAnchor::MiddleLeft);
    // Centred 124 under the panel's top and 26 high, it covers 111 to 137 and ends just above the
    // tabs, which start at 144.
    ui::Text* points =
        Label(p, "FreePoints", "", 20, kAccent, {0, 1}, {1, 1}, {0, -124}, {-48, 26}, ui::TextAnchor::MiddleLeft);
    auto* counter = points->gameObject()->AddComponent<FreePointsLabel>();
    counter->type = weapon ? game::ExperienceType::Object : game::ExperienceType::Bot;
    counter->itemType = type;
    counter->levelName = weapon ? "weapon level" : "skin level";
    counter->label = Ref<ui::Text>(points);

    // Added before the tabs because each tab's filter keeps a reference to the screen, and the
    // screen in turn lists the filters.
    auto* screen = root->AddComponent<game::EquipableView>();
    screen->m_type = type;

    const std::pair<const char*, game::ItemClass> tabs[] = {
        {"SUPER", game::ItemClass::Super}, {"MEGA", game::ItemClass::Mega}, {"LEGEND", game::ItemClass::Legend}};
    for (int i = 0; i < 3; ++i) {
        // Tabs are 140 wide at steps of 150, starting at 24, 174 and 324. The last one ends at
        // 464, well inside the panel's 700.
        ui::Button* tab = MenuButton(p, std::string("Tab") + tabs[i].first, tabs[i].first, Color(0.16f, 0.18f, 0.24f),
                                     {0, 1}, {0, 1}, {24.f + 150.f * i, -144}, {140, art::kTouchTarget}, 22);
        ui::Image* underline = art::MakeImage(tab->gameObject(), "Underline", art::sprite("Square"), kAccent);
        art::Layout(underline->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-12, 4});
        underline->raycastTarget = false;
        auto* filter = tab->gameObject()->AddComponent<game::EquipableFilterButton>();
        filter->m_equipableView = Ref<game::EquipableView>(screen);
        filter->m_level = tabs[i].second;
        // The filter's background is the thin underline, not the button's own image, so the marker
        // of the chosen tab is a line under its name.
        filter->m_background = Ref<ui::Image>(underline);
        filter->m_label = Ref<ui::Text>(tab->GetComponentInChildren<ui::Text>());
        filter->m_labelColorActive = kAccent;
        filter->m_labelColorDeactive = Color(0.75f, 0.78f, 0.85f);
        screen->m_filters.push_back(Ref<game::EquipableFilterButton>(filter));
    }

    // The offsets on the grid follow from its two margins: the height shrinks by 250 + 20 = 270,
    // and the centre moves by (20 - 250) / 2 = -115. Change a margin and both numbers have to
    // change.
    GameObject* gridObject = art::Child(p, "Grid");
    // From 250 under the panel's top to 20 above its bottom.
    art::Layout(gridObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -115}, {-48, -270});
    auto* grid = gridObject->AddComponent<ui::GridView>();
    // Three cards and two gaps take 3 * 196 + 2 * 14 = 616 units of the 652 the grid is wide; a
    // fourth column would not fit.
    grid->columnCount = 3;
    grid->itemSize = {196, 200};
    grid->spacing = {14, 14};
    grid->padding = 4;
    grid->itemPrefabs = {CardPrefab(weapon)};
    screen->m_gridView = Ref<ui::GridView>(grid);

    ui::Button* back = MenuButton(p, "BackButton", "< Back", Color(0.3f, 0.33f, 0.4f), {0, 1}, {0, 1}, {24, -16},
                                  {160, art::kTouchTarget}, 24);
    // Back sends an event and holds no reference to the navigator, which is added only after the
    // screens exist.
    back->onClick.AddListener([] { ui::UIMessenger::Send(ui::UIViewNavigator::kBackEvent); });
    return screen;
}

// One way into a store screen: the current item's icon and the screen's name.
ui::Button* StoreEntry(GameObject* parent, const std::string& name, const std::string& label, const char* eventName,
                       const char* iconEvent, game::ItemType* type, Vector2 position) {
    // The button's built-in text is left empty, since the icon takes the left side and a separate
    // label is laid out beside it.
    ui::Button* button = MenuButton(parent, name, "", Color(0.16f, 0.18f, 0.24f), {0, 0}, {0, 0}, position, {200, 96});
    ui::Image* icon = art::MakeImage(button->gameObject(), "CurrentIcon", nullptr, Color::white());
    art::Layout(icon->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {76, 76});
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    auto* setter = icon->gameObject()->AddComponent<game::ItemSpriteSetter>();
    setter->m_type = type;
    setter->m_graphic = Ref<ui::Image>(icon);
    auto* binder = icon->gameObject()->AddComponent<game::DataValueBinder>();
    binder->m_type = game::DataValueBinder::Type::Sprite;
    // Each entry brings its own event: the skins entry passes ON_CHANGE_SKIN_COLLECTION and the
    // weapons entry ON_CHANGE_WEAPON.
    binder->m_eventName = iconEvent;
    // Shifted by 44 and narrowed by 88, the label covers 88 to 200 of the button, just right of
    // the icon, which ends at 86.
    Label(button->gameObject(), "Label", label, 22, Color::white(), {0, 0}, {1, 1}, {44, 0}, {-88, 0},
          ui::TextAnchor::MiddleCenter);
    // The listener outlives this call, so it captures its own string instead of the caller's
    // pointer.
    std::string event = eventName;
    button->onClick.AddListener([event] { ui::UIMessenger::Send(event); });
    return button;
}

void BuildMainView(ui::UIView* view, game::EquipableView* skins, game::EquipableView* weapons, game::ItemType* skinType,
                   game::ItemType* weaponType) {
    GameObject* root = view->gameObject();
    // The store manager sits on the main view's object and refers to all three views, which is why
    // the skins and weapons screens are passed in ready-made.
    auto* store = root->AddComponent<game::StoreManager>();
    store->m_mainView = Ref<ui::UIView>(view);
    store->m_skinsView = Ref<game::EquipableView>(skins);
    store->m_weaponsView = Ref<game::EquipableView>(weapons);

    // From the top: the title (under the corner buttons), the name, the bars; from the bottom: Play and
    // the store's two ways in. They meet on the 720 units of a phone held sideways.
    ui::Text* title = Label(root, "Title", "TOP-DOWN SHOOTER", 72, kAccent, {0, 1}, {0, 1}, {480, -128}, {800, 100},
                            ui::TextAnchor::MiddleLeft);
    auto* shadow = title->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.6f);
    shadow->effectDistance = {3, -3};
    ui::Text* tagline =
        Label(root, "Tagline", "Run, jump, dash and fly. Outlast the bots.", 24, Color(0.8f, 0.83f, 0.9f), {0, 1},
              {0, 1}, {484, -170}, {800, 32}, ui::TextAnchor::MiddleLeft);
    (void)tagline;

    // The name field.
    Label(root, "NameCaption", "NAME", 18, kMuted, {0, 1}, {0, 1}, {134, -196}, {100, 20}, ui::TextAnchor::MiddleLeft);
    ui::Image* fieldBack =
        art::MakeImage(root, "NameField", art::sprite("UISprite"), Color(0.12f, 0.13f, 0.18f, 0.95f));
    art::Layout(fieldBack->gameObject(), {0, 1}, {0, 1}, {0, 1}, {84, -208}, {360, art::kTouchTarget});
    ui::Text* fieldText = Label(fieldBack->gameObject(), "Text", "", 24, Color::white(), {0, 0}, {1, 1}, {0, 0},
                                {-24, 0}, ui::TextAnchor::MiddleLeft);
    auto* field = fieldBack->gameObject()->AddComponent<ui::InputField>();
    field->textComponent = Ref<ui::Text>(fieldText);
    field->targetGraphic = Ref<ui::Graphic>(fieldBack);
    // Names are held to 16 characters as they are typed.
    field->characterLimit = 16;
    auto* nameInput = fieldBack->gameObject()->AddComponent<game::PlayerNameInput>();
    nameInput->m_input = Ref<ui::InputField>(field);
    // The listener holds a Ref, not a raw pointer, and checks it when editing ends, so it does
    // nothing if the component can no longer be reached.
    Ref<game::PlayerNameInput> nameRef(nameInput);
    field->onEndEdit.AddListener([nameRef](const std::string& text) {
        if (auto* input = nameRef.get()) input->ChangeName(text);
    });

    // The three experience bars. Weapon and skin levels each bring a point to spend in their screen;
    // the account's points open nothing, so its caption says what the account level itself does
    // (the bots' skins and the places where the player enters the arena follow it).
    struct Bar {
        const char* name;
        const char* caption;
        game::ExperienceType type;
        Color color;
    };
    const Bar bars[] = {
        {"AccountExp", "ACCOUNT LEVEL  (rivals, spawns)", game::ExperienceType::Account, kAccent},
        {"ObjectExp", "WEAPON LEVEL  (break objects)", game::ExperienceType::Object, Color(0.35f, 0.75f, 1.f)},
        {"BotExp", "SKIN LEVEL  (beat bots)", game::ExperienceType::Bot, Color(0.45f, 0.9f, 0.45f)}};
    for (int i = 0; i < 3; ++i) {
        // The bars' tops are 302, 358 and 414 under the view's top, and the last one ends at 464.
        // On 720 units the store buttons reach up to 498, so 34 units remain; a fourth bar at the
        // same step would overlap them.
        game::ExperienceSlider* bar =
            MakeExperienceBar(root, bars[i].name, bars[i].caption, bars[i].type, true, bars[i].color);
        art::Layout(bar->gameObject(), {0, 1}, {0, 1}, {0, 1}, {84, -302.f - 56.f * i}, {360, 50});
    }

    // The two entries cover 84 to 284 and 300 to 500. Play, below them, is 416 wide to match that
    // span and ends 14 units under them.
    StoreEntry(root, "SkinsButton", "SKINS", "GoToSkins", game::EVENTS::ON_CHANGE_SKIN_COLLECTION, skinType, {84, 126});
    StoreEntry(root, "WeaponsButton", "WEAPONS", "GoToWeapons", game::EVENTS::ON_CHANGE_WEAPON, weaponType, {300, 126});

    ui::Button* play =
        MenuButton(root, "PlayButton", "Play", Color(0.93f, 0.45f, 0.13f), {0, 0}, {0, 0}, {84, 28}, {416, 84}, 34);
    play->onClick.AddListener([] { ui::UIMessenger::Send("LoadGameScene"); });

    // The wording is picked once, while the menu is being built, from the touch setting at that
    // moment.
    const char* hintText =
        TopDownShooter::TouchControlsSetting::Enabled()
            ? "Tap to choose   |   Every control of the arena: Help, top right"
            : "Arrows move   Enter select   Esc back   |   Every control of the arena: Help, top right";
    // Stretched along the bottom edge and 168 narrower than the view, which leaves 84 free on
    // either side.
    ui::Text* hint =
        Label(root, "Controls", hintText, 18, kMuted, {0, 0}, {1, 0}, {0, 12}, {-168, 24}, ui::TextAnchor::MiddleRight);
    hint->fontStyle = ui::FontStyle::Normal;
}

}  // namespace

void BuildStoreScreens(GameObject* canvas) {
    std::shared_ptr<game::Database> db = game::Database::LoadDefault();
    // The type of the default item stands for the whole category. If the database or the default
    // is missing the type is null, and the screens are still built with it.
    game::ItemType* skinType = db && db->DefaultSkin ? db->DefaultSkin->GetItemType() : nullptr;
    game::ItemType* weaponType = db && db->DefaultWeapon ? db->DefaultWeapon->GetItemType() : nullptr;
    // Components are added first and given their references afterwards. Holding Awake back until
    // EndDeferredAwake lets them wake with their fields set, so the two calls must stay paired
    // around all the building.
    Runtime::Get().BeginDeferredAwake();
    ui::UIView* main = View(canvas, "MainView");
    main->startVisible = true;
    ui::UIView* skinsView = View(canvas, "SkinsView");
    ui::UIView* weaponsView = View(canvas, "WeaponsView");
    // These come before BuildMainView, which needs both pointers.
    game::EquipableView* skins = BuildScreen(skinsView, "SKINS", skinType, false);
    game::EquipableView* weapons = BuildScreen(weaponsView, "WEAPONS", weaponType, true);
    BuildMainView(main, skins, weapons, skinType, weaponType);

    auto* nav = canvas->AddComponent<ui::UIViewNavigator>();
    nav->views = {Ref<ui::UIView>(main), Ref<ui::UIView>(skinsView), Ref<ui::UIView>(weaponsView)};
    // Each route pairs the event a StoreEntry button sends with the name given to View above.
    // Rename either one and its counterpart here must follow, or the button leads nowhere.
    nav->routes = {{"GoToSkins", "SkinsView"}, {"GoToWeapons", "WeaponsView"}};
    nav->firstView = "MainView";
    auto* focus = canvas->AddComponent<ui::UIFocusNavigator>();
    focus->viewNavigator = Ref<ui::UIViewNavigator>(nav);
    focus->focusFrame = Ref<GameObject>(overlay::FocusFrame(canvas));
    Runtime::Get().EndDeferredAwake();
}

}  // namespace content
