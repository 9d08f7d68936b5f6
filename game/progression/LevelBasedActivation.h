#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/core/ExperienceType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class DatabaseManager;

// Shows or hides a scene object by the player's level of one experience kind:
// with Activate the target is shown from Level on; without it, only below Level.
// Checked when enabled and on every experience gain.
class LevelBasedActivation : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;
    ExperienceType Type = ExperienceType::None;
    int Level = 0;
    bool Activate = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnGetExp(ExperienceType type, int count, std::string playerId);
    void Check();

private:
    engine::Ref<DatabaseManager> m_databaseManager;
    bool m_registered = false;
};

}  // namespace game
