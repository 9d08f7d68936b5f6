/*
 * Feeds simulated mouse and finger input to the UI event system and checks which object receives
 * the pointer events. The tests build rectangles with Box, change `input`, then advance with
 * rt.Step() or Click, because the outcome is checked after a frame has processed the input. Button
 * listeners and Recorder components collect what arrived, while Raycast and
 * IsPointerOverGameObject ask the event system directly. Recorder logs and click counters run on
 * through a test, so later expectations depend on the earlier clicks and their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Writes down every pointer event it gets, like a touch joystick would see them.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Event names in order of arrival. A plain click adds three entries (down, up, click), so the
    // sizes 3, 6, 9 and 12 in the tests below stand for one to four complete clicks.
    std::vector<std::string> events;
    // Overwritten by every event, so after a gesture it holds the position carried by its last
    // event.
    Vector2 lastPosition{0};
    void OnPointerDown(PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(PointerEventData& e) override { Log("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Log("begin", e); }
    void OnDrag(PointerEventData& e) override { Log("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Log("end", e); }
    // Shared by all six handlers, so the order in `events` is the order of the calls across the
    // different interfaces.
    void Log(const char* what, PointerEventData& e) {
        events.push_back(what);
        lastPosition = e.position;
    }
};

// GoogleTest builds a new fixture object for each test, so changes to members such as canvas or
// raycaster need no undoing at the end of a test.
class EventSystemTest : public UiFixture, public ::testing::Test {};

TEST_F(EventSystemTest, AClickReachesTheButtonUnderThePointerOnly) {
    // Box takes a centre measured from the parent's lower left corner, then a size: this button
    // spans x 150 to 250 and y 175 to 225, so {210, 205} is inside and {400, 400} is not.
    Image* img = Box(canvasObject, "Play", {200, 200}, {100, 50});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // The counter is captured by reference, so it has to outlive every step that can raise
    // onClick.
    button->onClick.AddListener([&] { ++clicks; });
    Click({210, 205});
    EXPECT_EQ(clicks, 1);
    Click({400, 400});
    EXPECT_EQ(clicks, 1) << "outside the button";

    // Pressed on the button, released elsewhere: no click.
    input->SetMousePosition({200, 200});
    // The press needs a frame of its own. Without the step before the next move, the pointer would
    // already be at {600, 600} when the press is processed, and the button would never be pressed.
    input->SetMouseButton(0, true);
    rt.Step();
    input->SetMousePosition({600, 600});
    input->SetMouseButton(0, false);
    rt.Step();
    EXPECT_EQ(clicks, 1);

    // A right click is not a click.
    input->SetMousePosition({200, 200});
    input->ClickMouse(1);
    rt.Step();
    EXPECT_EQ(clicks, 1);

    // The pointer returns to the button's centre, where an earlier click would have counted, so
    // only the flag can explain the unchanged count.
    button->interactable = false;
    Click({200, 200});
    EXPECT_EQ(clicks, 1) << "not interactable";
}

TEST_F(EventSystemTest, TheTopmostTargetTakesThePointer) {
    Image* under = Box(canvasObject, "Under", {300, 300}, {200, 200});
    // Over spans 250 to 350 on both axes and Under 200 to 400, so {300, 300} lies in both and only
    // the drawing order decides.
    Image* over = Box(canvasObject, "Over", {300, 300}, {100, 100});  // later sibling: drawn on top
    auto* underRec = under->gameObject()->AddComponent<Recorder>();
    auto* overRec = over->gameObject()->AddComponent<Recorder>();
    Click({300, 300});
    EXPECT_TRUE(underRec->events.empty());
    EXPECT_EQ(overRec->events, (std::vector<std::string>{"down", "up", "click"}));

    // A label that is no raycast target lets the pointer through to what is under it.
    over->raycastTarget = false;
    Click({300, 300});
    EXPECT_EQ(underRec->events.size(), 3u);

    // A canvas sorted above wins over this one, whatever the order of creation.
    GameObject* popupGo = GameObject::Create("Popup");
    // A root canvas with its own raycaster, not a child of the fixture's canvas, so the two
    // compete by sortingOrder.
    auto* popup = popupGo->AddComponent<Canvas>();
    popup->sortingOrder = 5;
    popupGo->AddComponent<RectTransform>();
    popupGo->AddComponent<GraphicRaycaster>();
    auto* popupRec = Box(popupGo, "Dialog", {300, 300}, {50, 50})->gameObject()->AddComponent<Recorder>();
    // Raised above the popup's 5 first, although the popup was created later; putting it back to 0
    // below reverses the winner. Checking both directions rules out creation order as the cause.
    canvas->sortingOrder = 10;
    Click({300, 300});
    EXPECT_EQ(popupRec->events.size(), 0u) << "sorting order 10 is above 5";
    EXPECT_EQ(underRec->events.size(), 6u);
    canvas->sortingOrder = 0;
    Click({300, 300});
    EXPECT_EQ(popupRec->events.size(), 3u);

    // A canvas group that does not block raycasts is transparent to the pointer.
    popupGo->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The dialog stays at 3 entries and the click falls through to Under, which goes from 6 to 9.
    Click({300, 300});
    EXPECT_EQ(popupRec->events.size(), 3u);
    EXPECT_EQ(underRec->events.size(), 9u);
}

// The hit lists are kept while nothing they came from changes, so a still
// pointer must still see each change to what lies under it on the next frame.
TEST_F(EventSystemTest, AStillPointerSeesEveryChangeUnderItTheNextFrame) {
    // The objects one row works on. They are built anew for each row, so a change made by one row
    // can't leak into the next through them.
    struct Scene {
        GameObject* panel;
        Canvas* nested;
        Image* under;
        Image* over;
        GameObject* aside;  // a parent far from the pointer
    };
    // One case: `apply` makes a single change under the resting pointer, and `hit` names the
    // object expected there one frame later.
    struct Row {
        const char* change;
        std::function<void(Scene&)> apply;
        const char* hit;  // "" for nothing
    };
    // With the pointer at {300, 300}, Under spans 200 to 400, Over 250 to 350, and a Label or
    // Badge 275 to 325. Moving the panel by 600 takes Over to 850 to 950 and Under to 800 to 1000,
    // so nothing is hit. A canvas scale of 0.25 shrinks Under to 50 to 100, which also misses.
    const Row rows[] = {
        {"nothing", [](Scene&) {}, "Over"},
        {"moved away", [](Scene& s) { s.over->rectTransform()->anchoredPosition = {900, 300}; }, "Under"},
        {"shrunk to nothing", [](Scene& s) { s.over->rectTransform()->sizeDelta = {0, 0}; }, "Under"},
        {"scaled to nothing", [](Scene& s) { s.over->transform()->SetLocalScale(Vector3(0.f)); }, "Under"},
        {"its parent moved", [](Scene& s) { s.panel->GetComponent<RectTransform>()->anchoredPosition = {600, 0}; }, ""},
        {"sent behind", [](Scene& s) { s.under->transform()->SetAsLastSibling(); }, "Under"},
        {"taken to another parent", [](Scene& s) { s.over->transform()->SetParent(s.aside->transform(), false); },
         "Under"},
        {"no target any more", [](Scene& s) { s.over->raycastTarget = false; }, "Under"},
        {"switched off", [](Scene& s) { s.over->SetEnabled(false); }, "Under"},
        {"a label came over it", [this](Scene& s) { Box(s.panel, "Label", {300, 300}, {50, 50})->raycastTarget = false; },
         "Over"},
        {"a label over it a frame turned into a target",
         [this](Scene& s) {
             Image* label = Box(s.panel, "Label", {300, 300}, {50, 50});
             label->raycastTarget = false;
             // Runs a frame with the label as no target, so that the flip below has to be noticed
             // on an object already present rather than on a new one.
             rt.Step();
             label->raycastTarget = true;
         },
         "Label"},
        {"a target over it switched on again",
         [this](Scene& s) {
             Image* badge = Box(s.panel, "Badge", {300, 300}, {50, 50});
             badge->SetEnabled(false);
             // As with the label, a frame passes while the badge is off, so switching it on is the
             // change under test.
             rt.Step();
             badge->SetEnabled(true);
         },
         "Badge"},
        {"its group lets the pointer through",
         [](Scene& s) { s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, ""},
        {"its nested canvas switched off", [](Scene& s) { s.nested->SetEnabled(false); }, ""},
        {"the canvas scaled", [this](Scene&) { canvas->scaleFactorOverride = 0.25f; }, ""},
    };
    // Set once and never moved again, so a different result can only come from the scene.
    input->SetMousePosition({300, 300});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        Scene s{};
        s.panel = GameObject::Create("Panel");
        s.panel->transform()->SetParent(canvasObject->transform(), false);
        auto* panelRect = s.panel->AddComponent<RectTransform>();
        // Anchored to the whole canvas with no extra size, the panel shares the canvas's corner,
        // so {300, 300} inside it is also {300, 300} on screen.
        panelRect->anchorMin = {0, 0};
        panelRect->anchorMax = {1, 1};
        panelRect->sizeDelta = {0, 0};
        s.nested = s.panel->AddComponent<Canvas>();
        s.under = Box(s.panel, "Under", {300, 300}, {200, 200});
        s.over = Box(s.panel, "Over", {300, 300}, {100, 100});
        s.aside = Box(s.panel, "Aside", {1000, 600}, {10, 10})->gameObject();
        rt.Step();
        rt.Step();  // a frame with nothing changed: the lists are kept
        RaycastResult before;
        // An assertion rather than an expectation, because the next line uses before.gameObject.
        // Together they prove that Over was hit before the change.
        ASSERT_TRUE(EventSystem::current()->Raycast({300, 300}, before));
        ASSERT_EQ(before.gameObject->name(), "Over");
        row.apply(s);
        rt.Step();
        RaycastResult after;
        // Asks for a fresh raycast, while IsPointerOverGameObject below reports on the pointer
        // itself; both must agree with the row. after.gameObject is read only on a hit.
        const bool hit = EventSystem::current()->Raycast({300, 300}, after);
        EXPECT_EQ(hit ? after.gameObject->name() : std::string(), row.hit);
        EXPECT_EQ(EventSystem::current()->IsPointerOverGameObject(), *row.hit != '\0');
        // The panel is switched off, not destroyed. Left active, its targets would still lie under
        // the pointer and spoil later rows that expect no hit. The scale is reset because the last
        // row changes the shared canvas.
        s.panel->SetActive(false);
        canvas->scaleFactorOverride = 1.f;
    }
}

TEST_F(EventSystemTest, AnEnabledRaycasterBlocksTheSceneAndADisabledOneLetsGo) {
    // Centred at {640, 360} with size 1280 x 720, it covers 0 to 1280 by 0 to 720, so the pointer
    // at {100, 100} is on it.
    Image* screen = Box(canvasObject, "LoadingScreen", {640, 360}, {1280, 720});
    input->SetMousePosition({100, 100});
    rt.Step();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    raycaster->SetEnabled(false);
    rt.Step();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    // The raycaster comes back before the canvas goes off, so each check has a single cause; the
    // canvas is likewise restored before the image's object is deactivated.
    raycaster->SetEnabled(true);
    canvas->SetEnabled(false);
    rt.Step();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject()) << "a hidden canvas catches nothing";
    canvas->SetEnabled(true);
    screen->gameObject()->SetActive(false);
    rt.Step();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, FingersPressDragAndReleaseThroughTheHandlers) {
    Image* stick = Box(canvasObject, "Joystick", {200, 200}, {200, 200});
    auto* rec = stick->gameObject()->AddComponent<Recorder>();
    // The finger's id identifies its pointer, and the same 7 is passed to IsPointerOverGameObject
    // below.
    input->TouchDown(7, {200, 200});
    rt.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(7));
    input->TouchMove(7, {204, 200});
    rt.Step();
    EXPECT_EQ(rec->events.size(), 1u) << "within the drag threshold";
    // This move passes the threshold, and one frame delivers both begin and drag. The next move
    // adds the second drag, though x 400 is beyond the stick's right edge at 300.
    input->TouchMove(7, {260, 230});
    rt.Step();
    input->TouchMove(7, {400, 260});  // dragging on past the widget still goes to it
    rt.Step();
    input->TouchUp(7);
    rt.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}))
        << "a drag is no click";
    // TouchUp takes no position, so the closing events carry the place of the last move.
    EXPECT_EQ(rec->lastPosition, Vector2(400, 260));

    // Two fingers at once are two pointers.
    auto* other = Box(canvasObject, "Aim", {1000, 200}, {200, 200})->gameObject()->AddComponent<Recorder>();
    input->TouchDown(1, {200, 200});
    input->TouchDown(2, {1000, 200});
    rt.Step();
    input->TouchUp(1);
    input->TouchUp(2);
    rt.Step();
    EXPECT_EQ(other->events, (std::vector<std::string>{"down", "up", "click"}));
    // Six entries from the drag plus down, up and click from finger 1; finger 2 added nothing
    // here.
    EXPECT_EQ(rec->events.size(), 9u);
}

// Only the raycast targets and the objects above them are laid out for the
// hit test: a target deep under plain objects follows them as they move, and
// a graphic that becomes a target, or an object that gains one, is hit at once.
TEST_F(EventSystemTest, NestedTargetsAreHitWhereverTheirParentsPutThem) {
    GameObject* panel = GameObject::Create("Panel");  // no graphic of its own
    panel->transform()->SetParent(canvasObject->transform(), false);
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->anchorMin = panelRect->anchorMax = {0, 0};
    panelRect->anchoredPosition = {400, 300};
    panelRect->sizeDelta = {200, 200};
    GameObject* row = GameObject::Create("Row");
    row->transform()->SetParent(panel->transform(), false);
    // The row fills the panel, so the icon's {100, 100} counts from the panel's corner at {300,
    // 200} and lands on {400, 300}.
    row->AddComponent<RectTransform>()->Stretch();
    Image* icon = Box(row, "Icon", {100, 100}, {40, 40});  // the panel's centre
    auto* rec = icon->gameObject()->AddComponent<Recorder>();
    Click({400, 300});
    EXPECT_EQ(rec->events.size(), 3u);

    // The icon isn't touched: only its grandparent moves, which carries it to {800, 300}.
    panelRect->anchoredPosition = {800, 300};
    Click({400, 300});
    EXPECT_EQ(rec->events.size(), 3u) << "moved away with its panel";
    Click({800, 300});
    EXPECT_EQ(rec->events.size(), 6u);

    // A nested canvas switched off hides the target; switched on again, it is hit.
    auto* nested = row->AddComponent<Canvas>();
    nested->SetEnabled(false);
    Click({800, 300});
    EXPECT_EQ(rec->events.size(), 6u);
    nested->SetEnabled(true);
    Click({800, 300});
    EXPECT_EQ(rec->events.size(), 9u);

    // No target, then a graphic that becomes one, then a new graphic on a plain object.
    icon->raycastTarget = false;
    Click({800, 300});
    EXPECT_EQ(rec->events.size(), 9u);
    icon->raycastTarget = true;
    Click({800, 300});
    EXPECT_EQ(rec->events.size(), 12u);
    GameObject* badge = GameObject::Create("Badge");  // beside the icon, no graphic yet
    badge->transform()->SetParent(panel->transform(), false);
    auto* badgeRect = badge->AddComponent<RectTransform>();
    badgeRect->anchorMin = badgeRect->anchorMax = {0, 0};
    // The panel is now centred at {800, 300}, so its corner is {700, 200} and the badge's centre
    // is {720, 220}, the point clicked below.
    badgeRect->anchoredPosition = {20, 20};
    badgeRect->sizeDelta = {30, 30};
    auto* badgeRec = badge->AddComponent<Recorder>();
    Click({720, 220});
    EXPECT_TRUE(badgeRec->events.empty()) << "nothing there catches the pointer";
    // The handler was there all along; the graphic is what makes the object a raycast target.
    badge->AddComponent<Image>();
    Click({720, 220});
    EXPECT_EQ(badgeRec->events.size(), 3u);
}

TEST_F(EventSystemTest, WorldCanvasesAreHitThroughTheirCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition({0, 0, -10});
    canvas->renderMode = RenderMode::WorldSpace;
    // 200 units at scale 0.01 make a canvas 2 world units wide. Centred at x 2 it spans 1 to 3, so
    // x 2.5 is on it and 3.5 is beside it.
    canvasObject->GetComponent<RectTransform>()->sizeDelta = {200, 200};
    canvasObject->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    canvasObject->transform()->SetPosition({2, 0, 0});
    GameObject* panelGo = GameObject::Create("Panel");
    panelGo->transform()->SetParent(canvasObject->transform(), false);
    auto* panelRect = panelGo->AddComponent<RectTransform>();
    panelRect->Stretch();
    panelGo->AddComponent<Image>();
    auto* rec = panelGo->AddComponent<Recorder>();
    rt.Step();
    Vector2 onIt(cam->WorldToScreenPoint({2.5f, 0.5f, 0}));
    Vector2 beside(cam->WorldToScreenPoint({3.5f, 0.5f, 0}));
    // The miss comes first, while the log is still empty, so any event from it would show.
    Click(beside);
    EXPECT_TRUE(rec->events.empty());
    Click(onIt);
    EXPECT_EQ(rec->events.size(), 3u);
}

}  // namespace
