#pragma once
#include <cstdint>

#include "game/camera/CameraZoneFaces.h"

namespace game {

// An older camera zone: it prepares the same faces as PathTrigger and keeps
// its per-face offsets for the level's authors, but reacts to nothing.
class CameraTrigger : public CameraZoneFaces {
public:
    enum class Side : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    bool m_freezControl = false;
    bool m_enableTopTrigger = false;
    engine::Vector3 m_offserTop{0};
    bool m_enableBottomTrigger = false;
    engine::Vector3 m_offserBottom{0};
    bool m_enableLeftTrigger = false;
    engine::Vector3 m_offserLeft{0};
    bool m_enableRightTrigger = false;
    engine::Vector3 m_offserRight{0};
    engine::Vector3 m_offser{0};
    float m_freezControlDuration = 0.1f;
    float m_lerpCameraTime = 1.f;
};

}  // namespace game
