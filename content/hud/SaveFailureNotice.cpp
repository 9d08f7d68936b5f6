#include "content/hud/SaveFailureNotice.h"

#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

void SaveFailureNotice::Awake() {
    if (engine::GameObject* backing = plate.get()) engine::SetActive(backing, false);
}

const std::string& SaveFailureNotice::message() const {
    static const std::string none;
    const engine::ui::Text* text = label.get();
    return text ? text->text : none;
}

namespace {
// The data folder's path makes the line too long for the screen; the log names it.
std::string WithoutFolder(std::string why) {
    const std::string folder = engine::PlayerPrefs::folder().string() + "/";
    for (size_t at; folder.size() > 1 && (at = why.find(folder)) != std::string::npos;) why.erase(at, folder.size());
    return why;
}
}  // namespace

// Real time: a notice raised in the pause menu must still go away.
void SaveFailureNotice::Update() {
    engine::GameObject* backing = plate.get();
    const std::string& why = engine::PlayerPrefs::saveError();
    if (!why.empty() && m_shown.insert(why).second) {
        if (engine::ui::Text* text = label.get()) text->text = kPrefix + WithoutFolder(why);
        if (backing) engine::SetActive(backing, true);
        m_timeLeft = showSeconds;
        return;
    }
    if (m_timeLeft <= 0.f) return;
    m_timeLeft -= engine::Time::unscaledDeltaTime();
    if (m_timeLeft <= 0.f && backing) engine::SetActive(backing, false);
}

SaveFailureNotice* SaveFailureNotice::Create() {
    engine::GameObject* root = engine::CreateObject("SaveFailureNotice");
    engine::DontDestroyOnLoad(root);
    art::MakeOverlayCanvas(root, 1100);  // above the loading screen too
    // Below the arena's clock and the menu's top buttons; the pointer passes through.
    engine::ui::Image* backing =
        art::MakeImage(root, "Plate", art::sprite("UISprite"), engine::Color(0.08f, 0.05f, 0.05f, 0.95f));
    art::Layout(backing->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -112}, {760, 40});
    backing->raycastTarget = false;
    engine::ui::Text* text =
        art::MakeText(backing->gameObject(), "Line", "", 18, engine::Color(1.f, 0.6f, 0.5f, 1.f), true);
    text->rectTransform()->Stretch();
    text->raycastTarget = false;
    auto* notice = engine::AddComponent<SaveFailureNotice>(root);
    notice->plate = engine::Ref<engine::GameObject>(backing->gameObject());
    notice->label = engine::Ref<engine::ui::Text>(text);
    engine::SetActive(backing->gameObject(), false);
    return notice;
}

}  // namespace content
