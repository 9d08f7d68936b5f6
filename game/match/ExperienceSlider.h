#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ExperienceType.h"
#include "game/core/PPFloatDataValue.h"
#include "game/spawning/PlayerSpawnListenerBase.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class DatabaseManager;
class GameplayManager;

// One kind of the player's experience on a slider, within its current level.
// In the match HUD it follows every gain at once; in the menu it animates
// from the value it last finished at (kept in stored settings as
// "m_lastAnimatedValue" + the object's name) to the profile's, one level
// segment per second with a pulse of the level label between segments, and
// publishes "ON_Exp_SLIDER_ANIMATION_COMPLATE" when done.
class ExperienceSlider : public PlayerSpawnListenerBase {
public:
    static constexpr const char* kLastValueKey = "m_lastAnimatedValue";
    engine::Ref<engine::ui::Slider> m_slider;
    ExperienceType m_type = ExperienceType::None;
    engine::Ref<engine::ui::Text> m_levelLabel;
    engine::Ref<engine::ui::Text> m_currentExpLabel;
    bool m_isMenu = false;
    bool IsLevelLoaded = false;

    bool isAnimating() const { return m_isAnimating; }
    // Every segment the menu animation starts, for tests and the log: its
    // range, its start and target and the level label.
    struct Segment {
        float min, max, from, to;
        int level;
    };
    std::function<void(const Segment&)> onSegment;

    void OnSpawnPlayer(engine::GameObject* player) override;
    void OnGetExp(ExperienceType type, int value, std::string playerId);
    void OnLevelLoaded() { IsLevelLoaded = true; }
    void ForcedUpdateSliders();

    void Awake() override;
    void OnDestroy() override;
    // A hidden slider's routine stops (its object is inactive): it may start again.
    void OnDisable() override { m_isAnimating = false; }

private:
    void ApplyLast();
    void ShowExp(float value);
    engine::Routine Animate();
    engine::Routine ValueTween(float duration, float from, float to, std::function<void(float)> callback);
    DatabaseManager* database();

    std::unique_ptr<PPFloatDataValue> m_lastAnimatedValue;
    bool m_isAnimating = false;
    bool m_registered = false;
    engine::Ref<DatabaseManager> m_databaseManager;
    engine::Ref<GameplayManager> m_gameplayManager;
};

}  // namespace game
