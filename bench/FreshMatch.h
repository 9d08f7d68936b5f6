#pragma once
// What a benchmark resets before each headless match so that every match
// starts as in a new process: the runtime, the bus, the UI's events, settings
// kept in memory, the seed and the match's length and bots.
#include <cstdint>

#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EventHandler.h"

namespace bench {

inline void ResetForFreshMatch(uint32_t seed, float seconds, int bots) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    engine::Runtime::Reset();
    game::EventHandler::ResetForTests();
    engine::ui::UIMessenger::Reset();
    engine::PlayerPrefs::UseMemoryOnly();
    engine::Random::InitState(seed);
    content::matchSettings().matchSeconds = seconds;
    content::matchSettings().bots = bots;
}

}  // namespace bench
