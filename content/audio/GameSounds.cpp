/*
 * Ties generated audio clips to what happens in the game. Clips are fetched by name through
 * Sound(), which makes sure they are registered first. Small components then play them: some
 * subscribe to hit or match events, others watch a value frame by frame. The Attach, Add and Build
 * functions put those components and their audio sources on effects, characters and scene objects,
 * and fill in the references the components read.
 */
#include "content/audio/GameSounds.h"

#include <map>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/GeneratedSounds.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "game/character/MovementCharacterController.h"
#include "game/combat/HitPoint.h"
#include "game/combat/ShooterController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/core/MinMaxStruct.h"
#include "game/feedback/PlayerVibrateManager.h"
#include "game/feedback/VibrateOnEnable.h"
#include "game/match/GameplayManager.h"

namespace content {

using namespace engine;

namespace {

// The ears hang on the main camera, about this far above the action: sounds
// on screen play at full volume and fade beyond it.
constexpr float kHearingDistance = 25.f;

// One row of the effect table; the clip is a registered name that is resolved when the sound is
// attached.
struct EffectSound {
    const char* clip;
    float volume;
    bool vibrates;  // explosions shake the pad
};

// Keyed by effect template name and built on first use. A template without a row stays silent, so
// a new effect needs an entry here to be heard.
const std::map<std::string, EffectSound>& EffectSounds() {
    static const std::map<std::string, EffectSound> table = {
        {"impact_explosion", {"Explosion", 1.f, true}},
        {"impact_spark", {"ImpactScenery", 0.45f, false}},
        {"impact_spark_loose", {"Pickup", 0.8f, false}},  // an ammo pick-up taken
        {"fx_jump_puff", {"Jump", 0.6f, false}},
        {"fx_dash_streak", {"Dash", 0.7f, false}},
        {"fx_fuel", {"Pickup", 0.8f, false}},
        {"fx_sprint", {"Pickup", 0.8f, false}},
        {"fx_shrine", {"Pickup", 0.8f, false}},
        {"fx_fountain", {"Pickup", 0.8f, false}},
        {"fx_teleport", {"Dash", 0.8f, false}},
    };
    return table;
}

// The thwack of a bullet in a body, at the body.
class FleshHitSound : public Component {
public:
    // Read in Awake, so it has to be assigned before the component wakes; if it is still empty
    // then, hits make no sound.
    Ref<TopDownShooter::HitPoint> health;
    void Awake() override {
        if (auto* hp = health.get()) hp->OnHit.Add(this, &FleshHitSound::OnHit);
    }
    void OnDestroy() override {
        // The health component may already be gone at this point, hence the check. If it is still
        // there, it must not keep a callback into a destroyed listener.
        if (auto* hp = health.get()) hp->OnHit.Remove(this, &FleshHitSound::OnHit);
    }
    void OnHit(int) {
        // The clip plays on a source of its own at the body's position, so overlapping hits do not
        // cut each other off. The damage amount does not change the volume.
        if (AudioSource* s = AudioSource::PlayClipAtPoint(Sound("ImpactFlesh"), transform()->position(), 0.8f))
            s->minDistance = kHearingDistance;
    }
};

// The jetpack's thrust plays while the fuel is burning.
class JetpackSound : public Component {
public:
    Ref<TopDownShooter::MovementCharacterController> movement;
    Ref<AudioSource> source;
    void Update() override {
        auto* move = movement.get();
        auto* audio = source.get();
        if (!move || !audio) return;
        // Burning means the fuel fell since the last frame: 50 to 49.5 counts, while refuelling or
        // a change below 0.0001 does not.
        const bool burning = move->JetPackFuel < m_lastFuel - 1e-4f;
        m_lastFuel = move->JetPackFuel;
        // A frame without burn (a frame with no physics step) does not cut the sound.
        m_quietFrames = burning ? 0 : m_quietFrames + 1;
        if (burning && !audio->isPlaying()) audio->Play();
        // Stops on the seventh frame in a row without burn: the count is back at 0 on a burning
        // frame and has to exceed 6.
        if (m_quietFrames > 6 && audio->isPlaying()) audio->Stop();
    }

private:
    // Starting at 0 makes the first reading of a filled tank look like a rise, so no thrust sounds
    // on the first frame.
    float m_lastFuel = 0.f;
    int m_quietFrames = 0;
};

// Start and end signals, and a heartbeat every second while health is below a quarter.
class MatchSounds : public Component {
public:
    void Awake() override {
        game::EventHandler::RegisterEvent(game::EVENTS::START_GAME_EVENT, this, &MatchSounds::OnStart);
        game::EventHandler::RegisterEvent(game::EVENTS::END_GAME_EVENT, this, &MatchSounds::OnEnd);
        game::EventHandler::RegisterEvent(game::EVENTS::ON_CHANGE_PLAYER_HP_SLIDER, this, &MatchSounds::OnHealth);
    }
    // Mirrors Awake one for one; an event registered there needs its line here, or the handler
    // would be called on a destroyed object.
    void OnDestroy() override {
        game::EventHandler::UnregisterEvent(game::EVENTS::START_GAME_EVENT, this, &MatchSounds::OnStart);
        game::EventHandler::UnregisterEvent(game::EVENTS::END_GAME_EVENT, this, &MatchSounds::OnEnd);
        game::EventHandler::UnregisterEvent(game::EVENTS::ON_CHANGE_PLAYER_HP_SLIDER, this, &MatchSounds::OnHealth);
    }
    void OnStart() { AudioSource::PlayClip2D(Sound("MatchStart"), 0.8f); }
    void OnEnd() {
        // Back to full, so a low value left from this match cannot start the heartbeat in the next
        // one before a new health event arrives.
        m_health = 1.f;
        AudioSource::PlayClip2D(Sound("MatchEnd"), 0.9f);
    }
    void OnHealth(game::MinMaxStruct hp) {
        const float range = hp.max - hp.min;
        // Health as a fraction of its range: 40 between 0 and 200 gives 0.2, which is low. An
        // empty range counts as full, which avoids a division by zero.
        m_health = range > 0.f ? (hp.current - hp.min) / range : 1.f;
    }
    void Update() override {
        // The timer also runs while health is fine, so the first beat comes at once when health
        // drops, provided a second has passed since the last one.
        m_sinceBeat += Time::deltaTime();
        // Zero is left out, so the heartbeat falls silent once the player is dead.
        const bool low = m_health > 0.f && m_health < 0.25f;
        if (!low || game::GameplayManager::state != game::GameplayManager::State::Started || m_sinceBeat < 1.f) return;
        m_sinceBeat = 0.f;
        AudioSource::PlayClip2D(Sound("LowHealth"), 0.9f);
    }

private:
    float m_health = 1.f;
    float m_sinceBeat = 1.f;
};

}  // namespace

// Called from every Sound() lookup, so repeated calls must stay cheap and change nothing.
void RegisterGameSounds() {
    GeneratedSounds::RegisterAll();
    // The item database names each gun's shot.
    static const std::pair<const char*, const char*> kShots[] = {
        {"shot_pistol", "ShotPistol"},
        {"shot_dual_pistols", "ShotDualPistols"},
        {"shot_rifle", "ShotRifle"},
        {"shot_shotgun", "ShotShotgun"},
        {"shot_machine_gun", "ShotMachineGun"},
        {"shot_rocket_launcher", "RocketLaunch"},
        {"shot_flame_thrower", "FlameLoop"},
    };
    for (const auto& [alias, clipName] : kShots) {
        // An alias that is already registered is kept, which also makes later calls skip the work.
        if (AssetRegistry::Contains<AudioClip>(alias)) continue;
        if (AudioClip* clip = AssetRegistry::Find<AudioClip>(clipName))
            // The generated clips live for the whole run; the alias owns nothing.
            AssetRegistry::Register<AudioClip>(alias, std::shared_ptr<AudioClip>(clip, [](AudioClip*) {}));
    }
}

AudioClip* Sound(const std::string& name) {
    RegisterGameSounds();
    return AssetRegistry::Find<AudioClip>(name);
}

void PlayClick() { AudioSource::PlayClip2D(Sound("Click"), 0.7f); }

// Only configures a source on the template; no Play call is made here. With playOnAwake set, the
// sound starts when an effect made from it wakes.
void AttachEffectSound(GameObject& effect, const std::string& templateName) {
    auto it = EffectSounds().find(templateName);
    if (it == EffectSounds().end()) return;
    auto* source = effect.AddComponent<AudioSource>();
    source->clip = Sound(it->second.clip);
    source->volume = it->second.volume;
    source->spatialBlend = 1.f;
    source->minDistance = kHearingDistance;
    source->playOnAwake = true;
    if (it->second.vibrates) effect.AddComponent<game::VibrateOnEnable>();
}

// Call this after the shooter is equipped: the gun's audio source is taken from it here, and a
// shooter without one yet keeps its default loudness and range.
void AddCharacterFeedback(GameObject& root, TopDownShooter::HitPoint& health, bool isBot) {
    auto* vibrate = root.AddComponent<game::PlayerVibrateManager>();
    vibrate->m_hitPoint = Ref<TopDownShooter::HitPoint>(&health);
    vibrate->m_isBot = isBot;
    root.AddComponent<FleshHitSound>()->health = Ref<TopDownShooter::HitPoint>(&health);
    // Gunfire at the camera's distance; the bots' guns sit behind the player's own.
    if (auto* shooter = root.GetComponent<TopDownShooter::ShooterController>())
        if (AudioSource* gun = shooter->m_audioSource.get()) {
            gun->minDistance = kHearingDistance;
            gun->volume = isBot ? 0.45f : 0.8f;
        }
    // What follows is for the jetpack, which bots do not have.
    if (isBot) return;
    auto* move = root.GetComponent<TopDownShooter::MovementCharacterController>();
    if (!move) return;
    // A source of its own, so starting and stopping the thrust loop leaves the gun's sound alone.
    auto* thrust = root.AddComponent<AudioSource>();
    thrust->clip = Sound("JetpackLoop");
    thrust->loop = true;
    // JetpackSound alone decides when the loop starts and stops.
    thrust->playOnAwake = false;
    thrust->volume = 0.7f;
    auto* jet = root.AddComponent<JetpackSound>();
    jet->movement = Ref<TopDownShooter::MovementCharacterController>(move);
    jet->source = Ref<AudioSource>(thrust);
}

void BuildMatchSounds(GameObject* listener) {
    // Each call creates another object, so build this once per match scene; a second one would
    // double the signals.
    GameObject::Create("MatchSounds")->AddComponent<MatchSounds>();
    if (listener && !listener->GetComponent<AudioListener>()) listener->AddComponent<AudioListener>();
}

}  // namespace content

namespace content {

void BuildMenuMusic() {
    RegisterGameSounds();
    // The menu music has its own registration and must be in place before the lookup below.
    GeneratedSounds::RegisterMenuMusic();
    // Settings go in before the source wakes and starts.
    Runtime::Get().BeginDeferredAwake();
    GameObject* go = GameObject::Create("MenuMusic");
    auto* music = go->AddComponent<AudioSource>();
    music->clip = Sound("MenuMusic");
    music->loop = true;
    music->volume = 0.55f;  // under the clicks of the menu's buttons
    // Without the mixer or a matching group the music still plays, only not routed through that
    // group.
    if (auto* mixer = AssetRegistry::Find<AudioMixer>("MainMixer")) {
        auto groups = mixer->FindMatchingGroups("Music");
        if (!groups.empty()) music->outputAudioMixerGroup = groups.front();
    }
    music->playOnAwake = true;
    // Pairs with BeginDeferredAwake above, so no early return may come between them. The source
    // wakes here with its settings complete.
    Runtime::Get().EndDeferredAwake();
}

}  // namespace content
