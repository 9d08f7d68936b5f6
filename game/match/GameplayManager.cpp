/*
 * Runs one match: its state, countdown, score and end. A player's spawn points the camera at the
 * player and, if m_startGame is set, starts StartMatch, which sets the clock that Update then
 * counts down. The match ends through EndGame, either when the time runs out or from PlayerDie.
 * Pausing goes through OnUIPause for the button and the hidden window alike, and Update counts
 * only in State::Started. Awake must come first, since it creates the score and timer the other
 * methods write to.
 */
#include "game/match/GameplayManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/WindowVisibility.h"
#include "engine/ui/UIMessenger.h"
#include "game/ai/AISystem.h"
#include "game/camera/FollowTarget.h"
#include "game/character/PlayerController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

using engine::Log;

void GameplayManager::Awake() {
    // The state outlives its match (a run left mid-match, a test): a fresh process starts with none.
    static const bool resettable = engine::ProcessState::AddReset([] { state = State::NotStarted; });
    (void)resettable;
    engine::Time::SetTargetFrameRate(60);
    s_instance = engine::Ref<GameplayManager>(this);
    // The same object is published twice, under its own type and as the IMatch interface.
    s_current = engine::Ref<IMatch>(this);
    state = State::NotStarted;
    m_score.emplace(0, EVENTS::GAMEPLAY_SCORE);
    m_timer.emplace(0.f, EVENTS::GAMEPLAY_TIMER);
}

void GameplayManager::OnEnable() {
    EventHandler::RegisterEvent(EVENTS::GET_BONUS_EVENT, this, &GameplayManager::OnGetBonus);
    EventHandler::RegisterEvent(EVENTS::UI_PAUSE_GAME_EVENT, this, &GameplayManager::OnUIPause);
    m_visibilityListener = engine::WindowVisibility::AddListener([this](bool hidden) { OnWindowHidden(hidden); });
}

void GameplayManager::OnDisable() {
    EventHandler::UnregisterEvent(EVENTS::GET_BONUS_EVENT, this, &GameplayManager::OnGetBonus);
    EventHandler::UnregisterEvent(EVENTS::UI_PAUSE_GAME_EVENT, this, &GameplayManager::OnUIPause);
    engine::WindowVisibility::RemoveListener(m_visibilityListener);
    m_visibilityListener = 0;
}

void GameplayManager::OnSpawnPlayer(engine::GameObject* player) {
    Log::Info("OnSpawnPlayer");
    auto* controller = engine::GetComponent<TopDownShooter::PlayerController>(player);
    m_player = controller ? controller->handle() : engine::ObjectHandle{};
    m_playerTransform = engine::Ref<engine::Transform>(engine::TransformOf(player));
    EventHandler::ExecuteEvent(EVENTS::SPAWN_PLAYER, player);
    EventHandler::ExecuteEvent(EVENTS::CHANGE_CAMERA_TARGET, engine::TransformOf(player));
    if (m_startGame) StartCoroutine(StartMatch());
}

// The start events go out before the state changes, so their handlers still see the earlier state.
// The clock is set last, with no wait in between, so Update cannot count from an old value.
engine::Routine GameplayManager::StartMatch() {
    co_await engine::WaitForEndOfFrame{};
    EventHandler::ExecuteEvent(EVENTS::UI_START_GAME_EVENT);
    Log::Info("StartGame");
    EventHandler::ExecuteEvent(EVENTS::START_GAME_EVENT);
    state = State::Started;
    m_secondsLeft = MatchLength();
    m_timer->Value(MatchLength());
}

// The comparison is made in float because the timer holds m_secondsLeft rounded to float;
// comparing with the double itself would report a difference on most frames and lose the finer
// count.
double GameplayManager::SecondsLeft() const {
    // A value set on the timer from outside (a test, a tool) takes over the count.
    return m_timer && m_timer->Value() != static_cast<float>(m_secondsLeft) ? m_timer->Value() : m_secondsLeft;
}

void GameplayManager::Update() {
    if (state != State::Started) return;
    m_secondsLeft = SecondsLeft() - engine::Time::deltaTime();
    m_timer->Value(static_cast<float>(m_secondsLeft));
    if (m_secondsLeft < 0.0) EndGame();
}

void GameplayManager::OnUIPause() {
    state = state == State::Paused ? State::Started : State::Paused;
    // Any toggle ends the hidden window's claim; its own pause sets it again right after.
    m_pausedWhileHidden = false;
    EventHandler::ExecuteEvent(EVENTS::PAUSE_GAME_EVENT, state == State::Paused);
}

// If the player had already paused, the state is not Started, so hiding claims nothing and the
// match stays paused when the window returns. The claim depends on OnUIPause having run by the
// time Send returns.
void GameplayManager::OnWindowHidden(bool hidden) {
    // Through the same UI event as the pause button, so the pause screen,
    // the sound and the controls follow as they do for the player's pause.
    if (hidden && state == State::Started) {
        engine::ui::UIMessenger::Send(EVENTS::UI_PAUSE_GAME_EVENT);
        m_pausedWhileHidden = state == State::Paused;
    } else if (!hidden && m_pausedWhileHidden) {
        m_pausedWhileHidden = false;
        if (state == State::Paused) engine::ui::UIMessenger::Send(EVENTS::UI_PAUSE_GAME_EVENT);
    }
}

// The sum is formed in 64 bits before clamping: 2147483000 plus 1000 gives 2147484000, which is
// stored as 2147483647.
void GameplayManager::OnGetBonus(int bonus, std::string) {
    // The score stops at the ends of int instead of wrapping into a negative ranking.
    int64_t sum = static_cast<int64_t>(m_score->Value()) + bonus;
    m_score->Value(
        static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void GameplayManager::EndGame() {
    Log::Info("EndGame");
    // Set before the events, so their handlers already find the match over and Update no longer
    // counts.
    state = State::NotStarted;
    EventHandler::ExecuteEvent(EVENTS::END_GAME_EVENT);
    engine::ui::UIMessenger::Send(EVENTS::UI_END_GAME_EVENT, nullptr);
}

// The camera moves to a new object at the player's last position and rotation. It follows the
// killer only if the AI system knows killerId; otherwise it stays where it was placed. The death
// events go out before EndGame sends the end events.
void GameplayManager::PlayerDie(const std::string& killerId) {
    engine::GameObject* cameraTarget = engine::CreateObject("Camera Target");
    if (engine::Transform* player = m_playerTransform.get())
        engine::TransformOf(cameraTarget)->SetPositionAndRotation(player->position(), player->rotation());
    if (AISystem* ai = aiSystem())
        if (engine::Transform* killer = ai->FindAI(killerId))
            engine::AddComponent<FollowTarget>(cameraTarget)->Target = engine::Ref<engine::Transform>(killer);
    EventHandler::ExecuteEvent(EVENTS::CHANGE_CAMERA_TARGET, engine::TransformOf(cameraTarget));
    EventHandler::ExecuteEvent(EVENTS::PLAYER_DIE_EVENT);
    engine::ui::UIMessenger::Send(EVENTS::PLAYER_DIE_EVENT, gameObject());
    EndGame();
}

// Returns the squared distance, so an offset of (3, 0, 4) gives 25, not 5. Without a player the
// result is -1, which callers must tell apart from a real distance.
float GameplayManager::SqrtDistanceToPlayer(const engine::Vector3& position) const {
    engine::Transform* player = m_playerTransform.get();
    if (!player) return -1.f;
    return engine::SqrMagnitude(player->position() - position);
}

// The cast relies on m_player holding a PlayerController's handle, as OnSpawnPlayer stores it.
TopDownShooter::PlayerController* GameplayManager::Player() const {
    return static_cast<TopDownShooter::PlayerController*>(engine::Object::Resolve(m_player));
}

// The scene is searched only while the kept handle resolves to nothing; a failed search clears the
// handle, so the next call searches again.
AISystem* GameplayManager::aiSystem() {
    auto* cached = static_cast<AISystem*>(engine::Object::Resolve(m_aiSystem));
    if (!cached) {
        cached = engine::FindObjectOfType<AISystem>();
        m_aiSystem = cached ? cached->handle() : engine::ObjectHandle{};
    }
    return cached;
}

}  // namespace game
