/*
 * Computes five mono clips sample by sample and registers them, with a mixer, under fixed names.
 * The clip makers share one path: while sound is off they return a silent clip of the same length,
 * otherwise they sum decaying or filtered noise and sine parts, scale the result with Normalise
 * and hand the buffer to AudioClip. RegisterDefaults runs them, after checking the registered
 * "Shot" clip to see whether there is anything to make.
 */
#include "engine/audio/GeneratedAudio.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthMath.h"
#include "engine/audio/SynthPieces.h"
#include "engine/core/AssetRegistry.h"

namespace engine {

namespace {

using namespace synth;

void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

// Unheard, a clip is only its length: nothing is synthesised (nullptr while sound is heard).
std::shared_ptr<AudioClip> Unheard(const char* name, size_t frames) {
    if (AudioSystem::audible()) return nullptr;
    return AudioClip::CreateSilent(name, frames, 1, GeneratedAudio::kRate);
}

}  // namespace

std::shared_ptr<AudioClip> GeneratedAudio::Shot() {
    // This length and the one given to Buffer have to agree, or the silent clip would end at
    // another time than the heard one.
    if (auto quiet = Unheard("Shot", Frames(0.28f))) return quiet;
    const float rate = kRate;
    auto s = Buffer(0.28f);
    Noise noise(0x5107u);
    LowPass lp(3500.f, rate);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        float crack = lp(noise.Next()) * SynthExp(-t / 0.035f);
        // A falling thump under the crack.
        float f = 60.f + 150.f * SynthExp(-t / 0.03f);
        // The pitch changes with each sample, so the phase is summed step by step; f * t would not
        // follow the falling pitch. f starts at 210 Hz and nears 60 Hz.
        phase += kTwoPi * f / rate;
        float thump = SynthSin(phase) * SynthExp(-t / 0.07f);
        // Rises from 0 over 2 ms, about 88 samples, so the sound does not start on a click.
        float attack = std::min(1.f, t / 0.002f);
        s[i] = attack * (0.8f * crack + 0.7f * thump);
    }
    Normalise(s, 0.9f);
    return AudioClip::Create("Shot", std::move(s), 1, kRate);
}

std::shared_ptr<AudioClip> GeneratedAudio::Explosion() {
    if (auto quiet = Unheard("Explosion", Frames(1.8f))) return quiet;
    const float rate = kRate;
    auto s = Buffer(1.8f);
    Noise noise(0xE8A1u);
    LowPass body(900.f, rate), rumble(120.f, rate);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        // One noise value feeds both filters; a second Next call for the rumble would use up the
        // sequence faster and change the clip.
        float n = noise.Next();
        float blast = body(n) * SynthExp(-t / 0.35f);
        float low = rumble(n) * 3.f * SynthExp(-t / 0.7f);
        phase += kTwoPi * (38.f + 30.f * SynthExp(-t / 0.2f)) / rate;
        float boom = SynthSin(phase) * SynthExp(-t / 0.45f);
        float attack = std::min(1.f, t / 0.006f);
        s[i] = attack * (0.6f * blast + 0.8f * low + 0.6f * boom);
    }
    Normalise(s, 0.95f);
    return AudioClip::Create("Explosion", std::move(s), 1, kRate);
}

std::shared_ptr<AudioClip> GeneratedAudio::Hit() {
    if (auto quiet = Unheard("Hit", Frames(0.16f))) return quiet;
    const float rate = kRate;
    auto s = Buffer(0.16f);
    Noise noise(0x417u);
    LowPass lp(2200.f, rate);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        phase += kTwoPi * (280.f + 600.f * SynthExp(-t / 0.02f)) / rate;
        float blip = SynthSin(phase) * SynthExp(-t / 0.04f);
        float smack = lp(noise.Next()) * SynthExp(-t / 0.018f);
        s[i] = std::min(1.f, t / 0.001f) * (0.7f * blip + 0.6f * smack);
    }
    Normalise(s, 0.8f);
    return AudioClip::Create("Hit", std::move(s), 1, kRate);
}

std::shared_ptr<AudioClip> GeneratedAudio::FlameLoop() {
    if (auto quiet = Unheard("FlameLoop", Frames(2.f))) return quiet;
    const float rate = kRate;
    const float seconds = 2.f;
    const size_t n = static_cast<size_t>(seconds * rate);
    const size_t fade = static_cast<size_t>(0.25f * rate);
    // Generate a little more than the loop and fold the tail over the head,
    // so the end flows into the start without a click.
    std::vector<float> raw(n + fade);
    Noise noise(0xF1A3u), crackle(0xC0C0u);
    LowPass roar(700.f, rate), hiss(4000.f, rate), hissLow(1500.f, rate);
    for (size_t i = 0; i < raw.size(); ++i) {
        float t = float(i) / rate;
        float x = noise.Next();
        float body = roar(x) * 2.2f;
        // The difference of the two low-passes leaves roughly the band between 1500 and 4000 Hz.
        float h = hiss(x) - hissLow(x);
        // Stays between 0.5 and 1. In 2 s the sines make 10 and 1 whole turns, so the flutter
        // meets itself at the loop point.
        float flutter = 0.75f + 0.25f * SynthSin(kTwoPi * 5.f * t) * SynthSin(kTwoPi * 0.5f * t);
        float pop = crackle.Next() > 0.9993f ? 0.8f : 0.f;
        raw[i] = flutter * (body + 0.5f * h) + pop;
    }
    std::vector<float> s(raw.begin(), raw.begin() + n);
    for (size_t i = 0; i < fade; ++i) {
        float w = float(i) / float(fade);
        // At i = 0 the weight is 0 and s[0] becomes raw[n], the sample that follows the loop's
        // last one, raw[n - 1]. Halfway both count half, and past the fade the head is unchanged.
        s[i] = s[i] * w + raw[n + i] * (1.f - w);
    }
    Normalise(s, 0.7f);
    return AudioClip::Create("FlameLoop", std::move(s), 1, kRate);
}

std::shared_ptr<AudioClip> GeneratedAudio::Click() {
    if (auto quiet = Unheard("Click", Frames(0.05f))) return quiet;
    const float rate = kRate;
    auto s = Buffer(0.05f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        phase += kTwoPi * 1800.f / rate;
        // The buffer lasts about six decay times (0.05 / 0.008), so the click has died away by its
        // end.
        s[i] = SynthSin(phase) * SynthExp(-t / 0.008f);
    }
    Normalise(s, 0.5f);
    return AudioClip::Create("Click", std::move(s), 1, kRate);
}

std::shared_ptr<AudioMixer> GeneratedAudio::MainMixer() {
    auto m = std::make_shared<AudioMixer>("MainMixer");
    m->ExposeParameter("MasterVolume", m->master());
    m->AddGroup("Effects");
    m->AddGroup("UI");
    m->AddGroup("Music");
    return m;
}

void GeneratedAudio::RegisterDefaults() {
    // Clips made while nobody listened are made again once sound is heard; the mixer stays.
    const AudioClip* shot = AssetRegistry::Find<AudioClip>("Shot");
    // "Shot" stands for the whole set: if it is absent, clips and mixer are made; if it is silent
    // while sound is on, only the clips; otherwise nothing.
    if (shot && !(shot->silent() && AudioSystem::audible())) return;
    AssetRegistry::Register<AudioClip>("Shot", Shot());
    AssetRegistry::Register<AudioClip>("Explosion", Explosion());
    AssetRegistry::Register<AudioClip>("Hit", Hit());
    AssetRegistry::Register<AudioClip>("FlameLoop", FlameLoop());
    AssetRegistry::Register<AudioClip>("Click", Click());
    // shot still holds the lookup from before the clips were registered, so non-null means they
    // were only remade.
    if (shot) return;
    auto mixer = MainMixer();
    AssetRegistry::Register<AudioMixer>("MainMixer", mixer);
    AudioMixer::SetDefault(mixer);
}

}  // namespace engine
