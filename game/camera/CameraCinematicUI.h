#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// Letterbox bars for cinematic moments: they open to `height` when control is
// frozen (CameraTriggerManager::OnFreezControl(true)) and close on false.
class CameraCinematicUI : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    enum class State : int32_t { Wait = 0, Start = 1, End = 2 };

    State state = State::Wait;
    float height = 50.f;
    float m_startAnimatinDuration = 0.1f;
    float m_endAnimatinDuration = 0.1f;
    engine::Ref<engine::ui::RectTransform> topTransform;
    engine::Ref<engine::ui::RectTransform> buttomTransform;

    void OnEnable() override;
    void OnDisable() override;
    void OnFreezControl(bool freez);
    void StartAnimation() {}
    void EndAnimation() {}

private:
    engine::Routine Animate(engine::Ref<engine::ui::RectTransform> rect, float from, float to, float duration);
};

}  // namespace game
