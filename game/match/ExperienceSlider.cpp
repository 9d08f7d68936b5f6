/*
 * Shows one kind of experience as a position within its level, on a slider with two labels. Bus
 * events and the player's spawn lead to OnGetExp, which writes the profile's figure straight to
 * the widgets or, in the menu, starts the Animate coroutine. Animate walks level by level from
 * m_lastAnimatedValue to the profile's total and stores that total at the end. m_isAnimating keeps
 * a second run from starting, and a run waits until OnLevelLoaded has set IsLevelLoaded.
 */
#include "game/match/ExperienceSlider.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/PlayerController.h"
#include "game/core/DefaultTextForm.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/ExperienceTable.h"
#include "game/match/GameplayManager.h"
#include "game/progression/DatabaseManager.h"

namespace game {

DatabaseManager* ExperienceSlider::database() { return DatabaseManager::Find(m_databaseManager); }

void ExperienceSlider::Awake() {
    PlayerSpawnListenerBase::Awake();
    // The object's name is part of the settings key, so sliders with the same name share one
    // stored value, and renaming an object leaves its old value behind.
    std::string key = std::string(kLastValueKey) + name();
    m_lastAnimatedValue = std::make_unique<PPFloatDataValue>(key, key);
    ApplyLast();
    EventHandler::RegisterEvent(EVENTS::GET_EXP_EVENT, this, &ExperienceSlider::OnGetExp);
    EventHandler::RegisterEvent(EVENTS::ON_LEVEL_LOADED, this, &ExperienceSlider::OnLevelLoaded);
    EventHandler::RegisterEvent(EVENTS::FORCED_UPDATE_EXP_SLIDERS, this, &ExperienceSlider::ForcedUpdateSliders);
    m_registered = true;
}

void ExperienceSlider::OnDestroy() {
    PlayerSpawnListenerBase::OnDestroy();
    if (!m_registered) return;
    EventHandler::UnregisterEvent(EVENTS::GET_EXP_EVENT, this, &ExperienceSlider::OnGetExp);
    EventHandler::UnregisterEvent(EVENTS::ON_LEVEL_LOADED, this, &ExperienceSlider::OnLevelLoaded);
    EventHandler::UnregisterEvent(EVENTS::FORCED_UPDATE_EXP_SLIDERS, this, &ExperienceSlider::ForcedUpdateSliders);
    m_registered = false;
}

// With a slider present, the label reads the value back after SetValue, so both show the same
// figure. The cast drops the fraction: 149.8 is written as 149.
void ExperienceSlider::ShowExp(float value) {
    engine::ui::Slider* slider = m_slider.get();
    if (slider) slider->SetValue(value);
    if (engine::ui::Text* label = m_currentExpLabel.get())
        label->text = std::to_string(static_cast<int>(slider ? slider->value() : value)) + "/" +
                      DefaultTextForm(slider ? slider->maxValue : 0.f);
}

void ExperienceSlider::ApplyLast() {
    DatabaseManager* manager = database();
    const ExperienceTable* table =
        manager && manager->Database ? manager->Database->GetExperienceTable(m_type) : nullptr;
    if (!table) return;
    float exp = m_lastAnimatedValue->Value();
    const ExperienceLevel* range = table->GetLevelData(exp);
    if (!range) return;  // a value outside the table: the slider keeps what it shows
    if (engine::ui::Slider* slider = m_slider.get()) {
        slider->minValue = range->From;
        slider->maxValue = range->To - 1.f;
    }
    if (engine::ui::Text* label = m_levelLabel.get()) label->text = std::to_string(table->GetLevel(exp));
    ShowExp(exp);
}

// A gain of 0 of the slider's own kind serves as a refresh: it passes the type check in OnGetExp,
// which then works from the profile's figure.
void ExperienceSlider::OnSpawnPlayer(engine::GameObject*) {
    if (!m_gameplayManager)
        m_gameplayManager = engine::Ref<GameplayManager>(engine::FindObjectOfType<GameplayManager>());
    GameplayManager* gameplay = m_gameplayManager.get();
    TopDownShooter::PlayerController* player = gameplay ? gameplay->Player() : nullptr;
    OnGetExp(m_type, 0, player ? player->ID() : std::string());
}

void ExperienceSlider::OnGetExp(ExperienceType type, int, std::string playerId) {
    DatabaseManager* manager = database();
    // Account experience grows with every gain of the other kinds, so its slider follows them all.
    bool mine = type == m_type || (m_type == ExperienceType::Account && type != ExperienceType::None);
    if (!mine || !manager || playerId != manager->Username().Value()) return;
    if (m_isMenu) {
        // A gain that arrives during a run starts nothing. Animate reads the profile once, after
        // the level has loaded, so gains before that read are included and later ones wait for the
        // next run.
        if (!m_isAnimating) StartCoroutine(Animate());
        return;
    }
    const ExperienceTable* table = manager->Database ? manager->Database->GetExperienceTable(m_type) : nullptr;
    if (!table) return;
    // The total comes from the profile, not from the event's value. m_lastAnimatedValue is only
    // read on this path, so the gain remains for a menu run to animate.
    float exp = manager->PlayerData().GetExperience(m_type);
    const ExperienceLevel* range = table->GetLevelData(exp);
    if (!range) return;
    if (engine::ui::Slider* slider = m_slider.get()) {
        slider->minValue = range->From;
        slider->maxValue = range->To;
        slider->SetValue(m_lastAnimatedValue->Value());
        slider->SetValue(exp);
    }
    if (engine::ui::Text* label = m_levelLabel.get()) label->text = std::to_string(table->GetLevel(exp));
    if (engine::ui::Text* label = m_currentExpLabel.get())
        label->text = DefaultTextForm(exp) + "/" + DefaultTextForm(range->To);
}

void ExperienceSlider::ForcedUpdateSliders() {
    if (!m_isAnimating) StartCoroutine(Animate());
}

// Calls back once per frame with a linear blend: from 150 to 200 over 1 second, 0.5 seconds in
// gives 175. The first call passes `from`, and `to` itself is not passed, so callers set the end
// value themselves. A duration of 0 skips the loop and with it the division.
engine::Routine ExperienceSlider::ValueTween(float duration, float from, float to,
                                             std::function<void(float)> callback) {
    float elapsed = 0.f;
    while (elapsed < duration) {
        callback(from + (to - from) * (elapsed / duration));
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine ExperienceSlider::Animate() {
    m_isAnimating = true;
    while (!IsLevelLoaded) co_await engine::WaitForEndOfFrame{};
    DatabaseManager* manager = database();
    const ExperienceTable* table =
        manager && manager->Database ? manager->Database->GetExperienceTable(m_type) : nullptr;
    float start = m_lastAnimatedValue->Value();
    float currentExp = manager ? manager->PlayerData().GetExperience(m_type) : start;
    if (!table || start == currentExp) {
        // With nothing to animate the completion event is still sent, after a short wait, so a
        // listener waiting for this slider is not left hanging.
        co_await engine::WaitForSeconds{0.25f};
        m_isAnimating = false;
        EventHandler::ExecuteEvent(EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE, m_type);
        co_return;
    }
    bool isLast = false;
    float deltaExp = start;
    while (!isLast) {
        const ExperienceLevel* range = table->GetLevelData(deltaExp);
        if (!range) {
            // No level holds this value (a table that does not reach it): show where it ends up.
            engine::Log::Warning("{}: experience {} lies outside the {} table", name(), deltaExp,
                                 static_cast<int>(m_type));
            break;
        }
        int level = table->GetLevel(deltaExp);
        if (engine::ui::Text* label = m_levelLabel.get()) label->text = std::to_string(level);
        engine::ui::Slider* slider = m_slider.get();
        float max = range->To - 1.f;
        if (slider) {
            slider->minValue = range->From;
            slider->maxValue = max;
            slider->SetValue(deltaExp);
        }
        float from = deltaExp;
        float target;
        // With levels 100 to 200 and 200 to 300, a run from 150 to 250 first has max 199, so it
        // fills to 200 and continues from there; the second pass has max 299 and ends at 250. This
        // needs the table to place a level's To in the next level, otherwise deltaExp would stop
        // advancing.
        if (currentExp > max) {
            target = range->To;
            deltaExp = range->To;
        } else {
            target = currentExp;
            deltaExp = currentExp;
            isLast = true;
        }
        if (onSegment) onSegment({range->From, max, from, target, level});
        co_await ValueTween(1.f, from, target, [this](float v) { ShowExp(v); });
        // The tween stops a frame short of its target; the bar ends on the real figure.
        if (isLast) ShowExp(target);
        engine::Transform* labelTransform = m_levelLabel ? m_levelLabel.get()->transform() : nullptr;
        auto scale = [labelTransform](float s) {
            if (labelTransform) labelTransform->SetLocalScale({s, s, s});
        };
        co_await ValueTween(0.1f, 1.f, 1.5f, scale);
        co_await ValueTween(0.1f, 1.5f, 1.f, scale);
        // The shrinking tween ends just above 1, so the exact scale is restored here.
        scale(1.f);
    }
    // Stored only once the loop is over: a run cut off by OnDisable leaves the old value, and the
    // next run starts from there again.
    m_lastAnimatedValue->Value(currentExp);
    m_isAnimating = false;
    EventHandler::ExecuteEvent(EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE, m_type);
}

}  // namespace game
