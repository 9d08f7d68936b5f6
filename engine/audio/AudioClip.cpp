/*
 * Builds sound clips from float samples or WAV files. Both Create forms settle on one or two
 * channels and a frequency of at least 1, then work out the frame count before asking
 * AudioSystem::audible, so a clip made silent still has its true length. LoadWav decodes and
 * converts through SDL, then hands the floats to the vector form of Create, which makes that
 * choice for it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioSystem.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> samples, int channels,
                                             int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->SetName(name);
    c->m_channels = std::clamp(channels, 1, 2);
    c->m_frequency = std::max(1, frequency);
    // Drops a trailing partial frame: 7 values in stereo become 6, giving 3 frames.
    samples.resize(samples.size() - samples.size() % c->m_channels);
    c->m_frames = samples.size() / static_cast<size_t>(c->m_channels);
    if (!AudioSystem::audible()) {
        // m_data keeps its empty vector here, so data() can still be dereferenced.
        c->m_silent = true;
        return c;
    }
    c->m_data = std::make_shared<const std::vector<float>>(std::move(samples));
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::shared_ptr<const std::vector<float>> samples,
                                             int channels, int frequency) {
    if (!samples) return Create(name, std::vector<float>(), channels, frequency);
    auto c = std::make_shared<AudioClip>();
    c->SetName(name);
    // Shared samples are const and cannot be trimmed, so 5 values asked for as stereo become 5
    // mono frames.
    c->m_channels = samples->size() % static_cast<size_t>(std::clamp(channels, 1, 2)) ? 1 : std::clamp(channels, 1, 2);
    c->m_frequency = std::max(1, frequency);
    c->m_frames = samples->size() / static_cast<size_t>(c->m_channels);
    if (!AudioSystem::audible()) {
        c->m_silent = true;
        return c;
    }
    c->m_data = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(const std::string& name, size_t frames, int channels,
                                                   int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->SetName(name);
    c->m_channels = std::clamp(channels, 1, 2);
    c->m_frequency = std::max(1, frequency);
    c->m_frames = frames;
    c->m_silent = true;
    return c;
}

int AudioClip::samples() const { return static_cast<int>(m_frames); }
// The factories keep the frequency at 1 or more, so this cannot divide by zero; 22050 frames at
// 44100 give 0.5 s.
float AudioClip::length() const { return float(samples()) / float(m_frequency); }

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* error) {
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    const int channels = std::min<int>(wavFormat.channels, 2);
    SDL_AudioCVT cvt;
    // Input and output rates are the same, so only the sample format and channel count change.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, channels,
                          wavFormat.freq) < 0) {
        if (error) *error = SDL_GetError();
        SDL_FreeWAV(buf);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for len_mult times the source bytes.
    std::vector<Uint8> work(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // len_cvt is filled in by the conversion; without one the bytes were floats already and len
    // stands.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    return Create(name, std::move(samples), channels, wavFormat.freq);
}

}  // namespace engine
