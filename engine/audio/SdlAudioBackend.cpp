/*
 * Opens an SDL output device whose thread pulls sound from the mixer given to Start, so the mixer
 * must stay alive until the destructor has closed the device.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioVoiceMixer.h"
#include "engine/core/Log.h"

namespace engine {

SdlAudioBackend::~SdlAudioBackend() {
    // Close the device first: its thread must stop before the mixer goes.
    if (m_device) SDL_CloseAudioDevice(m_device);
    if (m_initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Start(AudioVoiceMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no audio: {}", SDL_GetError());
        return false;
    }
    // Set only after SDL's audio started, so the destructor's quit matches a successful init even
    // if opening the device fails next.
    m_initialised = true;
    m_mixer = &mixer;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    // Only the frequency may differ from the request, so the callback can rely on float samples.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m_device) {
        Log::Warning("no audio device: {}", SDL_GetError());
        return false;
    }
    m_rate = have.freq;
    m_channels = have.channels;
    // The device opens paused. Rate and channels must be stored before this call, since the
    // callback reads them on another thread.
    SDL_PauseAudioDevice(m_device, 0);
    Log::Info("audio: {} Hz, {} channels ({})", m_rate, m_channels, SDL_GetCurrentAudioDriver());
    return true;
}

void SdlAudioBackend::Callback(void* user, uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    // len is in bytes: 8192 bytes of stereo float make 1024 frames.
    const int frames = len / int(sizeof(float)) / self->m_channels;
    self->m_mixer->Mix(reinterpret_cast<float*>(stream), frames, self->m_channels, self->m_rate);
}

}  // namespace engine
