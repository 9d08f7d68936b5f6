/*
 * A hit renews the time stamp but starts the source only when it is silent, so quick hits stretch
 * one running sound instead of restarting it.
 */
#include "game/combat/PlayAudioOnFlesh.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"

namespace TopDownShooter {

void PlayAudioOnFlesh::Hit() {
    m_startTime = engine::Time::time();
    if (engine::AudioSource* audio = m_audioSource.get(); audio && !audio->isPlaying()) audio->Play();
}

void PlayAudioOnFlesh::Update() {
    engine::AudioSource* audio = m_audioSource.get();
    if (audio && audio->isPlaying() && engine::Time::time() > m_startTime + m_duration) audio->Stop();
}

}  // namespace TopDownShooter
