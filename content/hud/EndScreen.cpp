#include "content/hud/EndScreen.h"

#include "content/hud/EndScreenVisibility.h"
#include "content/hud/KilledByLabel.h"
#include "content/hud/OverlayWidgets.h"
#include "content/hud/RankingNavigator.h"
#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFocusNavigator.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/match/EndGameView.h"
#include "game/match/RankingElement.h"
#include "game/match/ScoreManager.h"

namespace content {

using namespace engine;

namespace {

// Column bands of a ranking row and of the header: rank, name, objects, bots.
struct Column {
    // Left and right bounds as fractions of the parent's width. At a width of 620 the name column
    // runs from about 87 to 360.
    float from, to;
    ui::TextAnchor alignment;
};
const Column kColumns[] = {{0.02f, 0.12f, ui::TextAnchor::MiddleCenter},
                           {0.14f, 0.58f, ui::TextAnchor::MiddleLeft},
                           {0.58f, 0.79f, ui::TextAnchor::MiddleCenter},
                           {0.79f, 0.98f, ui::TextAnchor::MiddleCenter}};

ui::Text* ColumnText(GameObject* parent, const char* name, const std::string& text, int column, int size, bool bold,
                     const Color& color = Color::white()) {
    ui::Text* t = art::MakeText(parent, name, text, size, color, bold);
    t->rectTransform()->SetAnchors({kColumns[column].from, 0}, {kColumns[column].to, 1});
    // Zero size beyond the anchors makes the text fill its band exactly at any row width.
    t->rectTransform()->sizeDelta = {0, 0};
    t->alignment = kColumns[column].alignment;
    return t;
}

}  // namespace

// The static runs the registration once, on the first call. Callers may keep the address, as the
// list does, because the registry holds the prefab.
const Prefab& RankingRowTemplate() {
    static Prefab* row = [] {
        auto prefab = std::make_shared<Prefab>(game::EndGameView::kRowTemplate, [](GameObject& root) {
            root.AddComponent<ui::RectTransform>()->sizeDelta = {0, 44};
            auto* bg = root.AddComponent<ui::Image>();
            bg->sprite = art::sprite("UISprite");
            bg->type = ui::ImageType::Sliced;
            bg->raycastTarget = true;  // the wheel and a drag over a row reach the list
            auto* element = root.AddComponent<game::RankingElement>();
            element->m_bgImage = Ref<ui::Image>(bg);
            element->m_color_1 = Color(0.16f, 0.18f, 0.23f, 0.95f);
            element->m_color_2 = Color(0.21f, 0.23f, 0.29f, 0.95f);
            element->m_playerColor = Color(0.86f, 0.56f, 0.12f, 0.95f);
            // The column numbers must agree with those of the header in BuildEndScreen, or figures
            // would stand under the wrong caption. The texts start empty and are filled through
            // these references.
            element->m_numberLabel = Ref<ui::Text>(ColumnText(&root, "Rank", "", 0, 22, true));
            element->m_nameLabel = Ref<ui::Text>(ColumnText(&root, "Name", "", 1, 22, true));
            element->m_objectBonusLabel = Ref<ui::Text>(ColumnText(&root, "ObjectBonus", "", 2, 22, false));
            element->m_botBonusLabel = Ref<ui::Text>(ColumnText(&root, "BotBonus", "", 3, 22, false));
        });
        return AssetRegistry::Register<Prefab>(std::string("HUD/") + game::EndGameView::kRowTemplate, prefab);
    }();
    return *row;
}

void BuildEndScreen() {
    art::EnsureAssets();
    Runtime::Get().BeginDeferredAwake();
    GameObject* root = GameObject::Create("EndScreen");
    ui::Canvas* canvas = art::MakeOverlayCanvas(root, 30);
    root->AddComponent<EndScreenVisibility>()->canvas = Ref<ui::Canvas>(canvas);
    // The match's experience table that the ranking is read from.
    root->AddComponent<game::ScoreManager>();

    ui::Image* dim = art::MakeImage(root, "Dim", nullptr, Color(0, 0, 0, 0.6f));
    dim->rectTransform()->Stretch();
    ui::Image* panel = art::MakeImage(root, "Panel", art::sprite("UISprite"), Color(0.08f, 0.09f, 0.12f, 0.96f));
    art::Layout(panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {660, 640});

    // The title on the left of its line, how the match ended on the right.
    ui::Text* title = art::MakeText(panel->gameObject(), "Title", "MATCH OVER", 36, Color::white(), true);
    art::Layout(title->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {24, -14}, {-48, 48});
    title->alignment = ui::TextAnchor::MiddleLeft;
    ui::Text* rank = art::MakeText(panel->gameObject(), "PlayerRank", "", 26, Color(1.f, 0.75f, 0.3f, 1.f), true);
    art::Layout(rank->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -62}, {0, 34});
    // "Killed by NAME at M:SS" or "Survived to the end" in the right corner of the title line.
    ui::Text* killedBy = art::MakeText(panel->gameObject(), "KilledBy", "", 22, Color(0.95f, 0.45f, 0.35f, 1.f), true);
    art::Layout(killedBy->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {-24, -24}, {0, 28});
    killedBy->alignment = ui::TextAnchor::MiddleRight;
    root->AddComponent<KilledByLabel>()->label = Ref<ui::Text>(killedBy);

    GameObject* header = art::Child(panel->gameObject(), "Header");
    art::Layout(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-40, 30});
    const Color caption(0.75f, 0.8f, 0.88f, 1.f);
    ColumnText(header, "Rank", "#", 0, 18, false, caption);
    ColumnText(header, "Name", "NAME", 1, 18, false, caption);
    ColumnText(header, "Objects", "OBJECTS", 2, 18, false, caption);
    ColumnText(header, "Bots", "BOTS", 3, 18, false, caption);

    // The list fills the middle: 130 above it, 150 below for the pinned row and the buttons.
    GameObject* list = art::Child(panel->gameObject(), "Ranking");
    auto* listRect = list->GetComponent<ui::RectTransform>();
    listRect->anchorMin = {0, 0};
    listRect->anchorMax = {1, 1};
    listRect->sizeDelta = {-40, -280};
    listRect->anchoredPosition = {0, 10};
    // An invisible backing so the wheel and a drag between the rows reach the list too.
    list->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0);
    auto* view = list->AddComponent<ui::ListView>();
    view->itemPrefabs = {&RankingRowTemplate()};
    view->itemSize = {0, 44};
    view->spacing = {0, 4};
    auto* ranking = list->AddComponent<game::EndGameView>();
    ranking->listView = Ref<ui::ListView>(view);

    // The player's own row, under the list while the list is scrolled away from it.
    GameObject* pinned = Instantiate(RankingRowTemplate(), panel->gameObject()->transform());
    pinned->SetName("PlayerRow");
    art::Layout(pinned, {0, 0}, {1, 0}, {0.5f, 0}, {0, 106}, {-40, 44});
    auto* navigator = list->AddComponent<RankingNavigator>();
    navigator->listView = Ref<ui::ListView>(view);
    navigator->endGameView = Ref<game::EndGameView>(ranking);
    navigator->rankLabel = Ref<ui::Text>(rank);
    navigator->pinnedRow = Ref<game::RankingElement>(pinned->GetComponent<game::RankingElement>());

    ui::Button* again =
        art::MakeButton(panel->gameObject(), "PlayAgainButton", "PLAY AGAIN", Color(0.2f, 0.65f, 0.35f, 1));
    art::Layout(again->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-120, 14}, {220, art::kTouchTarget});
    again->onClick.AddListener([] { ui::UIMessenger::Send(game::EVENTS::LoadGameScene); });
    ui::Button* menu = art::MakeButton(panel->gameObject(), "MenuButton", "MENU", Color(0.2f, 0.45f, 0.85f, 1));
    art::Layout(menu->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {120, 14}, {220, art::kTouchTarget});
    menu->onClick.AddListener([] { ui::UIMessenger::Send(game::EVENTS::LoadMenuScene); });

    // Keys and pad: PLAY AGAIN has the focus as the screen comes up, so Enter
    // (or pad A) goes straight into the next match; Left/Right or Tab reach MENU.
    // Up and Down stay with the ranking's scrolling (no button above or below).
    auto* focus = root->AddComponent<ui::UIFocusNavigator>();
    focus->root = Ref<GameObject>(panel->gameObject());
    focus->focusFrame = Ref<GameObject>(overlay::FocusFrame(panel->gameObject()));
    focus->firstFocus = Ref<ui::Selectable>(again);
    focus->sendsBack = false;  // Escape pauses the match; there is nothing to go back to
    Runtime::Get().EndDeferredAwake();
}

}  // namespace content
