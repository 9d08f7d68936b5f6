/*
 * Builds a single state machine that every caller shares. Its two layers run side by side on the
 * same parameters: one moves the legs, the other handles aiming, shooting and switching weapons.
 * Timed events on the arm states tell the game when to release a shot or finish a reload. States,
 * transitions and parameters find each other by name, so a rename has to be made everywhere.
 */
#include "content/characters/CharacterAnimatorController.h"

#include "engine/anim/AnimatorController.h"
#include "game/items/WeaponAnimationIndex.h"

namespace content {

using namespace engine;

std::shared_ptr<AnimatorController> CharacterAnimatorController() {
    // A float because it is compared as a condition's threshold; as a constant it can be used in
    // the lambda without a capture.
    constexpr float kLauncher = static_cast<float>(game::WeaponAnimationIndex::RocketLauncher);
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Running", AnimatorParameterType::Bool);
        // Starts true, so a character counts as standing until the movement code reports
        // otherwise.
        c->AddParameter("Grounded", AnimatorParameterType::Bool).defaultBool = true;
        c->AddParameter("X", AnimatorParameterType::Float);
        c->AddParameter("Y", AnimatorParameterType::Float);
        c->AddParameter("Jump", AnimatorParameterType::Trigger);
        c->AddParameter("Dash", AnimatorParameterType::Trigger);
        c->AddParameter("MovementIndex", AnimatorParameterType::Int);
        c->AddParameter("WeaponType", AnimatorParameterType::Int);
        c->AddParameter("Switch", AnimatorParameterType::Trigger);
        c->AddParameter("Shot", AnimatorParameterType::Trigger);
        c->AddParameter("Shooting", AnimatorParameterType::Bool);
        c->AddParameter("Die", AnimatorParameterType::Trigger);

        // Legs: idle, run, jump, dash; death from anywhere.
        AnimatorLayer& base = c->AddLayer("Base Layer");
        base.defaultState = "Idle";
        base.states = {{"Idle", 1.f, 1.f, true, {}},
                       {"Run", 0.6f, 1.f, true, {}},
                       {"Jump", 0.5f, 1.f, false, {}},
                       {"Dash", 0.3f, 1.f, false, {}},
                       {"Death", 1.2f, 1.f, false, {}}};
        // An empty source name stands for any state. Jump waits for both the ground and the end of
        // its half-second clip: landing after 0.3 seconds still holds it until 0.5. Death has no
        // transition out.
        base.transitions = {
            {"", "Death", {{"Die", ConditionMode::If}}},
            {"Idle", "Run", {{"Running", ConditionMode::If}}},
            {"Run", "Idle", {{"Running", ConditionMode::IfNot}}},
            {"Idle", "Jump", {{"Jump", ConditionMode::If}}},
            {"Run", "Jump", {{"Jump", ConditionMode::If}}},
            {"Jump", "Idle", {{"Grounded", ConditionMode::If}}, true, 1.f},
            {"Idle", "Dash", {{"Dash", ConditionMode::If}}},
            {"Run", "Dash", {{"Dash", ConditionMode::If}}},
            {"Dash", "Idle", {}, true, 1.f},
        };
        // Arms: the shot releases "SHOOT" a tenth of a second in; the
        // launcher's reload shows the next rocket and plays its sound.
        AnimatorLayer& arms = c->AddLayer("Arms");
        arms.defaultState = "Aim";
        // Event times must lie within their state's length: the last launcher event at 0.55 still
        // fits into 0.6 seconds.
        arms.states = {
            {"Aim", 1.f, 1.f, true, {}},
            {"Shot", 0.15f, 1.f, false, {{0.1f, "Call", "SHOOT"}}},
            {"LauncherShot",
             0.6f,
             1.f,
             false,
             {{0.1f, "Call", "SHOOT"}, {0.45f, "Call", "RELOAD_LAUNCHER"}, {0.55f, "Call", "SHOW_PROJECTILE"}}},
            {"Switch", 0.25f, 1.f, false, {}},
            {"Dead", 1.f, 1.f, false, {}}};
        // With the launcher in hand both shot transitions match, so the more specific one stands
        // first. Shots and switches start only from Aim, so each finishes before the next begins.
        arms.transitions = {
            {"", "Dead", {{"Die", ConditionMode::If}}},
            {"Aim", "LauncherShot", {{"Shot", ConditionMode::If}, {"MovementIndex", ConditionMode::Equals, kLauncher}}},
            {"Aim", "Shot", {{"Shot", ConditionMode::If}}},
            {"Shot", "Aim", {}, true, 1.f},
            {"LauncherShot", "Aim", {}, true, 1.f},
            {"Aim", "Switch", {{"Switch", ConditionMode::If}}},
            {"Switch", "Aim", {}, true, 1.f},
        };
        return c;
    }();
    // Callers get the same object, so a change made through one pointer shows on every character
    // using it.
    return controller;
}

}  // namespace content
