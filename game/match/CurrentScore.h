#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ExperienceType.h"

namespace engine::ui {
class Text;
}

namespace game {

class DatabaseManager;

// A HUD label with the player's own running total of one kind of experience.
// It counts from its creation and is never reset while it exists.
class CurrentScore : public engine::Component {
public:
    engine::Ref<engine::ui::Text> m_label;
    ExperienceType m_type = ExperienceType::Bot;

    void Awake() override;
    void OnDestroy() override;
    void OnGetExp(ExperienceType type, int value, std::string playerId);
    float current() const { return m_current; }

private:
    void Show();
    float m_current = 0.f;
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
