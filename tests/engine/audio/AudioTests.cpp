/*
 * Plays short clips through a stepped test runtime and checks what comes out: play position, voice
 * counts, mixed sample levels and the shape of generated sounds. Audibility, the shared voices and
 * the default mixer are reached through static calls, so tests that change audibility for later
 * clips have to set it before creating them. The level tests follow one route: change a source or
 * mixer, step a frame so the change reaches the voices, mix one block to let the gain settle, then
 * read a second block. The last tests pair clips made heard and unheard, which must agree in
 * length although just the heard ones hold samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoiceMixer.h"
#include "engine/audio/GeneratedAudio.h"
#include "engine/audio/GeneratedSounds.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObjectCalls.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// The sample count is seconds times rate, cut to a whole number: 1 second at 1000 gives 1000 mono
// samples. Since every sample has the same level, whatever the mixer puts out divided by that
// level is the gain it applied.
std::shared_ptr<AudioClip> Constant(float seconds, float level = 0.5f, int rate = 1000) {
    return AudioClip::Create("dc", std::vector<float>(static_cast<size_t>(seconds * rate), level), 1, rate);
}

// With playOnAwake off, the source starts when a test calls Play, not when the object wakes. The
// clip is handed over as a raw pointer, so the callers keep their shared_ptr in a local for as
// long as the source is used.
AudioSource* MakeSource(AudioClip* clip) {
    auto* s = engine::AddComponent<AudioSource>(engine::CreateObject("Speaker"));
    s->playOnAwake = false;
    s->clip = clip;
    return s;
}

// Heard or not (a headless run hears nothing and keeps no samples), a clip
// plays for its length: game code that waits for a sound sees the same.
TEST(AudioSource, WithoutADeviceAClipStillEndsOnTime) {
    for (bool audible : {true, false}) {
        SCOPED_TRACE(audible ? "heard" : "unheard");
        TestRuntime rt;
        // This has to come before the clip is made: a clip created while unheard is already silent
        // and holds no samples.
        AudioSystem::SetAudible(audible);
        auto clip = Constant(1.f);
        EXPECT_EQ(clip->silent(), !audible);
        // The length in samples is kept even when the data is empty, and that is what lets an
        // unheard clip end on time.
        EXPECT_EQ(clip->samples(), 1000);
        EXPECT_EQ(clip->data().size(), audible ? 1000u : 0u);
        AudioSource* s = MakeSource(clip.get());
        rt.Step();
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        rt.StepSeconds(0.9f);
        EXPECT_TRUE(s->isPlaying());
        // Time moves in whole frames, so the position is compared with a little slack, not
        // exactly.
        EXPECT_NEAR(s->time(), 0.9f, 0.02f);
        // 0.9 + 0.15 = 1.05 seconds, just past the end of the one-second clip.
        rt.StepSeconds(0.15f);
        EXPECT_FALSE(s->isPlaying());

        s->loop = true;
        s->Play();
        // Two and a half lengths of the clip, so the loop has to wrap twice to be still playing.
        rt.StepSeconds(2.5f);
        EXPECT_TRUE(s->isPlaying()) << "a loop goes on";
        s->Pause();
        EXPECT_FALSE(s->isPlaying());
        // The position is read after Pause, so the half second stepped next must leave it exactly
        // where it is.
        float at = s->time();
        rt.StepSeconds(0.5f);
        EXPECT_FLOAT_EQ(s->time(), at) << "paused voices do not move";
        s->UnPause();
        EXPECT_TRUE(s->isPlaying());
    }
}

// A device mixing an unheard voice moves it along as it would a heard one, and adds nothing.
TEST(AudioVoiceMixer, AnUnheardVoiceKeepsTimeInTheMixAndStaysQuiet) {
    AudioVoiceMixer mixer;
    auto silent = AudioClip::CreateSilent("quiet", 1000, 1, 1000);
    const uint64_t voice = mixer.Start(*silent, VoiceParams{});
    ASSERT_NE(voice, 0u);
    // The buffer is sized for the larger of the two calls, 600 stereo frames. It is filled with 1
    // so that finding zeros proves Mix wrote silence over the old contents instead of leaving them
    // alone.
    std::vector<float> out(2 * 600, 1.f);
    mixer.Mix(out.data(), 500, 2, 1000);
    for (size_t i = 0; i < 2 * 500; ++i) ASSERT_EQ(out[i], 0.f);
    // 500 frames at 1000 per second are half a second.
    EXPECT_NEAR(mixer.Position(voice), 0.5, 1e-6);
    // This asks for 600 frames when 500 are left, so the voice runs out in the middle of the
    // block.
    mixer.Mix(out.data(), 600, 2, 1000);
    EXPECT_FALSE(mixer.IsActive(voice)) << "it ends with its length";
    // A clip with no frames gets no voice, and 0 is the id that says so.
    EXPECT_EQ(mixer.Start(*AudioClip::CreateSilent("empty", 0, 1, 1000), VoiceParams{}), 0u);
}

TEST(AudioSource, OneShotsAreIndependentButDisablingSilencesEverything) {
    TestRuntime rt;
    auto clip = Constant(1.f);
    AudioSource* s = MakeSource(clip.get());
    rt.Step();
    // The source has its clip set but was not started, so the single voice counted below can only
    // be the one-shot.
    s->PlayOneShot(clip.get());
    EXPECT_FALSE(s->isPlaying()) << "a one-shot is not the source's clip";
    EXPECT_EQ(AudioSystem::voices().activeCount(), 1u);
    s->Play();
    s->Stop();
    EXPECT_EQ(AudioSystem::voices().activeCount(), 1u) << "Stop leaves one-shots alone";
    // The clip is started again so that disabling meets both kinds of voice, the one-shot and the
    // source's own.
    s->Play();
    s->SetEnabled(false);
    EXPECT_EQ(AudioSystem::voices().activeCount(), 0u);
}

// The mixer's output level for a steady clip, left and right.
std::pair<float, float> MixLevel() {
    // 32 interleaved stereo frames make 64 floats. The last frame sits at indexes 62 and 63, the
    // point in the block where a gain ramp has had the most time to finish.
    float out[64];
    // Mixing also moves the voices on, by 32 ms a call at this rate. The tests that read levels
    // use ten-second clips so that the sound does not end under them.
    AudioSystem::voices().Mix(out, 32, 2, 1000);
    return {out[62], out[63]};
}

TEST(AudioMixer, ExposedVolumeInDecibelsScalesTheSources) {
    TestRuntime rt;
    auto mixer = std::make_shared<AudioMixer>("Main");
    // SetFloat and GetFloat go by the exposed name, here tied to the master group. A name that was
    // not exposed is refused with false, as the "Unknown" case shows.
    mixer->ExposeParameter("MasterVolume", mixer->master());
    // The source below is given no mixer of its own, so the default is the one whose volume has to
    // reach it.
    AudioMixer::SetDefault(mixer);
    EXPECT_FALSE(mixer->SetFloat("Unknown", -10.f));

    auto clip = Constant(10.f, 0.5f);
    AudioSource* s = MakeSource(clip.get());
    rt.Step();
    s->Play();
    // The gain is 10^(dB / 20): -6.0206 gives 0.5 and -40 gives 0.01. By that formula -80 would be
    // 0.0001, which the tolerance below cannot tell from the expected 0.
    const struct { float db, gain; } cases[] = {{0.f, 1.f}, {-6.0206f, 0.5f}, {-40.f, 0.01f}, {-80.f, 0.f}};
    for (auto c : cases) {
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", c.db));
        rt.Step();   // settings reach the voices once a frame
        MixLevel();  // the first block ramps to the new gain
        auto [l, r] = MixLevel();
        EXPECT_NEAR(l, 0.5f * c.gain, 1e-3f) << c.db << " dB";
        EXPECT_NEAR(r, 0.5f * c.gain, 1e-3f) << c.db << " dB";
        // No case uses the value 1, so a GetFloat that reported success without writing would be
        // caught.
        float read = 1;
        ASSERT_TRUE(mixer->GetFloat("MasterVolume", read));
        EXPECT_FLOAT_EQ(read, c.db);
    }
}

TEST(AudioSource, SpatialSoundsFadeWithDistanceAndPanToTheirSide) {
    TestRuntime rt;
    engine::AddComponent<AudioListener>(engine::CreateObject("Ears"));
    auto clip = Constant(10.f, 0.5f);
    AudioSource* s = MakeSource(clip.get());
    // The source is made fully spatial, so distance and direction decide the levels on both sides.
    s->spatialBlend = 1.f;
    s->minDistance = 1.f;
    s->maxDistance = 100.f;
    s->transform()->SetPosition({2, 0, 0});  // to the right
    rt.Step();
    s->Play();
    // The frame after Play carries the source's place to its voice. The same step follows each
    // later move, before any level is read.
    rt.Step();
    MixLevel();
    auto [l, r] = MixLevel();
    EXPECT_GT(r, 4.f * l) << "right of the listener";
    // Four times as far as before, and well inside the far limit of 100, so this tests the fading
    // and not the cut-off.
    s->transform()->SetPosition({8, 0, 0});
    rt.Step();
    MixLevel();
    auto [l2, r2] = MixLevel();
    EXPECT_LT(r2, r * 0.5f) << "further away is quieter";
    s->transform()->SetPosition({200, 0, 0});
    rt.Step();
    // The first block after the move is thrown away because it still ramps down from the old gain;
    // the second must be exactly zero.
    MixLevel();
    EXPECT_FLOAT_EQ(MixLevel().second, 0.f) << "beyond the far limit it is silent";
}

TEST(GeneratedAudio, ClipsAreAudibleAndTheFlameLoopIsSeamless) {
    // The length bounds are loose on purpose: they catch a clip that is empty or far too long
    // while leaving room to retune the sound.
    const struct {
        std::shared_ptr<AudioClip> clip;
        float minSeconds, maxSeconds;
    } clips[] = {{GeneratedAudio::Shot(), 0.1f, 0.5f},
                 {GeneratedAudio::Explosion(), 1.f, 3.f},
                 {GeneratedAudio::Hit(), 0.05f, 0.3f},
                 {GeneratedAudio::FlameLoop(), 1.f, 4.f},
                 {GeneratedAudio::Click(), 0.01f, 0.2f}};
    for (auto& c : clips) {
        SCOPED_TRACE(c.clip->name());
        EXPECT_GE(c.clip->length(), c.minSeconds);
        EXPECT_LE(c.clip->length(), c.maxSeconds);
        float peak = 0;
        for (float v : c.clip->data()) peak = std::max(peak, std::fabs(v));
        // The peak must be loud enough to hear and stay within 1, the limit of the sample range.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.f);
    }
    // Same clip every run.
    EXPECT_EQ(GeneratedAudio::Shot()->data(), GeneratedAudio::Shot()->data());
    // Wrapping from the end to the start must not click: the jump is like any neighbouring step.
    auto flame = GeneratedAudio::FlameLoop();
    const auto& f = flame->data();
    // The largest step between neighbours inside the loop is the yardstick for the seam. If the
    // jump from the last sample back to the first is no larger, the wrap does not stand out.
    float maxStep = 0;
    for (size_t i = 1; i < f.size(); ++i) maxStep = std::max(maxStep, std::fabs(f[i] - f[i - 1]));
    EXPECT_LE(std::fabs(f.front() - f.back()), maxStep);
}

// Unheard, the menu's loop is not made at all, yet it lasts exactly as long.
TEST(GeneratedAudio, UnheardMenuMusicIsNotMadeButKeepsItsLength) {
    TestRuntime rt;
    // Made before audibility is switched off, so this one holds samples and serves as the
    // reference for length and for sharing.
    auto heard = GeneratedSounds::MenuMusic();
    AudioSystem::SetAudible(false);
    auto unheard = GeneratedSounds::MenuMusic();
    EXPECT_TRUE(unheard->silent());
    EXPECT_TRUE(unheard->data().empty());
    EXPECT_EQ(unheard->samples(), heard->samples());
    // Guards the comparison above, which two empty clips would also pass.
    EXPECT_GT(heard->length(), 15.f);
    AudioSystem::SetAudible(true);
    auto again = GeneratedSounds::MenuMusic();
    EXPECT_EQ(again->sharedData(), heard->sharedData()) << "the samples are made once and shared";
}

// Every generated clip, unheard, is made of its length alone: the same number
// of frames as the heard one, so sounds start and end in a headless match as they would.
TEST(GeneratedAudio, UnheardClipsLastAsLongAsHeardOnes) {
    TestRuntime rt;
    // Plain function pointers let one loop make each clip twice, once heard and once unheard. The
    // sounds listed by GeneratedSounds::All are appended, so a sound added to that list is covered
    // without a change here.
    std::vector<std::pair<const char*, std::shared_ptr<AudioClip> (*)()>> clips = {
        {"Shot", &GeneratedAudio::Shot},   {"Explosion", &GeneratedAudio::Explosion},
        {"Hit", &GeneratedAudio::Hit},     {"FlameLoop", &GeneratedAudio::FlameLoop},
        {"Click", &GeneratedAudio::Click},
    };
    for (const auto& e : GeneratedSounds::All()) clips.emplace_back(e.name, e.make);
    for (const auto& [name, make] : clips) {
        SCOPED_TRACE(name);
        // Set again on each pass, because the previous pass left the audio unheard.
        AudioSystem::SetAudible(true);
        auto heard = make();
        AudioSystem::SetAudible(false);
        auto unheard = make();
        EXPECT_FALSE(heard->silent());
        EXPECT_TRUE(unheard->silent());
        EXPECT_EQ(unheard->name(), heard->name());
        EXPECT_EQ(unheard->samples(), heard->samples());
        EXPECT_EQ(unheard->channels(), heard->channels());
        EXPECT_EQ(unheard->frequency(), heard->frequency());
    }
    // The setting is static, so it is put back after the loop's last unheard pass.
    AudioSystem::SetAudible(true);
}

}  // namespace
