#pragma once

namespace game {

// The names of the game's bus events. Each value equals its constant's name,
// except ON_EXP_SLIDER_ANIMATION_COMPLATE, whose value keeps the lower-case
// "xp" that stored layouts and the UI already use.
struct EVENTS {
    static constexpr const char* ON_LEVEL_LOADED = "ON_LEVEL_LOADED";
    static constexpr const char* FORCED_UPDATE_EXP_SLIDERS = "FORCED_UPDATE_EXP_SLIDERS";
    static constexpr const char* START_GAME_EVENT = "START_GAME_EVENT";
    static constexpr const char* END_GAME_EVENT = "END_GAME_EVENT";
    static constexpr const char* GET_BONUS_EVENT = "GET_BONUS_EVENT";
    static constexpr const char* GET_EXP_EVENT = "GET_EXP_EVENT";
    static constexpr const char* UI_START_GAME_EVENT = "UI_START_GAME_EVENT";
    static constexpr const char* UI_PAUSE_GAME_EVENT = "UI_PAUSE_GAME_EVENT";
    static constexpr const char* PAUSE_GAME_EVENT = "PAUSE_GAME_EVENT";
    static constexpr const char* UI_EXIT_GAME_EVENT = "UI_EXIT_GAME_EVENT";
    static constexpr const char* UI_END_GAME_EVENT = "UI_END_GAME_EVENT";
    static constexpr const char* PLAYER_DIE_EVENT = "PLAYER_DIE_EVENT";
    static constexpr const char* SPAWN_PLAYER = "SPAWN_PLAYER";
    static constexpr const char* PLAYER_CHANGE_WEAPON = "PLAYER_CHANGE_WEAPON";
    static constexpr const char* CHANGE_CAMERA_TARGET = "CHANGE_CAMERA_TARGET";
    static constexpr const char* GAMEPLAY_SCORE = "GAMEPLAY_SCORE";
    static constexpr const char* GAMEPLAY_TIMER = "GAMEPLAY_TIMER";
    static constexpr const char* UNEQUIP_ALL_COMMAND = "UNEQUIP_ALL_COMMAND";
    static constexpr const char* EQUIP_ITEM = "EQUIP_ITEM";
    static constexpr const char* UNEQUIP_ITEM = "UNEQUIP_ITEM";
    static constexpr const char* ON_EQUIP_ITEM = "ON_EQUIP_ITEM";
    static constexpr const char* ON_UNEQUIP_ITEM = "ON_UNEQUIP_ITEM";
    static constexpr const char* SAVE = "SAVE";
    static constexpr const char* ON_EQUIP_BACKGROUND = "ON_EQUIP_BACKGROUND";
    static constexpr const char* ON_PRE_EQUIP = "ON_PRE_EQUIP";
    static constexpr const char* ON_EQUIP = "ON_EQUIP";
    static constexpr const char* ON_CHANGE_PLAYER_HP_SLIDER = "ON_CHANGE_PLAYER_HP_SLIDER";
    static constexpr const char* ON_CHANGE_PLAYER_BOT_EXP_SLIDER = "ON_CHANGE_PLAYER_BOT_EXP_SLIDER";
    static constexpr const char* ON_CHANGE_PLAYER_OBJECT_EXP_SLIDER = "ON_CHANGE_PLAYER_OBJECT_EXP_SLIDER";
    static constexpr const char* ON_CHANGE_USERNAME = "ON_CHANGE_USERNAME";
    static constexpr const char* ON_CHANGE_SOUND_ACTIVITY = "ON_CHANGE_SOUND_ACTIVITY";
    static constexpr const char* ON_CHANGE_SKIN_COLLECTION = "ON_CHANGE_SKIN_COLLECTION";
    static constexpr const char* ON_CHANGE_WEAPON = "ON_CHANGE_WEAPON";
    static constexpr const char* ON_LOAD_PLAYER_DATA = "ON_LOAD_PLAYER_DATA";
    static constexpr const char* UNLOCK_ITEM = "UNLOCK_ITEM";
    static constexpr const char* ON_CHANGE_VIBRATION_ACTIVITY = "ON_CHANGE_VIBRATION_ACTIVITY";
    static constexpr const char* ON_EXP_SLIDER_ANIMATION_COMPLATE = "ON_Exp_SLIDER_ANIMATION_COMPLATE";

    // Names raised by the UI framework or by tools, outside the constants above.
    static constexpr const char* LoadGameScene = "LoadGameScene";
    static constexpr const char* LoadMenuScene = "LoadMenuScene";
    static constexpr const char* VibrationOff = "VibrationOff";
    static constexpr const char* TestEvent = "TestEvent";
    // Scoped events raised by the animation relay and the shooter.
    static constexpr const char* SHOOT = "SHOOT";
    static constexpr const char* SHOW_PROJECTILE = "SHOW_PROJECTILE";
    static constexpr const char* RELOAD_LAUNCHER = "RELOAD_LAUNCHER";
    // Observable values owned by the shooter.
    static constexpr const char* PLAYER_WEAPON_BULLETS = "PLAYER_WEAPON_BULLETS";
    static constexpr const char* PLAYER_WEAPON_ICON = "PLAYER_WEAPON_ICON";
    static constexpr const char* PLAYER_WEAPON_NAME = "PLAYER_WEAPON_NAME";
    static constexpr const char* PLAYER_WEAPON_POCKET = "PLAYER_WEAPON_POCKET";
    // A line for the player about the weapons (a refused pick-up, nothing to drop, out of ammunition).
    static constexpr const char* PLAYER_WEAPON_MESSAGE = "PLAYER_WEAPON_MESSAGE";
};

}  // namespace game
