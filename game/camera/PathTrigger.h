#pragma once
#include <cstdint>
#include <string>

#include "game/camera/CameraZoneFaces.h"

namespace engine {
class VirtualCamera;
class Collider;
}  // namespace engine

namespace game {

// A camera zone: when the player's character walks in, the face it came
// through (judged along its facing) picks the virtual camera that goes live,
// unless a zone of the same type is live already.
class PathTrigger : public CameraZoneFaces {
public:
    enum class Side : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    std::string m_type;
    bool m_freezControl = false;
    bool m_enableTopTrigger = false;
    engine::Ref<engine::VirtualCamera> m_TopPath;
    bool m_enableBottomTrigger = false;
    engine::Ref<engine::VirtualCamera> m_BottomPath;
    bool m_enableLeftTrigger = false;
    engine::Ref<engine::VirtualCamera> m_LeftPath;
    bool m_enableRightTrigger = false;
    engine::Ref<engine::VirtualCamera> m_RightPath;
    float m_cameraLerpTime = 1.5f;

    // Makes this zone's camera for `side` live at once (a cut), whatever is live.
    void Apply(Side side);
    void OnTriggerEnter(engine::Collider& other) override;
    // Leaving the live zone while still standing in another one hands the
    // camera to that one (entries only happen once, and zones overlap where
    // they meet, so a character may walk back without entering anew).
    void OnTriggerExit(engine::Collider& other) override;
    bool holds(const engine::Collider& other) const;
    void TakeOver(engine::Collider& other);

    // Sets one face's switch and camera in one go (level building).
    void SetFace(Side side, engine::VirtualCamera* camera);

private:
    bool enabledFor(Side side) const;
    engine::Ref<engine::Collider> m_inside;  // the player's body while it is in the zone
    engine::VirtualCamera* cameraFor(Side side) const;
};

}  // namespace game
