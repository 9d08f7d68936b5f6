#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/DataValue.h"
#include "game/core/ExperienceType.h"
#include "game/core/MinMaxStruct.h"

namespace TopDownShooter {
class Health;
}

namespace game {

class DatabaseManager;

// On the player's character: experience the player earns goes into the
// profile, and the character's health is mirrored for the HUD.
class PlayerSessionDataManager : public engine::Component {
public:
    ~PlayerSessionDataManager() override;

    // "ON_CHANGE_PLAYER_HP_SLIDER", created silently on first use.
    DataValue<MinMaxStruct>& CurrentHp();

    // "GET_EXP_EVENT": only gains whose earner id is the player's name count.
    void OnGetExp(ExperienceType type, int count, std::string playerId);
    // The health component's change notification.
    void OnChangeHitPoint(MinMaxStruct value);

    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<DataValue<MinMaxStruct>> m_currentHp;
    engine::Ref<DatabaseManager> m_databaseManager;
    engine::Ref<TopDownShooter::Health> m_hitPoint;
    bool m_registered = false;
};

}  // namespace game
