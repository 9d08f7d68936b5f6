#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

namespace TopDownShooter {

// Marks a renderer of a character's body for content tools; it has no behaviour.
class TempFlesh : public engine::Component {
public:
    engine::Ref<engine::Renderer> m_renderer;
};

}  // namespace TopDownShooter
