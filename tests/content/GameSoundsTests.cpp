/*
 * Checks that the registered combat assets are wired to the right sounds and vibrations. The
 * fixture registers the assets once per test; the tests then look clips and prefabs up by name, or
 * instantiate a prefab and inspect its components. Clips are compared by pointer, so two names
 * count as different sounds only when they lead to different clip objects.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/audio/GameSounds.h"
#include "content/characters/PlayerCharacter.h"
#include "content/combat/CombatContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/EventHandler.h"
#include "game/feedback/PlayerVibrateManager.h"
#include "game/feedback/VibrateOnEnable.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

class GameSoundsTest : public ::testing::Test {
protected:
    // The runtime member is already constructed when this runs, so registration happens inside a
    // live runtime.
    void SetUp() override { content::RegisterCombatAssets(); }
    TestRuntime rt;
};

TEST_F(GameSoundsTest, EachGunHasItsOwnShot) {
    // A set keeps each pointer once, so it reaches 6 only if no two names lead to the same clip.
    std::set<AudioClip*> clips;
    for (const char* name : {"shot_pistol", "shot_dual_pistols", "shot_rifle", "shot_shotgun", "shot_machine_gun",
                             "shot_rocket_launcher"}) {
        AudioClip* clip = AssetRegistry::Find<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NE(clip, AssetRegistry::Find<AudioClip>("Shot")) << name << " fell back to the generic shot";
        clips.insert(clip);
    }
    EXPECT_EQ(clips.size(), 6u) << "no two guns share a sound";
    EXPECT_NE(AssetRegistry::Find<AudioClip>("EmptyClick"), AssetRegistry::Find<AudioClip>("Click"))
        << "the empty gun has its own dry click";
}

TEST_F(GameSoundsTest, EffectsSoundWhenTheyAppearAndExplosionsVibrate) {
    const struct {
        const char* effect;
        const char* clip;
        bool vibrates;
    } table[] = {{"impact_explosion", "Explosion", true},
                 {"impact_spark", "ImpactScenery", false},
                 {"impact_spark_loose", "Pickup", false}};
    for (auto& row : table) {
        SCOPED_TRACE(row.effect);
        Prefab* effect = AssetRegistry::Find<Prefab>(row.effect);
        ASSERT_NE(effect, nullptr);
        // No step follows, so the source has to be playing as soon as Instantiate returns.
        GameObject* copy = Instantiate(*effect);
        auto* source = copy->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip, AssetRegistry::Find<AudioClip>(row.clip));
        EXPECT_TRUE(source->playOnAwake);
        EXPECT_TRUE(source->isPlaying()) << "plays as it appears";
        // Compared both ways: the explosion must carry the component and the two sparks must not.
        EXPECT_EQ(copy->GetComponent<game::VibrateOnEnable>() != nullptr, row.vibrates);
    }
}

TEST_F(GameSoundsTest, ThePlayersBodyThrustsHitsAndVibrates) {
    GameObject* player = Instantiate(content::PlayerCharacterPrefab());
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<game::PlayerVibrateManager>(), nullptr);
    bool thrust = false;
    // The body may carry several audio sources and GetComponent would give just one, so all
    // components are searched. One source must meet all three conditions at once: the jetpack
    // clip, looping, and silent on awake.
    for (auto& c : player->components())
        if (auto* source = dynamic_cast<AudioSource*>(c.get()))
            thrust |=
                source->clip == AssetRegistry::Find<AudioClip>("JetpackLoop") && source->loop && !source->playOnAwake;
    EXPECT_TRUE(thrust) << "the jetpack's loop waits for the thrust";
}

}  // namespace
