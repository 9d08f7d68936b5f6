/*
 * Polls F5, rereads the tuning folder and shows the outcome on a plate for a few seconds.
 * ReloadNow does the reload, logs it and passes one line to Show, which fills the label, turns the
 * plate on and starts the countdown that Update runs down. Create builds the objects and fills in
 * the folder and the two references the other methods work on.
 */
#include "content/tuning/TuningReloadKey.h"

#include "content/art/SceneArt.h"
#include "content/tuning/Tuning.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneQueries.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

// The static empty string gives the returned reference something lasting to point at when the
// label is gone. Hiding the plate does not clear the label, so the last line can still be read
// here after it has left the screen.
const std::string& TuningReloadKey::message() const {
    static const std::string none;
    const ui::Text* text = label.get();
    return text ? text->text : none;
}

namespace {
// The folder's whole path makes the line too long for the screen; the log names it.
std::string FromTuningFolder(std::string line, const std::filesystem::path& folder) {
    // For the folder "game/content/tuning" this is "game/content/", so a line starting
    // "game/content/tuning/props.json" is cut to "tuning/props.json".
    const std::string above = folder.parent_path().string() + "/";
    // A folder with no parent gives just "/", which must not count as a prefix, or an absolute
    // path would lose its leading slash.
    if (above.size() > 1 && line.rfind(above, 0) == 0) line.erase(0, above.size());
    return line;
}
}  // namespace

bool TuningReloadKey::ReloadNow() {
    std::string problem;
    const bool ok = Tuning::Reload(folder, problem);
    if (ok) Log::Info("tuning reloaded from {}", folder.string());
    else Log::Error("tuning not reloaded: {}", problem);
    Show(ok ? std::string(kReloaded) : kRefusedPrefix + FromTuningFolder(problem, folder));
    return ok;
}

// Restarts the countdown, so a second reload shows its line for the full time and not for what was
// left of the first.
void TuningReloadKey::Show(const std::string& line) {
    if (ui::Text* text = label.get()) text->text = line;
    if (GameObject* backing = plate.get()) backing->SetActive(true);
    m_timeLeft = showSeconds;
}

// Real time: the line must go away in the pause menu too.
void TuningReloadKey::Update() {
    // Stands before the early return, since the key must work while no line is showing.
    if (Input::GetKeyDown(KeyCode::F5)) ReloadNow();
    if (m_timeLeft <= 0.f) return;
    m_timeLeft -= Time::unscaledDeltaTime();
    // Reached only while a line is up, so the plate is switched off once, on the frame where the
    // time runs out.
    if (m_timeLeft <= 0.f)
        if (GameObject* backing = plate.get()) backing->SetActive(false);
}

TuningReloadKey* TuningReloadKey::Create(const std::filesystem::path& folder) {
    GameObject* root = GameObject::Create("TuningReloadKey");
    DontDestroyOnLoad(root);
    art::MakeOverlayCanvas(root, 1100);
    // Below the save-failure line, so both can show at once; the pointer passes through.
    ui::Image* backing = art::MakeImage(root, "Plate", art::sprite("UISprite"), Color(0.05f, 0.06f, 0.08f, 0.95f));
    art::Layout(backing->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -156}, {900, 40});
    backing->raycastTarget = false;
    ui::Text* text = art::MakeText(backing->gameObject(), "Line", "", 16, Color(0.85f, 0.9f, 1.f, 1.f), true);
    text->rectTransform()->Stretch();
    text->raycastTarget = false;
    // The component sits on the root and not on the plate, so hiding the plate leaves the object
    // that polls the key active.
    auto* key = root->AddComponent<TuningReloadKey>();
    key->folder = folder;
    key->plate = Ref<GameObject>(backing->gameObject());
    key->label = Ref<ui::Text>(text);
    backing->gameObject()->SetActive(false);
    return key;
}

}  // namespace content
