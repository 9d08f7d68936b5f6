/*
 * Checks the catalogue of generated game sounds for length, loudness, repeatability and variety,
 * then its registration by name and the throwaway objects that play a clip at a point. The sample
 * checks work on clip data without a runtime. Registration and playback need a TestRuntime, since
 * they go through the asset registry and the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/GeneratedSounds.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Largest absolute sample; an empty clip gives 0 and so fails the audible check.
float Peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

// Normalised correlation of the common start of two clips: near 1 for copies.
float Similarity(const std::vector<float>& a, const std::vector<float>& b) {
    // The longer clip's tail is ignored, so a copy that was merely cut short still scores near 1.
    const size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    // Dividing by both energies removes loudness: if b is a at double volume, ab is 2aa and bb is
    // 4aa, giving 2aa / sqrt(4aa*aa) = 1. The absolute value makes an inverted copy count as well.
    // Sums are kept in double because thousands of small products are added.
    for (size_t i = 0; i < n; ++i) ab += double(a[i]) * b[i], aa += double(a[i]) * a[i], bb += double(b[i]) * b[i];
    // A silent or empty clip has no energy to divide by and scores 0, unlike everything.
    return aa > 0 && bb > 0 ? float(std::fabs(ab) / std::sqrt(aa * bb)) : 0.f;
}

TEST(GeneratedSounds, EveryClipIsAudibleWithinItsLengthAndUnlikeTheOthers) {
    // Seconds each kind of sound may last: shots short, announcements longer, loops long enough to hide the seam.
    const std::map<std::string, std::pair<float, float>> lengths = {
        {"ShotPistol", {0.1f, 0.4f}},  {"ShotDualPistols", {0.1f, 0.4f}},
        {"ShotRifle", {0.2f, 0.6f}},   {"ShotMachineGun", {0.05f, 0.2f}},
        {"ShotShotgun", {0.4f, 1.f}},  {"RocketLaunch", {0.4f, 1.2f}},
        {"Reload", {0.3f, 1.f}},       {"EmptyClick", {0.02f, 0.15f}},
        {"ImpactFlesh", {0.1f, 0.4f}}, {"ImpactScenery", {0.1f, 0.5f}},
        {"Pickup", {0.15f, 0.6f}},     {"Jump", {0.1f, 0.4f}},
        {"Dash", {0.2f, 0.6f}},        {"JetpackLoop", {1.f, 3.f}},
        {"MatchStart", {0.6f, 2.f}},   {"MatchEnd", {0.8f, 2.5f}},
        {"LowHealth", {0.3f, 1.f}},
    };
    const auto& all = GeneratedSounds::All();
    // A sound added to the catalogue without a row in the table stops the test here.
    ASSERT_EQ(all.size(), lengths.size());
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& entry : all) {
        SCOPED_TRACE(entry.name);
        auto clip = entry.make();
        // Must be an ASSERT: the at() calls below throw for a name that is not in the table.
        ASSERT_TRUE(lengths.count(entry.name));
        EXPECT_EQ(clip->name(), entry.name);
        EXPECT_GE(clip->length(), lengths.at(entry.name).first);
        EXPECT_LE(clip->length(), lengths.at(entry.name).second);
        EXPECT_GT(Peak(clip->data()), 0.3f) << "audible";
        EXPECT_LE(Peak(clip->data()), 0.95f) << "headroom under full scale";
        EXPECT_EQ(clip->data(), entry.make()->data()) << "the same clip every run";
        clips.push_back(clip);
    }
    // Starting j after i compares each pair once and no clip with itself, which makes 136 pairs
    // for 17 clips.
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_LT(Similarity(clips[i]->data(), clips[j]->data()), 0.8f)
                << clips[i]->name() << " sounds like " << clips[j]->name();
}

TEST(GeneratedSounds, TheJetpackLoopWrapsWithoutAClick) {
    auto clip = GeneratedSounds::JetpackLoop();
    const auto& s = clip->data();
    float maxStep = 0;
    // Same measure for a seam as between any two neighbours: if the largest inner step were 0.2, a
    // jump of 0.2 from last to first sample would still pass.
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), maxStep);
}

TEST(GeneratedSounds, RegisteringTwiceKeepsTheFirstClips) {
    TestRuntime rt;
    GeneratedSounds::RegisterAll();
    AudioClip* reload = AssetRegistry::Find<AudioClip>("Reload");
    ASSERT_NE(reload, nullptr);
    ASSERT_NE(AssetRegistry::Find<AudioClip>("Shot"), nullptr) << "the older defaults come along";
    GeneratedSounds::RegisterAll();
    // Pointer equality matters, since code that looked the clip up before the second call still
    // holds the first pointer.
    EXPECT_EQ(AssetRegistry::Find<AudioClip>("Reload"), reload);
}

TEST(AudioSource, AOneShotAtAPointPlaysAndItsObjectGoesWhenTheClipEnds) {
    TestRuntime rt;
    auto clip = AudioClip::Create("blip", std::vector<float>(500, 0.5f), 1, 1000);  // half a second
    // The object is looked up at once, without a Step, so it has to exist and be playing as soon
    // as the call returns.
    AudioSource::PlayClipAtPoint(clip.get(), {3, 0, 4}, 0.5f);
    GameObject* go = Find("One shot audio");
    ASSERT_NE(go, nullptr);
    auto* source = go->GetComponent<AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.f);
    EXPECT_EQ(go->transform()->position(), Vector3(3, 0, 4));
    // Leaves 0.3 s after the half-second clip for the object to be noticed as finished and
    // destroyed at a frame's end.
    rt.StepSeconds(0.8f);
    EXPECT_EQ(Find("One shot audio"), nullptr);
    AudioSource::PlayClip2D(nullptr);  // nothing to play: no object
    EXPECT_EQ(Find("One shot audio"), nullptr);
}

}  // namespace
