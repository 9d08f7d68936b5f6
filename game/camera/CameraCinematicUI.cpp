#include "game/camera/CameraCinematicUI.h"

#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraTriggerManager.h"

namespace game {

void CameraCinematicUI::OnEnable() {
    CameraTriggerManager::OnFreezControl.Add(this, &CameraCinematicUI::OnFreezControl);
}

void CameraCinematicUI::OnDisable() {
    CameraTriggerManager::OnFreezControl.Remove(this, &CameraCinematicUI::OnFreezControl);
}

void CameraCinematicUI::OnFreezControl(bool freez) {
    const float from = freez ? 0.f : height, to = freez ? height : 0.f;
    const float duration = freez ? m_startAnimatinDuration : m_endAnimatinDuration;
    // A new state replaces a half-done one rather than fighting it.
    StopAllCoroutines();
    StartCoroutine(Animate(topTransform, from, to, duration));
    StartCoroutine(Animate(buttomTransform, from, to, duration));
}

engine::Routine CameraCinematicUI::Animate(engine::Ref<engine::ui::RectTransform> rect, float from, float to,
                                           float duration) {
    float elapsed = 0.f;
    while (elapsed < duration) {
        if (engine::ui::RectTransform* r = rect.get()) r->sizeDelta.y = engine::Lerp(from, to, elapsed / duration);
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
    // The last frame's step falls short of the end: land on it, or a closed bar leaves a strip.
    if (engine::ui::RectTransform* r = rect.get()) r->sizeDelta.y = to;
}

}  // namespace game
