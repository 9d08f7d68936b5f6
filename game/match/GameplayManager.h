#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/DataValue.h"
#include "game/core/IMatch.h"

namespace TopDownShooter {
class PlayerController;
}

namespace game {

class AISystem;

// Owns the match: its state, score and timer. Starts the match at the end of
// the frame in which the player was spawned, counts the time down, toggles
// the pause on request and ends the match when time is up or the player dies.
// A window that goes out of sight (minimised, a phone's page behind another
// app) pauses a running match as the pause button does; showing it again
// resumes only a match that this pause had stopped, never one the player paused.
class GameplayManager : public IMatch {
public:
    // The most recently created manager.
    static GameplayManager* Instance() { return s_instance.get(); }

    // Authored settings.
    bool m_startGame = true;  // whether spawning the player starts a match
    int m_gameTimer = 300;    // match length in seconds
    // A length with a fraction of a second (the command line's); 0 keeps m_gameTimer.
    float matchSeconds = 0.f;

    [[maybe_unused]] static constexpr DataAnnotation kScoreAnnotation{"Gameplay/Score", "GAMEPLAY_SCORE"};
    [[maybe_unused]] static constexpr DataAnnotation kTimerAnnotation{"Gameplay/Timer", "GAMEPLAY_TIMER"};
    std::optional<DataValue<int>> m_score;
    std::optional<DataValue<float>> m_timer;

    // The match's length in seconds (the command line's fraction, else the authored timer).
    float MatchLength() const { return matchSeconds > 0.f ? matchSeconds : static_cast<float>(m_gameTimer); }
    // Seconds played of the running match: its length less the time left.
    float ElapsedSeconds() const {
        return m_timer ? static_cast<float>(std::max(0.0, MatchLength() - SecondsLeft())) : 0.f;
    }
    // The time left, exact at any length: a float of a day's seconds no longer
    // takes a 1/60 s step as it is (it would lose or gain a second a minute).
    double SecondsLeft() const;

    TopDownShooter::PlayerController* Player() const;
    engine::Transform* PlayerTransform() const { return m_playerTransform.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnSpawnPlayer(engine::GameObject* player) override;
    void PlayerDie(const std::string& killerId) override;
    float SqrtDistanceToPlayer(const engine::Vector3& position) const override;
    void EndGame();

    void OnGetBonus(int bonus, std::string playerId);
    void OnUIPause();
    void OnWindowHidden(bool hidden);

private:
    engine::Routine StartMatch();
    AISystem* aiSystem();
    // Held as plain handles so this header needs no character or roster headers.

    static inline engine::Ref<GameplayManager> s_instance;
    engine::ObjectHandle m_player;
    engine::Ref<engine::Transform> m_playerTransform;
    engine::ObjectHandle m_aiSystem;
    int m_visibilityListener = 0;
    bool m_pausedWhileHidden = false;  // the pause in force is the hidden window's, not the player's
    // The seconds left, counted in a double; m_timer announces them as a float.
    double m_secondsLeft = 0.0;
};

}  // namespace game
