#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Mesh;
}

namespace TopDownShooter {

// A muzzle flash that fades by recolouring its meshes' vertex colours: bright
// at the shot, dark `m_duration` seconds later. No object or material is made per shot.
class Muzzle : public engine::Component {
public:
    bool PresentationOnly() const override { return true; }
    float m_duration = 0.1f;
    engine::Ref<engine::Transform> m_target;  // gets a random roll on each shot
    engine::Color m_color{1, 1, 1, 1};
    engine::Color m_endColor{0, 0, 0, 1};

    void Awake() override { Init(); }
    void OnEnable() override;
    void Update() override;

    void Init();
    void Play();
    void SetColor(const engine::Color& color);

private:
    std::vector<std::vector<engine::Color>> m_colors;
    std::vector<engine::Ref<engine::Object>> m_meshOwners;  // the mesh filters, to reach their copies
    float m_timer = -1000.f;
    bool m_isFirstEnable = false;
};

}  // namespace TopDownShooter
