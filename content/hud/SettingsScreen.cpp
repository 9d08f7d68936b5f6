#include "content/hud/SettingsScreen.h"

#include <optional>
#include <string>
#include <vector>

#include "content/hud/OverlayStack.h"
#include "content/hud/OverlayWidgets.h"
#include "content/art/SceneArt.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TouchScreen.h"
#include "engine/render/GraphicsSetting.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/character/TouchControlsSetting.h"
#include "game/core/PPBoolDataValue.h"
#include "game/feedback/SoundManager.h"
#include "game/feedback/VibrationManager.h"
#include "game/match/ActivateObjectByEventBool.h"
#include "game/match/HUDFPS.h"

namespace content {

using namespace engine;

namespace {

// The vibration switch shows the vibration manager's state; flipping it
// raises "VibrationOff", which toggles (and stores) that state.
class VibrationSwitch : public Component {
public:
    Ref<ui::Toggle> toggle;
    void Awake() override {
        game::EventHandler::RegisterEvent(game::EVENTS::ON_CHANGE_VIBRATION_ACTIVITY, this, &VibrationSwitch::Show);
        if (auto* t = toggle.get())
            m_listener = t->onValueChanged.AddListener([](bool on) {
                game::VibrationManager* manager = game::VibrationManager::Instance();
                // The event flips the state instead of carrying a value, so it may go out only
                // when switch and state differ. When Show sets the switch to the manager's own
                // value the two agree and nothing is sent; sending then would turn the vibration
                // the wrong way.
                if (manager && manager->IsActive.Value() != on) ui::UIMessenger::Send(game::EVENTS::VibrationOff);
            });
    }
    // Picks up the current state, since the event reports only later changes. Without a manager
    // the switch stays as it was.
    void OnEnable() override {
        if (game::VibrationManager* manager = game::VibrationManager::Instance()) Show(manager->IsActive.Value());
    }
    void OnDestroy() override {
        game::EventHandler::UnregisterEvent(game::EVENTS::ON_CHANGE_VIBRATION_ACTIVITY, this, &VibrationSwitch::Show);
        // The toggle belongs to another object and may be gone by now.
        if (auto* t = toggle.get()) t->onValueChanged.RemoveListener(m_listener);
    }
    void Show(bool on) {
        if (auto* t = toggle.get()) overlay::SetSwitch(*t, on);
    }

private:
    // What AddListener returned, kept to remove that same listener again.
    int m_listener = 0;
};

// Full screen and the frame-rate label: stored as 1 or 0, applied at once.
class DisplaySettings : public Component {
public:
    Ref<ui::Toggle> fullScreen;
    Ref<ui::Toggle> showFps;
    // Empty until Start, so whatever reads it checks for that first.
    std::optional<game::PPBoolDataValue> fpsVisible;

    void Awake() override {
        if (auto* t = fullScreen.get())
            t->onValueChanged.AddListener([](bool on) {
                // Update and Sync set the switch to the mode the screen already has; such a call
                // ends here, with nothing stored or requested.
                if (on == Screen::fullScreen()) return;
                PlayerPrefs::SetInt(kFullScreenKey, on ? 1 : 0);
                PlayerPrefs::Save();
                Application::RequestFullScreen(on);
            });
        if (auto* t = showFps.get())
            t->onValueChanged.AddListener([this](bool on) {
                if (fpsVisible && fpsVisible->Value() != on) fpsVisible->Value(on);
            });
    }
    void Start() override {
        // Announced once the labels listen.
        fpsVisible.emplace(kShowFpsKey, kFpsVisibilityEvent, false);
        Sync();
    }
    // The switch shows the real mode, not the wish: if a request leaves the screen as it was, the
    // next Update turns the switch back.
    void Update() override {
        // The window may change it too (F11).
        if (auto* t = fullScreen.get(); t && t->isOn() != Screen::fullScreen())
            overlay::SetSwitch(*t, Screen::fullScreen());
    }
    void Sync() {
        if (auto* t = fullScreen.get()) overlay::SetSwitch(*t, Screen::fullScreen());
        if (auto* t = showFps.get(); t && fpsVisible) overlay::SetSwitch(*t, fpsVisible->Value());
    }
};

// The touch controls' three-way choice: the taken one lit. The line under it
// says what auto means on this device and when a change applies (the match
// being played keeps the controls it started with).
class TouchControlsSwitch : public Component {
public:
    using Mode = TopDownShooter::TouchControlsSetting::Mode;
    std::vector<ui::Button*> buttons;  // auto, on, off: children of the screen, they live as long
    Ref<ui::Text> note;

    void OnEnable() override { Show(); }
    void Show() {
        const Mode mode = TopDownShooter::TouchControlsSetting::Stored();
        overlay::ShowChoice(buttons, static_cast<size_t>(mode));
        if (ui::Text* text = note.get())
            text->text = std::string("Touch controls on auto are ") +
                         (TouchScreen::Present() ? "on here (touch screen)" : "off here (no touch screen)") +
                         "; a change applies at the next match.";
    }
};

// The graphics choice: auto / low / medium / high, the taken one lit. It
// applies at once (auto measures from the next match or from now, in a match).
class GraphicsSwitch : public Component {
public:
    std::vector<ui::Button*> buttons;  // in QualityChoice order: children of the screen, they live as long

    void OnEnable() override { Show(); }
    void Show() { overlay::ShowChoice(buttons, static_cast<size_t>(GraphicsSetting::Stored())); }
};

}  // namespace

GameObject* BuildSettingsScreen(GameObject* canvas) {
    GameObject* screen = art::Child(canvas, "SettingsScreen");
    engine::GetComponent<ui::RectTransform>(screen)->Stretch();
    overlay::Backdrop(screen, "Dim");
    // Two columns of finger-high rows: the sound on the left, the screen and the controls on the right.
    GameObject* box = overlay::Box(screen, "SettingsBox", "SETTINGS", {1180, 610});
    auto column = [box](const char* name, float from, float to) {
        GameObject* c = art::Child(box, name);
        art::Layout(c, {from, 0}, {to, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        return c;
    };
    GameObject* left = column("SoundColumn", 0.f, 0.5f);
    GameObject* right = column("ScreenColumn", 0.5f, 1.f);
    const float rows[4] = {125.f, 220.f, 315.f, 410.f};
    overlay::RowCaption(left, "Sound", rows[0]);
    ui::Toggle* sound = overlay::RowToggle(left, "SoundSwitch", rows[0]);
    overlay::RowCaption(left, "Volume", rows[1]);
    ui::Slider* volume = overlay::RowSlider(left, "VolumeSlider", rows[1]);
    overlay::RowCaption(left, "Vibration (game pad)", rows[2]);
    ui::Toggle* vibration = overlay::RowToggle(left, "VibrationSwitch", rows[2]);
    overlay::RowCaption(left, "Graphics:", rows[3]);
    auto* graphics = engine::AddComponent<GraphicsSwitch>(screen);
    graphics->buttons = overlay::RowChoice(left, "Graphics", rows[3], {"auto", "low", "medium", "high"});
    for (size_t i = 0; i < graphics->buttons.size(); ++i)
        graphics->buttons[i]->onClick.AddListener([i, shown = Ref<GraphicsSwitch>(graphics)] {
            GraphicsSetting::Store(static_cast<QualityChoice>(i));
            if (GraphicsSwitch* s = shown.get()) s->Show();
        });
    overlay::RowCaption(right, "Full screen", rows[0]);
    ui::Toggle* fullScreen = overlay::RowToggle(right, "FullScreenSwitch", rows[0]);
    overlay::RowCaption(right, "Show frame rate", rows[1]);
    ui::Toggle* fps = overlay::RowToggle(right, "FpsSwitch", rows[1]);
    overlay::RowCaption(right, "Touch controls:", rows[2]);
    auto* touch = engine::AddComponent<TouchControlsSwitch>(screen);
    touch->buttons = overlay::RowChoice(right, "Touch", rows[2], {"auto", "on", "off"});
    // Stored at once, like the other switches, whether the screen has woken yet or not.
    for (size_t i = 0; i < touch->buttons.size(); ++i)
        touch->buttons[i]->onClick.AddListener([i, shown = Ref<TouchControlsSwitch>(touch)] {
            TopDownShooter::TouchControlsSetting::Store(static_cast<TouchControlsSwitch::Mode>(i));
            if (TouchControlsSwitch* s = shown.get()) s->Show();
        });
    ui::Text* note = art::MakeText(box, "TouchNote", "", 22, Color(0.7f, 0.74f, 0.82f, 1), false);
    art::Layout(note->gameObject(), {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -(rows[3] + 66.f)}, {-80, 30});
    touch->note = Ref<ui::Text>(note);
    ui::Button* back =
        overlay::BoxButton(box, "BackButton", "Back", {0, -510}, {280, art::kTouchTarget}, Color(0.3f, 0.34f, 0.42f));
    Ref<GameObject> screenRef(screen);
    back->onClick.AddListener([screenRef] {
        if (OverlayStack* stack = OverlayStack::Current()) stack->Close(screenRef.get());
        else if (GameObject* s = screenRef.get()) engine::SetActive(s, false);
    });
    engine::SetActive(screen, false);

    // The settings apply with the screen closed: they sit on the canvas.
    auto* soundManager = engine::AddComponent<game::SoundManager>(canvas);
    soundManager->m_audioMixer = AssetRegistry::Find<AudioMixer>("MainMixer");
    soundManager->m_slider = Ref<ui::Slider>(volume);
    soundManager->m_enableToggle = Ref<ui::Toggle>(sound);
    engine::AddComponent<VibrationSwitch>(canvas)->toggle = Ref<ui::Toggle>(vibration);
    auto* display = engine::AddComponent<DisplaySettings>(canvas);
    display->fullScreen = Ref<ui::Toggle>(fullScreen);
    display->showFps = Ref<ui::Toggle>(fps);
    return screen;
}

void BuildFpsLabel(GameObject* canvas, FpsPlace place) {
    ui::Text* label = art::MakeText(canvas, "FPS", "", 20, Color::white(), true);
    if (place == FpsPlace::BottomRight) {
        art::Layout(label->gameObject(), {1, 0}, {1, 0}, {1, 0}, {-16, 4}, {80, 26});
        label->alignment = ui::TextAnchor::MiddleRight;
    } else {
        art::Layout(label->gameObject(), {0, 1}, {0, 1}, {0, 1}, {16, -10}, {160, 28});
        label->alignment = ui::TextAnchor::MiddleLeft;
    }
    engine::AddComponent<ui::Shadow>(label->gameObject());
    auto* fps = engine::AddComponent<game::HUDFPS>(label->gameObject());
    fps->label = Ref<ui::Text>(label);
    // Off by default; the switch's announcement shows or hides it. The
    // listener sits on the canvas: a hidden label would not hear it.
    auto* visibility = engine::AddComponent<game::ActivateObjectByEventBool>(canvas);
    visibility->EventName = kFpsVisibilityEvent;
    visibility->Target = Ref<GameObject>(label->gameObject());
    engine::SetActive(label->gameObject(), false);
}

}  // namespace content
