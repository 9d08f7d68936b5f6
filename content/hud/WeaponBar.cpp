/*
 * Builds the weapon widgets of the match HUD and leaves their live content to the components it
 * attaches. BuildWeaponBar puts one ShowPlayerWeapons on the bar and fills its references: the two
 * pocket counts first, then a WeaponButton per slot, each of which points back to it. The message
 * line hangs on the canvas beside the bar, not inside it. AddWeaponInHandLabels shares only the
 * label helper and the caption colour; its texts are bound by event name and need no bar.
 */
#include "content/hud/WeaponBar.h"

#include <string>

#include "content/hud/HudToast.h"
#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/character/HudButton.h"
#include "game/character/TouchControlsSetting.h"
#include "game/combat/ShowPlayerWeapons.h"
#include "game/combat/WeaponButton.h"
#include "game/core/DataValueBinder.h"
#include "game/core/EVENTS.h"

namespace content {

using namespace engine;
using game::DataValueBinder;
using TopDownShooter::HudButton;
using TopDownShooter::ShowPlayerWeapons;
using TopDownShooter::WeaponButton;

namespace {

constexpr int kSlots = 9;  // one per number key
// Nine slots in three columns make three rows. BuildToast has that row count written in as 3.f, so
// a change to either number must be carried there to keep the message line just above the top row.
constexpr int kColumns = 3;
// A slot is a finger high with the touch controls (a tap takes its weapon), lower on the desktop.
Vector2 SlotSize() { return {112, TopDownShooter::TouchControlsSetting::ForMatch() ? art::kTouchTarget : 58.f}; }
constexpr float kGap = 6.f;
const Vector2 kTopRowInset{8.f, 3.f};
constexpr float kBarLeft = 296.f;  // right of the touch movement stick
const Color kPlate(0.05f, 0.06f, 0.08f, 0.7f);
const Color kCaption(0.75f, 0.8f, 0.88f, 1.f);

// The anchors are fractions of the parent's box, and with sizeDelta at zero they alone set the
// label's size, so it follows the parent at either slot height. A caller that wants a margin sets
// a negative sizeDelta afterwards.
ui::Text* Label(GameObject* parent, const char* name, const std::string& text, int size, Vector2 anchorMin,
                Vector2 anchorMax, ui::TextAnchor alignment, bool bold = true) {
    ui::Text* label = art::MakeText(parent, name, text, size, Color::white(), bold);
    label->rectTransform()->SetAnchors(anchorMin, anchorMax);
    label->rectTransform()->sizeDelta = {0, 0};
    label->alignment = alignment;
    return label;
}

// Slots fill from the bottom row up, left to right. The 1 + skips the first column, whose bottom
// cell holds the pockets. On the desktop slot 4 is column 1, row 1: x = 296 + 118 * 2 = 532 and y
// = 16 + 64 = 80.
WeaponButton* MakeSlot(GameObject* bar, ShowPlayerWeapons* show, int slot) {
    // Read while building, so a later change of the setting does not resize the slot. BuildPockets
    // and BuildToast ask again and must get the same answer to line up.
    const Vector2 kSlotSize = SlotSize();
    ui::Image* face =
        art::MakeImage(bar, "WeaponSlot" + std::to_string(slot + 1), art::sprite("UISprite"), Color::white());
    const float x = kBarLeft + (kSlotSize.x + kGap) * static_cast<float>(1 + slot % kColumns);
    const float y = 16.f + (kSlotSize.y + kGap) * static_cast<float>(slot / kColumns);
    art::Layout(face->gameObject(), {0, 0}, {0, 0}, {0, 0}, {x, y}, kSlotSize);
    // The button's own image turns green with the weapon in hand; a dark inlay keeps the labels readable.
    ui::Image* inlay = art::MakeImage(face->gameObject(), "Inlay", art::sprite("UISprite"), kPlate);
    inlay->rectTransform()->Stretch(3.f);
    // The inlay covers nearly the whole face, so it lets the pointer through to the face, which
    // carries the HudButton.
    inlay->raycastTarget = false;
    GameObject* in = inlay->gameObject();
    auto* button = engine::AddComponent<WeaponButton>(face->gameObject());
    // The key and the name sit in the top corners: inset far enough that the inlay's rounded corners
    // and the slot's frame do not cut their first and last letters.
    ui::Text* key = Label(in, "Key", "", 17, {0, 0.5f}, {0.3f, 1}, ui::TextAnchor::UpperLeft);
    // On stretched anchors a negative sizeDelta shrinks the box, here by 16 in width and 6 in
    // height.
    key->rectTransform()->sizeDelta = {-2.f * kTopRowInset.x, -2.f * kTopRowInset.y};
    button->InputNumberText = Ref<ui::Text>(key);
    ui::Text* name = Label(in, "Name", "", 17, {0.2f, 0.5f}, {1, 1}, ui::TextAnchor::UpperRight);
    name->rectTransform()->sizeDelta = {-2.f * kTopRowInset.x, -2.f * kTopRowInset.y};
    // A long weapon name shrinks rather than running into the frame.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 12;
    name->resizeTextMaxSize = 17;
    button->WeaponName = Ref<ui::Text>(name);
    ui::Text* rounds = Label(in, "Rounds", "", 22, {0.4f, 0.02f}, {0.97f, 0.55f}, ui::TextAnchor::MiddleRight);
    // "Reload" shrinks to fit where a count of rounds fits at full size.
    rounds->resizeTextForBestFit = true;
    rounds->resizeTextMinSize = 12;
    rounds->resizeTextMaxSize = 22;
    button->WeaponCurrentBullets = Ref<ui::Text>(rounds);
    ui::Image* icon = art::MakeImage(in, "Icon", nullptr, Color::white());
    icon->rectTransform()->SetAnchors({0.04f, 0.06f}, {0.38f, 0.52f});
    icon->rectTransform()->sizeDelta = {0, 0};
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    button->WeaponIcon = Ref<ui::Image>(icon);
    button->ShowPlayerWeaponsComponent = Ref<ShowPlayerWeapons>(show);
    // A click or a tap on the slot takes its weapon.
    engine::AddComponent<HudButton>(face->gameObject())->onPress.AddListener([button] {
        // The captured raw pointer relies on the button and this listener's HudButton sharing one
        // object, so that they are destroyed together.
        button->ChangeWeaponToThis();
    });
    engine::SetActive(face->gameObject(), false);
    return button;
}

// Spare rounds of both pockets, left of the slots.
void BuildPockets(GameObject* bar, ShowPlayerWeapons* show) {
    const Vector2 kSlotSize = SlotSize();
    ui::Image* plate = art::MakeImage(bar, "Pockets", art::sprite("UISprite"), kPlate);
    art::Layout(plate->gameObject(), {0, 0}, {0, 0}, {0, 0}, {kBarLeft, 16.f}, kSlotSize);
    plate->raycastTarget = false;
    GameObject* p = plate->gameObject();
    struct Row {
        const char* caption;
        const char* name;
        float bottom;
    };
    ui::Text* values[2] = {};
    int i = 0;
    for (const Row& row : {Row{"ROUNDS", "LightPocket", 0.5f}, Row{"HEAVY", "HeavyPocket", 0.02f}}) {
        ui::Text* caption = Label(p, row.caption, row.caption, 16, {0.06f, row.bottom}, {0.6f, row.bottom + 0.48f},
                                  ui::TextAnchor::MiddleLeft, false);
        caption->color = kCaption;
        // The order of the rows is the wiring: values[0] becomes the light count in PlayerBullet1
        // and values[1] the heavy one in PlayerBullet2, so reordering the list would swap them.
        values[i++] =
            Label(p, row.name, "0", 20, {0.5f, row.bottom}, {0.94f, row.bottom + 0.48f}, ui::TextAnchor::MiddleRight);
    }
    show->PlayerBullet1 = Ref<ui::Text>(values[0]);
    show->PlayerBullet2 = Ref<ui::Text>(values[1]);
}

void BuildToast(GameObject* canvas) {
    GameObject* holder = art::Child(canvas, "WeaponMessage");
    // Over the three rows of slots.
    art::Layout(holder, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16.f + 3.f * (SlotSize().y + kGap) + 12.f}, {760, 44});
    ui::Image* plate = art::MakeImage(holder, "Plate", art::sprite("UISprite"), kPlate);
    plate->rectTransform()->Stretch();
    plate->raycastTarget = false;
    ui::Text* text = Label(plate->gameObject(), "Text", "", 20, {0, 0}, {1, 1}, ui::TextAnchor::MiddleCenter);
    engine::AddComponent<ui::Shadow>(text->gameObject());
    // The component sits on the holder rather than on the plate, so switching the plate off does
    // not switch off the toast itself.
    auto* toast = engine::AddComponent<HudToast>(holder);
    toast->plate = Ref<GameObject>(plate->gameObject());
    toast->Label = Ref<ui::Text>(text);
}

}  // namespace

void BuildWeaponBar(GameObject* canvas) {
    GameObject* bar = art::Child(canvas, "WeaponBar");
    art::Layout(bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* show = engine::AddComponent<ShowPlayerWeapons>(bar);
    BuildPockets(bar, show);
    // Added in slot order, so an index in CurrentWeaponsButtons is the slot number: index 0 is
    // WeaponSlot1, at the lower left.
    for (int slot = 0; slot < kSlots; ++slot) show->CurrentWeaponsButtons.emplace_back(MakeSlot(bar, show, slot));
    BuildToast(canvas);
}

void AddWeaponInHandLabels(GameObject* weaponPanel) {
    ui::Text* name =
        Label(weaponPanel, "WeaponName", "", 18, {0.05f, 0.72f}, {0.95f, 0.98f}, ui::TextAnchor::MiddleRight);
    // The binder goes on the text's own object and gets its value type along with the event name:
    // a string here, an integer for the spare rounds.
    auto* nameBinder = engine::AddComponent<DataValueBinder>(name->gameObject());
    nameBinder->m_type = DataValueBinder::Type::String;
    nameBinder->m_eventName = game::EVENTS::PLAYER_WEAPON_NAME;
    ui::Text* caption = Label(weaponPanel, "SpareCaption", "SPARE", 15, {0.4f, 0.02f}, {0.7f, 0.26f},
                              ui::TextAnchor::MiddleLeft, false);
    caption->color = kCaption;
    ui::Text* pocket = Label(weaponPanel, "Spare", "-", 18, {0.6f, 0.02f}, {0.95f, 0.26f}, ui::TextAnchor::MiddleRight);
    auto* pocketBinder = engine::AddComponent<DataValueBinder>(pocket->gameObject());
    pocketBinder->m_type = DataValueBinder::Type::Integer;
    pocketBinder->m_eventName = game::EVENTS::PLAYER_WEAPON_POCKET;
}

}  // namespace content
