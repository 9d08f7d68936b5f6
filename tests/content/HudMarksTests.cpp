/*
 * Checks the marks that tell the player about the match: the health figure, the clock, the minimap
 * icons and the bots' name tags. Each test makes its own runtime, builds only the parts it needs,
 * steps a frame where layout or tracking has to catch up, and reads the resulting text, draw
 * order, icon position or size on screen. Expected positions and sizes are worked out from the
 * map's radius and the camera's projection.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/characters/PlayerCamera.h"
#include "content/combat/CharacterMarks.h"
#include "content/combat/ReadableOnScreen.h"
#include "content/combat/CombatContent.h"
#include "content/combat/Pickups.h"
#include "content/hud/MatchHud.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Minimap.h"
#include "engine/ui/MinimapMarker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraCinematicUI.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/MinMaxStruct.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// Searches every loaded scene and returns the first object with the name, so with duplicates the
// scene and object order decides. Callers must handle null.
GameObject* Named(const std::string& name) {
    for (Scene* scene : Runtime::Get().loadedScenes())
        for (GameObject* go : scene->objects())
            if (go->name() == name) return go;
    return nullptr;
}

// The health bar is named and carries the figure, rounded up while any health is left.
TEST(HudMarksTest, TheHealthBarShowsItsFigure) {
    TestRuntime rt;
    content::BuildMatchHud();
    rt.Step();
    GameObject* figure = Named("HealthFigure");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(Named("HEALTH"), nullptr) << "the bar's caption";
    // Besides rounding up, as 49.5 to 50 and 0.2 to 1, the figure stops at 0: damage beyond the
    // last point, here -12, still reads "0 / 100".
    const struct {
        float current, max;
        const char* shown;
    } table[] = {{100, 100, "100 / 100"},
                 {49.5f, 100, "50 / 100"},
                 {0.2f, 140, "1 / 140"},
                 {0, 100, "0 / 100"},
                 {-12, 100, "0 / 100"}};
    for (const auto& row : table) {
        // The struct takes minimum, maximum, then current. The text is read with no step in
        // between, so the event has to update it at once.
        game::EventHandler::ExecuteEvent(game::EVENTS::ON_CHANGE_PLAYER_HP_SLIDER,
                                         game::MinMaxStruct{0.f, row.max, row.current});
        EXPECT_EQ(figure->GetComponent<ui::Text>()->text, row.shown) << row.current;
    }
}

// The letterbox that closes after the player's death leaves the match clock in sight.
TEST(HudMarksTest, TheTimerDrawsOverTheLetterbox) {
    TestRuntime rt;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    content::RigPlayerCamera();
    content::BuildMatchHud();
    rt.Step();
    auto* bars = FindObjectOfType<game::CameraCinematicUI>();
    ASSERT_NE(bars, nullptr);
    GameObject* timer = Named("Timer");
    ASSERT_NE(timer, nullptr);
    // The draw order belongs to the canvas, so it is looked up from the timer's parents.
    auto* timerCanvas = timer->GetComponentInParent<ui::Canvas>();
    auto* barsCanvas = bars->GetComponent<ui::Canvas>();
    ASSERT_NE(timerCanvas, nullptr);
    ASSERT_NE(barsCanvas, nullptr);
    // Together with the last check this demands panel below bars below timer, so the timer cannot
    // share a canvas with the player panel.
    EXPECT_GT(timerCanvas->sortingOrder, barsCanvas->sortingOrder);
    // The rest of the HUD stays under the bars, as a cinematic moment wants.
    GameObject* panel = Named("PlayerPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->GetComponentInParent<ui::Canvas>()->sortingOrder, barsCanvas->sortingOrder);
}

// Each kind of ammunition shows on the minimap as a canister of its colour,
// pinned to the edge on its side when out of range, and goes when taken.
TEST(HudMarksTest, AmmunitionShowsOnTheMinimapEvenOutOfRange) {
    TestRuntime rt;
    content::RegisterCombatAssets();
    GameObject* mapObject = GameObject::Create("Minimap");
    // Half of 200 is 100 map units from centre to edge, and these stand for the 30 world units of
    // worldRadius, so one world unit is about 3.33 on the map.
    mapObject->AddComponent<ui::RectTransform>()->sizeDelta = {200, 200};
    auto* map = mapObject->AddComponent<ui::Minimap>();
    map->worldRadius = 30.f;
    // The target is left at its starting position, so the positions given to the canisters below
    // are also their offsets from it.
    map->SetTarget(GameObject::Create("Player")->transform());

    GameObject* light = Instantiate(*AssetRegistry::Find<Prefab>("ammo_light"));
    light->transform()->SetPosition({10, 0, 0});
    GameObject* heavy = Instantiate(*AssetRegistry::Find<Prefab>("ammo_heavy"));
    heavy->transform()->SetPosition({-300, 0, 0});
    rt.Step();
    ui::Image* icons[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* marker = (i == 0 ? light : heavy)->GetComponentInChildren<ui::MinimapMarker>();
        ASSERT_NE(marker, nullptr);
        icons[i] = map->IconOf(marker);
        ASSERT_NE(icons[i], nullptr);
        EXPECT_TRUE(icons[i]->gameObject()->activeSelf());
        // Both kinds share one sprite, which is why the colours have to differ.
        EXPECT_EQ(icons[i]->sprite, AssetRegistry::Find<Sprite>(content::kAmmoMapIconName));
    }
    EXPECT_NE(icons[0]->color, icons[1]->color) << "the two kinds tell apart";
    const Vector2 near = icons[0]->rectTransform()->anchoredPosition;
    const Vector2 far = icons[1]->rectTransform()->anchoredPosition;
    // 10 world units to the right give 10 * 100 / 30, about 33.3. The heavy canister at -300 would
    // land at -1000 and is held at the edge, -100.
    EXPECT_NEAR(near.x, 10.f * 100.f / 30.f, 0.01f);
    EXPECT_NEAR(far.x, -100.f, 0.01f) << "ten times out of range, on the left edge";

    EXPECT_EQ(map->shownIconCount(), 2);
    auto* lightMarker = light->GetComponentInChildren<ui::MinimapMarker>();
    // The object is deactivated, not destroyed, so lightMarker is still a valid pointer to ask
    // IconOf about.
    light->SetActive(false);  // taken: it comes back later
    rt.Step();
    EXPECT_EQ(map->IconOf(lightMarker), nullptr);
    EXPECT_EQ(map->shownIconCount(), 1);
}

}  // namespace

namespace {

// A bot's name stays readable however small the screen: it grows until its
// line is minTextPixels high, but never shrinks below its authored size.
TEST(HudMarksTest, BotNamesGrowToStayReadableOnSmallScreens) {
    TestRuntime rt;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    GameObject* bot = GameObject::Create("Bot");
    content::AttachNameTag(*bot, 2.75f, Color::white());
    auto* tag = bot->GetComponentInChildren<content::ReadableOnScreen>();
    ASSERT_NE(tag, nullptr);
    ui::Text* label = tag->label.get();
    // Measures the height of a text line in pixels: font size times the tag's scale gives it in
    // world units, and both its ends are projected to the screen. The line is laid along the
    // camera's up direction, so the downward tilt of the view does not shorten it.
    auto lineOnScreen = [&] {
        const Vector3 foot = label->transform()->position();
        const float line = static_cast<float>(label->fontSize) * tag->transform()->localScale().x;
        const Vector3 a = camera->WorldToScreenPoint(foot);
        const Vector3 b = camera->WorldToScreenPoint(foot + cameraObject->transform()->up() * line);
        return glm::length(Vector2(b.x - a.x, b.y - a.y));
    };
    // The first two cameras are about 22 units from the tag, the last about 4.2, so the same text
    // looks some five times larger there and needs no growth.
    const struct {
        int width, height;
        Vector3 camera;  // looking at the bot
        bool grows;
    } table[] = {{1280, 720, {0, 19, -15}, true},
                 {844, 390, {0, 19, -15}, true},
                 {1280, 720, {0, 4, -4}, false}};  // close up it is big enough as made
    float growthAtDesk = 0.f;
    for (const auto& row : table) {
        SCOPED_TRACE(row.height);
        // Size and camera are set before the step, so the tag works out its growth from the new
        // view.
        Screen::SetSize(row.width, row.height);
        cameraObject->transform()->SetPosition(row.camera);
        cameraObject->transform()->LookAt({0, 2.75f, 0});
        rt.Step();
        if (row.grows) {
            EXPECT_GT(tag->growth(), 1.f);
            // A tag that grows must end at the minimum height, not just above it; half a pixel is
            // left for rounding.
            EXPECT_NEAR(lineOnScreen(), tag->minTextPixels, 0.5f);
        } else {
            EXPECT_EQ(tag->growth(), 1.f);
            EXPECT_GT(lineOnScreen(), tag->minTextPixels);
        }
        // The close-up row is 720 high too, so the grows flag keeps it out. The desk row has to
        // come before the 390 row, which compares with this value.
        if (row.height == 720 && row.grows) growthAtDesk = tag->growth();
        if (row.height == 390) {
            EXPECT_GT(tag->growth(), growthAtDesk) << "a phone's screen grows it more";
        }
    }
    // The size is set through static calls, so it is put back for later tests. The loop uses only
    // non-fatal checks, so a failed one still gets here.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
