#pragma once
// Building blocks of the game's generated sounds, shared by the files that
// synthesise them (internal to engine/audio).
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/GeneratedAudio.h"

namespace engine::synth {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(GeneratedAudio::kRate);

// Small deterministic noise source (the game's random generator stays untouched).
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.f - 1.f;
    }
};

// One-pole low-pass filter.
struct LowPass {
    float a = 0, y = 0;
    explicit LowPass(float cutoffHz, float rate = kRate) { SetCutoff(cutoffHz, rate); }
    void SetCutoff(float cutoffHz, float rate = kRate) { a = 1.f - std::exp(-kTwoPi * cutoffHz / rate); }
    float operator()(float x) { return y += a * (x - y); }
};

// Frames of the given length at the generated clips' rate.
inline size_t Frames(float seconds) { return static_cast<size_t>(seconds * kRate); }
// Silence of the given length at the generated clips' rate.
inline std::vector<float> Buffer(float seconds) { return std::vector<float>(Frames(seconds)); }

}  // namespace engine::synth
