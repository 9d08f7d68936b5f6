#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "content/audio/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/GeneratedSounds.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/AssetRegistry.h"

namespace app {

// Auditions every sound of the game once, in turn, through the sound
// device at full volume, with a second of silence between them; prints
// where each starts so a recording (SDL's disk driver) can be cut and
// measured. Loops play for two seconds.
int RunSoundCheck(const AppOptions&) {
    if (!engine::AudioSystem::SetBackend(std::make_unique<engine::SdlAudioBackend>())) {
        std::cerr << "topdown: no sound device\n";
        return 1;
    }
    content::RegisterGameSounds();
    std::vector<const char*> names = {"Shot", "Explosion", "Hit", "FlameLoop", "Click"};
    for (const auto& e : engine::GeneratedSounds::All()) names.push_back(e.name);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (const char* name : names) {
        engine::AudioClip* clip = engine::AssetRegistry::Find<engine::AudioClip>(name);
        if (!clip) continue;
        const bool loop = std::string(name).find("Loop") != std::string::npos;
        const double seconds = loop ? 2.0 : clip->length();
        engine::VoiceParams params;
        params.loop = loop;
        std::printf("sound-check: %-16s at %7.3f s for %.3f s\n", name, elapsed(), seconds);
        std::fflush(stdout);
        const uint64_t voice =
            engine::AudioSystem::voices().Start(clip->sharedData(), clip->channels(), clip->frequency(), params);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        engine::AudioSystem::voices().Stop(voice);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::printf("sound-check: done at %.3f s\n", elapsed());
    return 0;
}

}  // namespace app
