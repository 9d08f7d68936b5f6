#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class DatabaseManager;

// Vibrates for the database's explosion length each time it is enabled
// (on explosion effects, which the pool enables on every use).
class VibrateOnEnable : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
