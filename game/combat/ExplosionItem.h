#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/spawning/PoolItemBase.h"

namespace engine {
class Renderer;
class Rigidbody;
}  // namespace engine

namespace TopDownShooter {

class SimplePhysics;

// A pooled debris fragment, pushed by a rigid body or by SimplePhysics.
class ExplosionItem : public game::PoolItemBase {
public:
    std::string m_shaderColorName = "_Color";
    engine::Ref<engine::Renderer> m_renderer;  // authored

    void Awake() override;
    void AddForce(const engine::Vector3& center, float force, float torque);
    // Tints the shared material: every fragment using it changes together.
    void ChangeColor(const engine::Color& color);

private:
    engine::Ref<engine::Rigidbody> m_body;
    engine::Ref<SimplePhysics> m_simpleBody;
    engine::Transform* m_transform = nullptr;
};

}  // namespace TopDownShooter
