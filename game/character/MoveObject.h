#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace TopDownShooter {

// Moves its object at a constant velocity in its own frame, one of the
// candidate velocities picked at random at creation.
class MoveObject : public engine::Component {
public:
    std::vector<engine::Vector3> MovementDirection;

    void Awake() override;
    void Update() override;

    int chosenIndex() const { return _randomPosition; }

private:
    int _randomPosition = 0;
};

}  // namespace TopDownShooter
