#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/camera/PathTrigger.h"
#include "game/core/Notification.h"

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace game {

// Lives on the real camera beside the camera brain and decides which virtual
// camera is live: the chosen one gets priority 50, every other one 9, and the
// brain's default blend time becomes the change's duration.
class CameraTriggerManager : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr int kLivePriority = 50;
    static constexpr int kStandbyPriority = 9;

    // Raised around cinematic moments (the bars open, controls pause);
    // the camera zones never raise it.
    static TopDownShooter::Notification<bool> OnFreezControl;

    bool m_autoFindCamera = false;
    float m_freezControlDuration = 0.1f;
    float m_lerpTime = 5.f;
    std::vector<engine::Ref<engine::VirtualCamera>> m_virtualCameraList;
    std::string m_currentCameraType;
    PathTrigger::Side m_currentCameraSide = PathTrigger::Side::Top;

    void Awake() override;

    // Changes unless a zone of the same (non-empty) type is already live.
    void ChangeCamera(engine::VirtualCamera* enableCamera, PathTrigger::Side side, const std::string& type,
                      float duration);
    void ForcedChangeCamera(engine::VirtualCamera* enableCamera, PathTrigger::Side side, const std::string& type,
                            float duration);

    // The brain's authored blend time, remembered before the first change overwrote it.
    float DefaultBlendTime();
    engine::CameraBrain* brain();

private:
    engine::Ref<engine::CameraBrain> m_brain;
    float m_defaultBlendTime = 0.f;
};

}  // namespace game
