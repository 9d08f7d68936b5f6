#include "content/hud/SaveFailureNotice.h"

#include "content/art/SceneArt.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace content {

void SaveFailureNotice::Awake() {
    if (engine::ui::Text* text = label.get()) text->gameObject()->SetActive(false);
}

const std::string& SaveFailureNotice::message() const {
    static const std::string none;
    const engine::ui::Text* text = label.get();
    return text ? text->text : none;
}

// Real time: a notice raised in the pause menu must still go away.
void SaveFailureNotice::Update() {
    engine::ui::Text* text = label.get();
    const std::string& why = engine::PlayerPrefs::saveError();
    if (!why.empty() && m_shown.insert(why).second && text) {
        text->text = kPrefix + why;
        text->gameObject()->SetActive(true);
        m_timeLeft = showSeconds;
        return;
    }
    if (m_timeLeft <= 0.f) return;
    m_timeLeft -= engine::Time::unscaledDeltaTime();
    if (m_timeLeft <= 0.f && text) text->gameObject()->SetActive(false);
}

SaveFailureNotice* SaveFailureNotice::Create() {
    engine::GameObject* root = engine::GameObject::Create("SaveFailureNotice");
    engine::DontDestroyOnLoad(root);
    art::MakeOverlayCanvas(root, 1100);  // above the loading screen too
    engine::ui::Text* text = art::MakeText(root, "Line", "", 22, engine::Color(1.f, 0.55f, 0.45f, 1.f), true);
    art::Layout(text->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-40, 40});
    text->raycastTarget = false;
    text->gameObject()->AddComponent<engine::ui::Shadow>();
    auto* notice = root->AddComponent<SaveFailureNotice>();
    notice->label = engine::Ref<engine::ui::Text>(text);
    text->gameObject()->SetActive(false);
    return notice;
}

}  // namespace content
