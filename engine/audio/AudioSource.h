#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays a clip, 2D by default; spatialBlend 1 makes it a 3D sound that
// fades with distance from the listener (full volume inside minDistance,
// silent beyond maxDistance) and pans to its side.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;  // registered clips live for the whole run
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    float volume = 1.f;
    float pitch = 1.f;
    float panStereo = 0.f;     // -1 left .. +1 right
    float spatialBlend = 0.f;  // 0 2D .. 1 3D
    float minDistance = 1.f;
    float maxDistance = 500.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    // Restarts the clip from the beginning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Fire and forget: plays over whatever the source plays; Stop leaves it alone.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
    bool isPlaying() const;
    // Fire and forget from a temporary object that goes when the clip ends:
    // at a point in the world (3D), or flat for the UI and announcements (2D).
    // The temporary source is returned (nullptr without a clip) for fine-tuning.
    static AudioSource* PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.f);
    static AudioSource* PlayClip2D(AudioClip* clip, float volume = 1.f);
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the audio system each frame.
    void ApplyToVoices();

private:
    uint64_t m_voice = 0;
    bool m_paused = false;
    struct OneShot {
        uint64_t voice;
        float volumeScale;
    };
    std::vector<OneShot> m_oneShots;
};

}  // namespace engine
