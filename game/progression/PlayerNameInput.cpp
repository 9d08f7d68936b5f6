#include "game/progression/PlayerNameInput.h"

#include "engine/ui/InputField.h"
#include "game/progression/DatabaseManager.h"

namespace game {

engine::ui::InputField* PlayerNameInput::input() {
    if (!m_input) m_input = GetComponent<engine::ui::InputField>();
    return m_input.get();
}

void PlayerNameInput::Start() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    engine::ui::InputField* field = input();
    // Showing the stored name is not an edit: it must not come back as a name change.
    if (manager && field) field->SetTextWithoutNotify(manager->Username().Value());
}

void PlayerNameInput::ChangeName(const std::string& newName) {
    std::string name = newName;
    if (name.empty()) {
        name = kDefaultName;
        if (engine::ui::InputField* field = input()) field->SetTextWithoutNotify(name);
    }
    if (DatabaseManager* manager = DatabaseManager::Find(m_databaseManager)) manager->ChangePlayerName(name);
}

}  // namespace game
