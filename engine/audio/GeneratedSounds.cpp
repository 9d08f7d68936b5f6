#include "engine/audio/GeneratedSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/GeneratedAudio.h"
#include "engine/audio/SynthMath.h"
#include "engine/audio/SynthPieces.h"
#include "engine/core/AssetRegistry.h"

namespace engine {

namespace {

using namespace synth;

std::shared_ptr<AudioClip> Finish(const char* name, std::vector<float> s, float peak, bool loop = false) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
    // A few milliseconds of fade at the end so nothing ends on a click (a loop flows into its start instead).
    const size_t tail = loop ? 0 : std::min(s.size(), static_cast<size_t>(0.004f * kRate));
    for (size_t i = 0; i < tail; ++i) s[s.size() - 1 - i] *= float(i) / float(tail);
    return AudioClip::Create(name, std::move(s), 1, GeneratedAudio::kRate);
}

float Attack(float t, float seconds) { return std::min(1.f, t / seconds); }

// Unheard, a clip is only its length: nothing is synthesised (nullptr while sound is heard).
std::shared_ptr<AudioClip> Unheard(const char* name, size_t frames) {
    if (AudioSystem::audible()) return nullptr;
    return AudioClip::CreateSilent(name, frames, 1, GeneratedAudio::kRate);
}

// A gunshot: filtered noise crack over a falling body thump, with an
// optional noisy tail for the room.
struct ShotShape {
    float seconds, crackCutoff, crackDecay, thumpFrom, thumpTo, thumpDecay, tailDecay, tailLevel;
    uint32_t seed;
};

std::vector<float> Gunshot(const ShotShape& g) {
    auto s = Buffer(g.seconds);
    Noise noise(g.seed);
    LowPass crackLp(g.crackCutoff), tailLp(1200.f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float n = noise.Next();
        const float crack = crackLp(n) * SynthExp(-t / g.crackDecay);
        phase += kTwoPi * (g.thumpTo + (g.thumpFrom - g.thumpTo) * SynthExp(-t / 0.025f)) / kRate;
        const float thump = SynthSin(phase) * SynthExp(-t / g.thumpDecay);
        const float tail = tailLp(n) * g.tailLevel * SynthExp(-t / g.tailDecay);
        s[i] = Attack(t, 0.0015f) * (crack + 0.8f * thump + tail);
    }
    return s;
}

// A note of a few harmonics with a short attack and an exponential decay, added at `start`.
void AddTone(std::vector<float>& s, float start, float seconds, float freq, float decay, int harmonics, float level) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(seconds * kRate);
    SineOscillator base(double(kTwoPi) * freq / kRate);
    for (size_t i = 0; i < count && from + i < s.size(); ++i, base.Step()) {
        const float t = float(i) / kRate;
        // sin((h + 1) x) = 2 cos x sin(h x) - sin((h - 1) x)
        double previous = 0, current = base.sin(), v = 0;
        for (int h = 1; h <= harmonics; ++h) {
            v += current / h;
            const double next = 2 * base.cos() * current - previous;
            previous = current;
            current = next;
        }
        const float release = std::min(1.f, (seconds - t) / 0.01f);
        s[from + i] += level * float(v) * Attack(t, 0.004f) * release * SynthExp(-t / decay);
    }
}

// A metallic tick: a few inharmonic partials that die in milliseconds.
void AddTick(std::vector<float>& s, float start, float base, float decay, float level, uint32_t seed) {
    Noise noise(seed);
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(decay * 8.f * kRate);
    for (size_t i = 0; i < count && from + i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float ring = SynthSin(kTwoPi * base * t) + 0.6f * SynthSin(kTwoPi * base * 1.47f * t) +
                           0.4f * SynthSin(kTwoPi * base * 2.31f * t);
        const float grit = noise.Next() * SynthExp(-t / 0.0015f);
        s[from + i] += level * (ring * SynthExp(-t / decay) + grit);
    }
}

// A seamless loop: `raw` holds `n + fade` samples; its tail is folded over the head.
std::vector<float> FoldLoop(const std::vector<float>& raw, size_t n, size_t fade) {
    std::vector<float> s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < fade; ++i) {
        const float w = float(i) / float(fade);
        s[i] = s[i] * w + raw[n + i] * (1.f - w);
    }
    return s;
}

}  // namespace

std::shared_ptr<AudioClip> GeneratedSounds::ShotPistol() {
    if (auto quiet = Unheard("ShotPistol", Frames(0.24f))) return quiet;
    return Finish("ShotPistol", Gunshot({0.24f, 4500.f, 0.022f, 220.f, 90.f, 0.04f, 0.09f, 0.25f, 0x9157u}), 0.8f);
}

std::shared_ptr<AudioClip> GeneratedSounds::ShotDualPistols() {
    if (auto quiet = Unheard("ShotDualPistols", Frames(0.22f) + Frames(0.018f))) return quiet;
    // Two guns a hair apart: a snappier crack with a flam.
    auto a = Gunshot({0.22f, 6000.f, 0.016f, 260.f, 110.f, 0.03f, 0.07f, 0.2f, 0xD0A1u});
    const size_t lag = static_cast<size_t>(0.018f * kRate);
    std::vector<float> s(a.size() + lag, 0.f);
    for (size_t i = 0; i < a.size(); ++i) {
        s[i] += a[i];
        s[i + lag] += 0.7f * a[i];
    }
    return Finish("ShotDualPistols", std::move(s), 0.8f);
}

std::shared_ptr<AudioClip> GeneratedSounds::ShotRifle() {
    if (auto quiet = Unheard("ShotRifle", Frames(0.45f))) return quiet;
    return Finish("ShotRifle", Gunshot({0.45f, 7000.f, 0.03f, 180.f, 70.f, 0.05f, 0.16f, 0.45f, 0x21F1u}), 0.85f);
}

std::shared_ptr<AudioClip> GeneratedSounds::ShotMachineGun() {
    if (auto quiet = Unheard("ShotMachineGun", Frames(0.13f))) return quiet;
    // Short and tight, so rapid fire stays a rattle instead of a roar.
    return Finish("ShotMachineGun", Gunshot({0.13f, 5500.f, 0.012f, 200.f, 100.f, 0.025f, 0.04f, 0.15f, 0x3A61u}),
                  0.75f);
}

std::shared_ptr<AudioClip> GeneratedSounds::ShotShotgun() {
    if (auto quiet = Unheard("ShotShotgun", Frames(0.7f))) return quiet;
    return Finish("ShotShotgun", Gunshot({0.7f, 2200.f, 0.07f, 130.f, 45.f, 0.14f, 0.25f, 0.6f, 0x5806u}), 0.95f);
}

std::shared_ptr<AudioClip> GeneratedSounds::RocketLaunch() {
    if (auto quiet = Unheard("RocketLaunch", Frames(0.8f))) return quiet;
    // A thump, then the motor's hiss rising in pitch as the rocket leaves.
    auto s = Buffer(0.8f);
    Noise noise(0x80C7u);
    LowPass band(500.f), floor(200.f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        band.SetCutoff(500.f + 3500.f * std::min(1.f, t / 0.5f));
        const float n = noise.Next();
        const float hiss = (band(n) - floor(n)) * Attack(t, 0.03f) * SynthExp(-t / 0.35f);
        phase += kTwoPi * (45.f + 60.f * SynthExp(-t / 0.03f)) / kRate;
        const float thump = SynthSin(phase) * SynthExp(-t / 0.08f);
        s[i] = 1.6f * hiss + 0.7f * thump;
    }
    return Finish("RocketLaunch", std::move(s), 0.85f);
}

std::shared_ptr<AudioClip> GeneratedSounds::Reload() {
    if (auto quiet = Unheard("Reload", Frames(0.6f))) return quiet;
    // Magazine out, magazine in, the slide racked: three clacks of different metal.
    auto s = Buffer(0.6f);
    AddTick(s, 0.00f, 1900.f, 0.008f, 0.6f, 0x11u);
    AddTick(s, 0.22f, 1400.f, 0.012f, 0.8f, 0x12u);
    AddTick(s, 0.40f, 2600.f, 0.010f, 1.f, 0x13u);
    AddTick(s, 0.425f, 1700.f, 0.014f, 0.7f, 0x14u);
    return Finish("Reload", std::move(s), 0.6f);
}

std::shared_ptr<AudioClip> GeneratedSounds::EmptyClick() {
    if (auto quiet = Unheard("EmptyClick", Frames(0.09f))) return quiet;
    auto s = Buffer(0.09f);
    AddTick(s, 0.f, 3200.f, 0.004f, 1.f, 0xE7u);
    return Finish("EmptyClick", std::move(s), 0.45f);
}

std::shared_ptr<AudioClip> GeneratedSounds::ImpactFlesh() {
    if (auto quiet = Unheard("ImpactFlesh", Frames(0.2f))) return quiet;
    // A dull wet thwack: low thud and muffled noise, no ring.
    auto s = Buffer(0.2f);
    Noise noise(0xF1E5u);
    LowPass lp(700.f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        phase += kTwoPi * (60.f + 80.f * SynthExp(-t / 0.02f)) / kRate;
        const float thud = SynthSin(phase) * SynthExp(-t / 0.05f);
        const float smack = lp(noise.Next()) * 3.f * SynthExp(-t / 0.03f);
        s[i] = Attack(t, 0.001f) * (thud + smack);
    }
    return Finish("ImpactFlesh", std::move(s), 0.7f);
}

std::shared_ptr<AudioClip> GeneratedSounds::ImpactScenery() {
    if (auto quiet = Unheard("ImpactScenery", Frames(0.3f))) return quiet;
    // A hard tick and a short falling ricochet whine.
    auto s = Buffer(0.3f);
    AddTick(s, 0.f, 2100.f, 0.006f, 0.8f, 0x51u);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        phase += kTwoPi * (2600.f - 1000.f * std::min(1.f, t / 0.25f)) / kRate;
        s[i] += 0.35f * SynthSin(phase) * Attack(t, 0.01f) * SynthExp(-t / 0.07f);
    }
    return Finish("ImpactScenery", std::move(s), 0.5f);
}

std::shared_ptr<AudioClip> GeneratedSounds::Pickup() {
    if (auto quiet = Unheard("Pickup", Frames(0.35f))) return quiet;
    // A bright rising two-note chime.
    auto s = Buffer(0.35f);
    AddTone(s, 0.f, 0.12f, 880.f, 0.08f, 3, 0.6f);
    AddTone(s, 0.09f, 0.26f, 1318.5f, 0.12f, 3, 0.7f);
    return Finish("Pickup", std::move(s), 0.45f);
}

std::shared_ptr<AudioClip> GeneratedSounds::Jump() {
    if (auto quiet = Unheard("Jump", Frames(0.22f))) return quiet;
    // An upward "hup": a quick rising tone over a soft push of air.
    auto s = Buffer(0.22f);
    Noise noise(0x1A3Fu);
    LowPass lp(1500.f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        phase += kTwoPi * (220.f + 420.f * std::min(1.f, t / 0.15f)) / kRate;
        const float env = Attack(t, 0.01f) * SynthExp(-t / 0.07f);
        s[i] = env * (SynthSin(phase) + 0.5f * lp(noise.Next()));
    }
    return Finish("Jump", std::move(s), 0.5f);
}

std::shared_ptr<AudioClip> GeneratedSounds::Dash() {
    if (auto quiet = Unheard("Dash", Frames(0.38f))) return quiet;
    // A whoosh: noise through a filter that sweeps down, swelling and fading.
    auto s = Buffer(0.38f);
    Noise noise(0xDA5Bu);
    LowPass lp(3000.f), floor(300.f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        lp.SetCutoff(3200.f - 2600.f * std::min(1.f, t / 0.35f));
        const float n = noise.Next();
        const float swell = SynthSin(3.14159265f * std::min(1.f, t / 0.36f));
        s[i] = (lp(n) - floor(n)) * swell * swell;
    }
    return Finish("Dash", std::move(s), 0.55f);
}

std::shared_ptr<AudioClip> GeneratedSounds::JetpackLoop() {
    if (auto quiet = Unheard("JetpackLoop", Frames(1.5f))) return quiet;
    // A steady thrust: bright jet hiss over a low rumble, fluttering fast;
    // unlike the flame's slow roar and crackle.
    const size_t n = static_cast<size_t>(1.5f * kRate), fade = static_cast<size_t>(0.2f * kRate);
    std::vector<float> raw(n + fade);
    Noise noise(0x7E7Bu);
    LowPass jet(4500.f), jetLow(1200.f), rumble(90.f);
    for (size_t i = 0; i < raw.size(); ++i) {
        const float t = float(i) / kRate;
        const float x = noise.Next();
        const float hiss = jet(x) - jetLow(x);
        const float low = rumble(x) * 6.f;
        const float flutter = 0.85f + 0.15f * SynthSin(kTwoPi * 24.f * t);
        raw[i] = flutter * (1.2f * hiss + low);
    }
    return Finish("JetpackLoop", FoldLoop(raw, n, fade), 0.5f, /*loop=*/true);
}

std::shared_ptr<AudioClip> GeneratedSounds::MatchStart() {
    if (auto quiet = Unheard("MatchStart", Frames(1.05f))) return quiet;
    // Ready, steady, go: two short beeps and a long higher one.
    auto s = Buffer(1.05f);
    AddTone(s, 0.0f, 0.14f, 660.f, 0.5f, 2, 0.8f);
    AddTone(s, 0.35f, 0.14f, 660.f, 0.5f, 2, 0.8f);
    AddTone(s, 0.7f, 0.35f, 1320.f, 0.6f, 2, 1.f);
    return Finish("MatchStart", std::move(s), 0.5f);
}

std::shared_ptr<AudioClip> GeneratedSounds::MatchEnd() {
    if (auto quiet = Unheard("MatchEnd", Frames(1.5f))) return quiet;
    // A falling three-note horn: G, E, then a long C.
    auto s = Buffer(1.5f);
    AddTone(s, 0.0f, 0.3f, 392.f, 0.6f, 5, 0.8f);
    AddTone(s, 0.3f, 0.3f, 329.6f, 0.6f, 5, 0.8f);
    AddTone(s, 0.6f, 0.9f, 261.6f, 0.5f, 5, 1.f);
    return Finish("MatchEnd", std::move(s), 0.55f);
}

std::shared_ptr<AudioClip> GeneratedSounds::LowHealth() {
    if (auto quiet = Unheard("LowHealth", Frames(0.5f))) return quiet;
    // A heartbeat: lub, dub.
    auto s = Buffer(0.5f);
    for (float start : {0.f, 0.2f}) {
        const size_t from = static_cast<size_t>(start * kRate);
        float phase = 0;
        for (size_t i = 0; from + i < s.size() && i < static_cast<size_t>(0.25f * kRate); ++i) {
            const float t = float(i) / kRate;
            phase += kTwoPi * (55.f + 40.f * SynthExp(-t / 0.02f)) / kRate;
            s[from + i] += (start == 0.f ? 1.f : 0.75f) * SynthSin(phase) * Attack(t, 0.004f) * SynthExp(-t / 0.06f);
        }
    }
    return Finish("LowHealth", std::move(s), 0.65f);
}

namespace {

// Equal-tempered pitch of a MIDI note number.
float Pitch(int note) { return 440.f * std::pow(2.f, float(note - 69) / 12.f); }

// A note whose harmonics fall off as 1/h², softer than AddTone's: swells in
// over `attack`, holds, and fades out over `release` at its end.
void AddSoftNote(std::vector<float>& s, float start, float seconds, float freq, float attack, float release,
                 float level) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(seconds * kRate);
    SineOscillator phase(double(kTwoPi) * freq / kRate);
    for (size_t i = 0; i < count && from + i < s.size(); ++i, phase.Step()) {
        const float t = float(i) / kRate;
        const double s1 = phase.sin(), c1 = phase.cos();
        // sin 2x = 2 sin x cos x, sin 3x = sin x (3 - 4 sin^2 x)
        const float v = float(s1 + 0.25 * (2 * s1 * c1) + 0.11 * (s1 * (3 - 4 * s1 * s1)));
        const float env = std::min({1.f, t / attack, (seconds - t) / release});
        s[from + i] += level * v * std::max(0.f, env);
    }
}

constexpr float kBeat = 60.f / 96.f, kBar = 4 * kBeat;
constexpr int kBars = 8;

// The loop's length in frames, known without playing a note of it.
size_t MenuMusicFrames() { return static_cast<size_t>(kBars * kBar * kRate); }

std::vector<float> MenuMusicSamples() {
    // Am, F, C, G, twice; the roots (MIDI) and the chords' three notes above them.
    const int roots[kBars] = {45, 41, 48, 43, 45, 41, 48, 43};
    const int chords[kBars][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62},
                                  {57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
    const float loop = kBars * kBar;
    const size_t n = MenuMusicFrames(), fade = static_cast<size_t>(0.6f * kRate);
    std::vector<float> raw(n + fade, 0.f);
    for (int bar = 0; bar < kBars; ++bar) {
        const float at = float(bar) * kBar;
        // The pad: the chord held for the bar, overlapping the next a little.
        for (int note : chords[bar]) AddSoftNote(raw, at, kBar + 0.3f, Pitch(note), 0.35f, 0.45f, 0.16f);
        // The bass on each beat, the root and its fifth.
        for (int beat = 0; beat < 4; ++beat)
            AddTone(raw, at + float(beat) * kBeat, kBeat * 0.9f, Pitch(roots[bar] + (beat == 2 ? 7 : 0)), 0.25f, 3,
                    0.3f);
        // The arpeggio in eighths, up the chord and an octave; the second half climbs higher.
        const int shape[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = chords[bar][shape[eighth]] + 12 + (bar >= 4 && eighth >= 4 ? 12 : 0);
            AddTone(raw, at + float(eighth) * kBeat * 0.5f, kBeat * 0.6f, Pitch(note), 0.12f, 2, 0.12f);
        }
    }
    // Soft drums: a round kick on one and three, a brush of noise on the off-beats.
    Noise noise(0x3E5Cu);
    LowPass brush(6000.f), brushLow(2500.f);
    for (size_t i = 0; i < raw.size(); ++i) {
        const float t = std::fmod(float(i) / kRate, loop);
        const float inBeat = std::fmod(t, kBeat);
        const int beat = static_cast<int>(t / kBeat) % 4;
        const float x = noise.Next();
        const float hat = brush(x) - brushLow(x);
        float v = 0.f;
        if (beat == 0 || beat == 2) {
            // Falling from 110 Hz to 50 Hz: the phase is the integral of that pitch.
            const float phase = kTwoPi * (50.f * inBeat + 60.f * 0.03f * (1.f - SynthExp(-inBeat / 0.03f)));
            v += 0.5f * SynthSin(phase) * SynthExp(-inBeat / 0.12f);
        }
        const float off = std::fmod(t + kBeat * 0.5f, kBeat);
        v += 0.25f * hat * SynthExp(-off / 0.03f);
        raw[i] += v;
    }
    // Whatever rings past the end flows into the start.
    std::vector<float> s = FoldLoop(raw, n, fade);
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= 0.5f / m;
    return s;
}

// A clip made while nobody listened is silent; once sound is heard again it is made anew.
bool Missing(const char* name) {
    const AudioClip* clip = AssetRegistry::Find<AudioClip>(name);
    return !clip || (clip->silent() && AudioSystem::audible());
}

}  // namespace

std::shared_ptr<AudioClip> GeneratedSounds::MenuMusic() {
    // Unheard, the loop need not be played at all: only its length counts.
    if (!AudioSystem::audible())
        return AudioClip::CreateSilent("MenuMusic", MenuMusicFrames(), 1, GeneratedAudio::kRate);
    // Made once; every clip of it shares the samples with the one made first.
    static std::weak_ptr<const std::vector<float>> made;
    auto samples = made.lock();
    if (!samples) made = samples = std::make_shared<const std::vector<float>>(MenuMusicSamples());
    return AudioClip::Create("MenuMusic", samples, 1, GeneratedAudio::kRate);
}

void GeneratedSounds::RegisterMenuMusic() {
    if (Missing("MenuMusic")) AssetRegistry::Register<AudioClip>("MenuMusic", MenuMusic());
}

const std::vector<GeneratedSounds::Entry>& GeneratedSounds::All() {
    static const std::vector<Entry> all = {
        {"ShotPistol", &ShotPistol},
        {"ShotDualPistols", &ShotDualPistols},
        {"ShotRifle", &ShotRifle},
        {"ShotMachineGun", &ShotMachineGun},
        {"ShotShotgun", &ShotShotgun},
        {"RocketLaunch", &RocketLaunch},
        {"Reload", &Reload},
        {"EmptyClick", &EmptyClick},
        {"ImpactFlesh", &ImpactFlesh},
        {"ImpactScenery", &ImpactScenery},
        {"Pickup", &Pickup},
        {"Jump", &Jump},
        {"Dash", &Dash},
        {"JetpackLoop", &JetpackLoop},
        {"MatchStart", &MatchStart},
        {"MatchEnd", &MatchEnd},
        {"LowHealth", &LowHealth},
    };
    return all;
}

void GeneratedSounds::RegisterAll() {
    GeneratedAudio::RegisterDefaults();
    for (const Entry& e : All())
        if (Missing(e.name)) AssetRegistry::Register<AudioClip>(e.name, e.make());
}

}  // namespace engine
