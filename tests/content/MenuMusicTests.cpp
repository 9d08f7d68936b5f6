/*
 * Follows the menu's music from the menu into a match and back, and measures what the mixer puts
 * out while the sound settings change. The source is looked up again at each check, since scene
 * changes can remove it, and loudness is read from mixed samples, not from the settings. The
 * full-volume reading is taken first because the later one is judged against it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/scenes/HeadlessMatch.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneQueries.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/feedback/SoundManager.h"
#include "game/match/GameplayManager.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

// Finds the source by its clip, not by object name. Null means that either the clip is not
// registered or no source in the scene holds it.
AudioSource* MenuMusic() {
    AudioClip* clip = AssetRegistry::Find<AudioClip>("MenuMusic");
    if (!clip) return nullptr;
    for (AudioSource* s : FindObjectsOfType<AudioSource>())
        if (s->clip == clip) return s;
    return nullptr;
}

// The loudest sample of what the sound card would get next (after a first
// block, so the voices' gain ramps have settled).
float Loudness(TestRuntime& rt) {
    rt.Step();
    // Two channels of 2048 frames, about 46 ms at 44100 Hz. Only the second block is left to be
    // measured.
    std::vector<float> out(2 * 2048);
    AudioSystem::voices().Mix(out.data(), 2048, 2, 44100);
    AudioSystem::voices().Mix(out.data(), 2048, 2, 44100);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(MenuMusicTest, PlaysInTheMenuUnderTheSoundSettingsAndNotInTheMatch) {
    TestRuntime rt;
    content::BootScenes();
    ASSERT_TRUE(rt.StepUntil([] { return MenuMusic() && MenuMusic()->isPlaying(); }, 600)) << "the menu's music";
    EXPECT_TRUE(MenuMusic()->loop);
    auto* sound = FindObjectOfType<game::SoundManager>();
    ASSERT_NE(sound, nullptr);
    rt.StepSeconds(1.f);  // into the music, past its first beat
    const float full = Loudness(rt);
    EXPECT_GT(full, 0.05f) << "it is heard";

    sound->ChangeSoundActivity(false);
    EXPECT_EQ(Loudness(rt), 0.f) << "the sound switch silences it";
    sound->ChangeSoundActivity(true);
    ASSERT_NE(sound->m_slider.get(), nullptr);
    sound->m_slider->SetValue(0.5f);  // -40 dB
    const float half = Loudness(rt);
    EXPECT_GT(half, 0.f);
    // -40 dB is a factor of 10^(-40/20) = 0.01, so the 5 % limit leaves room for the music itself
    // changing between the two readings.
    EXPECT_LT(half, full * 0.05f) << "the volume scales it";
    sound->m_slider->SetValue(1.f);

    ui::UIMessenger::Send(game::EVENTS::LoadGameScene);
    ASSERT_TRUE(rt.StepUntil([] { return game::GameplayManager::Instance() != nullptr; }, 1200));
    rt.Step(5);
    // Both a source that went with the menu scene and one that remains but has stopped will do.
    EXPECT_TRUE(MenuMusic() == nullptr || !MenuMusic()->isPlaying()) << "the match has no menu music";

    ui::UIMessenger::Send(game::EVENTS::LoadMenuScene);
    EXPECT_TRUE(rt.StepUntil([] { return MenuMusic() && MenuMusic()->isPlaying(); }, 1200)) << "back in the menu";
}

}  // namespace
