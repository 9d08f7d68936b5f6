/*
 * Holds the playing voices and turns them into output samples or, without a device, into elapsed
 * clip time. Both Start overloads end in Add, which returns the id that the caller later passes to
 * Update, Seek, Stop and the queries. Mix or Advance moves the unpaused voices through their clips
 * and marks those past the end; Prune then drops them, and their ids match nothing from then on.
 * One mutex guards the list, so other callers wait while a block is mixed.
 */
#include "engine/audio/AudioVoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

uint64_t AudioVoiceMixer::Start(std::shared_ptr<const std::vector<float>> samples, int channels, int frequency,
                                const VoiceParams& params, double startFrame) {
    if (!samples || samples->empty() || channels < 1) return 0;
    const size_t frames = samples->size() / static_cast<size_t>(channels);
    return Add(std::move(samples), frames, channels, frequency, params, startFrame);
}

uint64_t AudioVoiceMixer::Start(const AudioClip& clip, const VoiceParams& params, double startFrame) {
    if (clip.samples() == 0) return 0;
    if (clip.silent()) return Add(nullptr, clip.samples(), clip.channels(), clip.frequency(), params, startFrame);
    return Start(clip.sharedData(), clip.channels(), clip.frequency(), params, startFrame);
}

uint64_t AudioVoiceMixer::Add(std::shared_ptr<const std::vector<float>> samples, size_t frames, int channels,
                              int frequency, const VoiceParams& params, double startFrame) {
    if (frames == 0 || channels < 1 || frequency <= 0) return 0;
    std::lock_guard lock(m_mutex);
    // Ids count up from 1, which leaves 0 free to mean that nothing was started.
    uint64_t id = m_next++;
    m_voices.push_back({id, std::move(samples), frames, channels, frequency, std::max(0.0, startFrame), params,
                        params.gainLeft, params.gainRight, true});
    return id;
}

// Replaces the whole set of params, so loop and paused must be passed again each time. New gains
// are reached by a ramp over the next Mix.
void AudioVoiceMixer::Update(uint64_t voice, const VoiceParams& params) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == voice) v.params = params;
}

void AudioVoiceMixer::Stop(uint64_t voice) {
    std::lock_guard lock(m_mutex);
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; }),
                   m_voices.end());
}

void AudioVoiceMixer::StopAll() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

bool AudioVoiceMixer::IsActive(uint64_t voice) const {
    if (voice == 0) return false;
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

double AudioVoiceMixer::Position(uint64_t voice) const {
    std::lock_guard lock(m_mutex);
    for (const Voice& v : m_voices)
        if (v.id == voice) return v.position / v.frequency;
    return 0.0;
}

void AudioVoiceMixer::Seek(uint64_t voice, double seconds) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == voice) {
            double frames = double(v.frames);
            // The last frame is the furthest target: seeking 5 s into a 1 s clip at 44100 Hz lands
            // on frame 44099, and the voice ends or wraps from there.
            v.position = std::clamp(seconds * v.frequency, 0.0, std::max(0.0, frames - 1));
        }
}

size_t AudioVoiceMixer::activeCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

// Takes no lock, because Mix and Advance already hold m_mutex and a std::mutex must not be locked
// twice by one thread. They call it after their loops, since erasing would invalidate the
// iteration.
void AudioVoiceMixer::Prune() {
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.ended; }),
                   m_voices.end());
}

void AudioVoiceMixer::Advance(double seconds) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        if (v.params.paused) continue;
        const double frames = double(v.frames);
        // Half a second at 44100 Hz and pitch 2 moves 44100 frames. A negative pitch counts as 0:
        // the voice stands still and does not end.
        v.position += seconds * v.frequency * std::max(0.f, v.params.pitch);
        if (v.position >= frames) {
            // fmod keeps the overshoot, so a loop stays in time: position 1030 in a clip of 1000
            // frames becomes 30.
            if (v.params.loop && frames > 0) v.position = std::fmod(v.position, frames);
            else v.ended = true;
        }
    }
    Prune();
}

void AudioVoiceMixer::Mix(float* out, int frames, int channels, int rate) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.f);
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        if (v.params.paused) continue;
        const size_t clipFrames = v.frames;
        // Clip frames per output frame: a 22050 Hz clip at a 44100 Hz output steps 0.5, or 1 at
        // pitch 2.
        const double step = double(v.frequency) / double(rate) * std::max(0.f, v.params.pitch);
        if (!v.samples) {
            // Nothing to hear: the voice only moves on as a heard one would.
            v.position += step * frames;
            if (v.position >= double(clipFrames)) {
                if (v.params.loop) v.position = std::fmod(v.position, double(clipFrames));
                else v.ended = true;
            }
            continue;
        }
        const std::vector<float>& s = *v.samples;
        // The first mix takes the current gains directly, so an Update made since Start does not
        // cause a slide from the starting gains.
        if (v.fresh) {
            v.gainL = v.params.gainLeft, v.gainR = v.params.gainRight;
            v.fresh = false;
        }
        const float gl0 = v.gainL, gr0 = v.gainR;
        const float dl = (v.params.gainLeft - gl0) / float(frames), dr = (v.params.gainRight - gr0) / float(frames);
        for (int i = 0; i < frames; ++i) {
            if (v.position >= double(clipFrames)) {
                if (v.params.loop) v.position = std::fmod(v.position, double(clipFrames));
                else {
                    v.ended = true;
                    break;
                }
            }
            size_t i0 = static_cast<size_t>(v.position);
            // The frame to blend with: at the last frame a loop leads into frame 0, otherwise the
            // frame repeats. Position 10.25 gives three quarters of frame 10 and one quarter of
            // frame 11.
            size_t i1 = i0 + 1 < clipFrames ? i0 + 1 : (v.params.loop ? 0 : i0);
            float t = float(v.position - double(i0));
            float l, r;
            if (v.channels == 1) {
                l = r = s[i0] + (s[i1] - s[i0]) * t;
            } else {
                l = s[i0 * 2] + (s[i1 * 2] - s[i0 * 2]) * t;
                r = s[i0 * 2 + 1] + (s[i1 * 2 + 1] - s[i0 * 2 + 1]) * t;
            }
            float gl = gl0 + dl * float(i), gr = gr0 + dr * float(i);
            if (channels == 1) {
                out[i] += 0.5f * (l * gl + r * gr);
            } else {
                out[i * 2] += l * gl;
                out[i * 2 + 1] += r * gr;
            }
            v.position += step;
        }
        // The ramp stops one step short of its target, so the exact gains are stored for the next
        // block to start from.
        v.gainL = v.params.gainLeft, v.gainR = v.params.gainRight;
    }
    Prune();
    // Many loud voices at once: a soft limit instead of harsh clipping.
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i) {
        float x = out[i];
        if (x > 1.f || x < -1.f) out[i] = std::tanh(x);
    }
}

}  // namespace engine
