#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace TopDownShooter {

class FlashOnDamage;

// Base of the components that react to a blink start on the same object.
class FlashOnDamageListener : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    virtual void Hit() {}

protected:
    engine::Ref<FlashOnDamage> m_flashOnDamage;
};

}  // namespace TopDownShooter
