#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

// What the main thread decides about a playing voice each frame.
struct VoiceParams {
    float gainLeft = 1.f;
    float gainRight = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool paused = false;
};

// The voices that sound right now. The main thread starts, steers and stops
// them; the SDL audio thread mixes them (Mix), or, without an audio device,
// the loop moves them along in game time (Advance) so that sounds still end
// on time. All calls are thread-safe.
class AudioVoiceMixer {
public:
    uint64_t Start(std::shared_ptr<const std::vector<float>> samples, int channels, int frequency,
                   const VoiceParams& params, double startFrame = 0.0);
    // A clip's voice; a silent clip's voice only keeps its place in time.
    uint64_t Start(const AudioClip& clip, const VoiceParams& params, double startFrame = 0.0);
    void Update(uint64_t voice, const VoiceParams& params);
    void Stop(uint64_t voice);
    void StopAll();
    bool IsActive(uint64_t voice) const;
    // Seconds into the clip; 0 for a voice that is gone.
    double Position(uint64_t voice) const;
    void Seek(uint64_t voice, double seconds);
    size_t activeCount() const;

    // Writes `frames` interleaved frames of `channels` (1 or 2) at `rate` into out.
    void Mix(float* out, int frames, int channels, int rate);
    void Advance(double seconds);

private:
    struct Voice {
        uint64_t id;
        std::shared_ptr<const std::vector<float>> samples;  // nullptr: silent
        size_t frames;
        int channels;
        int frequency;
        double position;  // frames into the clip
        VoiceParams params;
        float gainL, gainR;  // what the last mix used, ramped toward params to avoid clicks
        bool fresh = true;
        bool ended = false;
    };
    uint64_t Add(std::shared_ptr<const std::vector<float>> samples, size_t frames, int channels, int frequency,
                 const VoiceParams& params, double startFrame);
    void Prune();
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    uint64_t m_next = 1;
};

}  // namespace engine
