#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class InputField;
}

namespace game {

class DatabaseManager;

// Next to the name field of the menu. Shows the player's name before the first
// frame; ChangeName (bound in the scene to one of the field's edit
// notifications) stores a new one, putting "Player" in place of an empty name.
class PlayerNameInput : public engine::Component {
public:
    static constexpr const char* kDefaultName = "Player";

    engine::Ref<engine::ui::InputField> m_input;  // the field on this object when not set

    void Start() override;
    void ChangeName(const std::string& newName);

private:
    engine::ui::InputField* input();
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
