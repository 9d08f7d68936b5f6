#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The rest of the game's synthesised sounds, beside GeneratedAudio's shot,
// explosion, hit, flame and click: a shot for each kind of gun, reloading,
// the dry click of an empty gun, bullets striking flesh and scenery,
// pick-ups, jump, dash, the jetpack loop, the match start and end signals
// and the low-health heartbeat. Deterministic: the same clips every run.
class GeneratedSounds {
public:
    struct Entry {
        const char* name;
        std::shared_ptr<AudioClip> (*make)();
    };
    // Every clip by its asset name ("ShotPistol", "Reload", "JetpackLoop", ...).
    static const std::vector<Entry>& All();

    static std::shared_ptr<AudioClip> ShotPistol();
    static std::shared_ptr<AudioClip> ShotDualPistols();
    static std::shared_ptr<AudioClip> ShotRifle();
    static std::shared_ptr<AudioClip> ShotMachineGun();
    static std::shared_ptr<AudioClip> ShotShotgun();
    static std::shared_ptr<AudioClip> RocketLaunch();
    static std::shared_ptr<AudioClip> Reload();
    static std::shared_ptr<AudioClip> EmptyClick();
    static std::shared_ptr<AudioClip> ImpactFlesh();
    static std::shared_ptr<AudioClip> ImpactScenery();
    static std::shared_ptr<AudioClip> Pickup();
    static std::shared_ptr<AudioClip> Jump();
    static std::shared_ptr<AudioClip> Dash();
    static std::shared_ptr<AudioClip> JetpackLoop();
    static std::shared_ptr<AudioClip> MatchStart();
    static std::shared_ptr<AudioClip> MatchEnd();
    static std::shared_ptr<AudioClip> LowHealth();
    // The menu's music: a calm loop of eight bars (about 20 s) of pad chords,
    // bass, a plucked arpeggio and soft drums; loops without a seam. Heavier to
    // make than the rest, so it is not among All(): RegisterMenuMusic makes it
    // when a menu first asks, and later calls reuse the samples.
    static std::shared_ptr<AudioClip> MenuMusic();
    static void RegisterMenuMusic();

    // Registers every clip under its name (once); GeneratedAudio's defaults too.
    static void RegisterAll();
};

}  // namespace engine
